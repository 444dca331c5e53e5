#pragma once

#include <locale>
#include <string>

#include <wx/gdicmn.h>

#include "tables/DataTable.h"
#include "transport/HttpTransport.h"
#include "transport/thread_request.h"
#include "ui/ComponentUI1.h"
#include "ui/PolledRequest.h"

class CustomGrid;
class CustomGridTableDT;
class wxGridEvent;

/// The holders of one per cent or more of a stock ("Stock Ownership 1 Pct"),
/// numbered as shown, from the stockholder aggregate service. The owner
/// starts each load with the address and the session's cookies; the rows of
/// the former load stay until the new reply is in, which then replaces them
/// (any reply but a readable 200 leaves the grid empty). A load started while
/// one is out cancels that one, so a former stock's holders never show. The
/// kind "ownership" is the only one with columns; any other kind shows an
/// empty grid. Cell clicks are taken and do nothing. Refreshes every second.
/// GUI thread only.
class StockOwnership : public ComponentUI1
{
public:
    static constexpr int kRefreshMilliseconds = 1000;
    static constexpr int kReservedRows = 200;

    /// `id` is not used: the page takes the toolkit's default id.
    StockOwnership(wxWindow* parent, const std::string& kind, const std::locale& numbers,
                   wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);
    ~StockOwnership() override;

    /// GETs `url` with `cookies` (through the transfer's cookie handling)
    /// and `transfer`'s settings, cancelling a load that is out.
    void Load(const std::string& url, const CookieList& cookies, const TransferSettings& transfer);
    /// A load is out.
    bool IsLoading() const { return m_Request.IsBusy(); }

    CustomGrid* GetGrid() const;
    DataTable& GetHolders() { return m_Holders; }
    /// The grid's theme.
    virtual void ApplyTheme(const std::string& theme);
    /// One refresh tick now (what the timer does): once the grid shows a
    /// reply's holders, its columns are fitted to their texts and labels
    /// (the row numbers' column as narrow as they allow).
    void RefreshNow();

protected:
    virtual void OnGridCellLeftClick(wxGridEvent& event);
    void OnTimer(wxTimerEvent& event) override;

private:
    void OnReply(int status, const std::string& body);
    /// Fits the columns once the grid shows the holders a reply brought.
    void FitAfterReply();

    DataTable m_Holders;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
    PolledRequest<thread_wrapper::getrequest_thread> m_Request;
    /// A reply's holders are not yet fitted.
    bool m_FitPending = false;
};
