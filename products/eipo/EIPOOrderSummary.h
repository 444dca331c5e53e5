#pragma once

#include <locale>
#include <string>

class wxButton;
class wxSizer;
class wxStaticText;
class wxWindow;

/// The rows of an e-IPO order the confirmation and cancel dialogs show,
/// label beside value, the value right-aligned and twice the label's width,
/// above "Send" and "Close". The controls are children of the dialog; the
/// summary keeps pointers. GUI thread only.
class EIPOOrderSummary
{
public:
    explicit EIPOOrderSummary(wxWindow* parent);

    /// Appends a row above the buttons.
    wxStaticText* AddRow(const char* label);
    /// Puts the buttons under the rows (after the last AddRow), then makes
    /// the summary `dialog`'s sizer, fits the dialog and centres it.
    void Arrange(wxWindow* dialog);

    /// Shows the order; returns the lots as shown (the lot written, then read).
    double Fill(const std::string& code, const std::string& account, int price, int lot,
                const std::locale& numbers);

    wxStaticText* m_TickerCode = nullptr;
    wxStaticText* m_Account = nullptr;
    wxStaticText* m_Price = nullptr;
    wxStaticText* m_Lot = nullptr;
    wxStaticText* m_Total = nullptr;
    wxButton* m_SendButton = nullptr;
    wxButton* m_CloseButton = nullptr;

private:
    wxWindow* m_Parent;
    wxSizer* m_Sizer = nullptr;
};
