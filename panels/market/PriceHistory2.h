#pragma once

#include <locale>
#include <string>

#include "ui/BaseMenuPanelUI.h"

class Accounts;
class BoardPanel;
class BoardPanelExportXLSEvent;
class BoardPanelGoEvent;
class PriceHistory;
class ReferenceData;
class Servers;

/// "Price History" (window type 13): a stock, a board ("RG", "NG", "TN")
/// and two dates in the filter bar over the days between them. Nothing is
/// asked until a saved state or Go names a stock. The concerns outlive the
/// panel. GUI thread only.
class PriceHistory2 : public BaseMenuPanelUI
{
public:
    PriceHistory2(wxWindow* parent, const Servers& servers, ReferenceData& reference, Accounts& accounts,
                  const std::locale& numbers, wxWindowID id = wxID_ANY,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    /// Presses the board's toggle (TN for anything but "RG" and "NG"), puts
    /// each date that reads as YYYYMMDD into its picker and asks for the
    /// texts as given. An empty stock changes nothing.
    void ShowStock(const wxString& stock, const wxString& board, const wxString& start, const wxString& end);

    void ApplyTheme(const std::string& skin) override;
    /// stock.board.YYYYMMDD.YYYYMMDD, the dates from the pickers.
    wxString GetParam() const override;
    /// ShowStock with the first four pieces between "."; true.
    bool SetParam(const wxString& param) override;

    BoardPanel& GetBar() { return *m_Bar; }
    PriceHistory& GetHistory() { return *m_History; }

protected:
    void OnEraseBackground(wxEraseEvent& event) override;

private:
    void OnGo(BoardPanelGoEvent& event);
    void OnExportXLS(BoardPanelExportXLSEvent& event);

    BoardPanel* m_Bar = nullptr;
    PriceHistory* m_History = nullptr;
    wxString m_Stock;
    wxString m_Board = "RG";
};
