/*
 * Builds a column of label and value rows once and rewrites the values later. The constructor
 * makes five rows through AddRow into one vertical sizer, callers may append their own, and
 * Arrange then places the buttons below and hands the sizer to the dialog. Fill needs only the
 * constructor's rows, so it works before or after Arrange.
 */
#include "products/eipo/EIPOOrderSummary.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "products/eipo/core/EIPOOrderRules.h"
#include "ui/core/NumberText.h"

namespace
{
constexpr int kSummaryGap = 5;
}

EIPOOrderSummary::EIPOOrderSummary(wxWindow* parent) : m_Parent(parent), m_Sizer(new wxBoxSizer(wxVERTICAL))
{
    m_TickerCode = AddRow("Ticker Code");
    m_Account = AddRow("Account");
    m_Price = AddRow("Price (Rp)");
    m_Lot = AddRow("Lot");
    m_Total = AddRow("Total (Rp)");
}

wxStaticText* EIPOOrderSummary::AddRow(const char* label)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(m_Parent, wxID_ANY, label), 1, wxALL | wxALIGN_CENTER_VERTICAL, kSummaryGap);
    // The fixed width with wxST_NO_AUTORESIZE keeps the right edge in place when Fill changes the
    // text, and lets Arrange fit the dialog while the values are still empty.
    auto* value = new wxStaticText(m_Parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(160, -1),
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    row->Add(value, 2, wxALL | wxALIGN_CENTER_VERTICAL, kSummaryGap);
    m_Sizer->Add(row, 0, wxEXPAND);
    return value;
}

void EIPOOrderSummary::Arrange(wxWindow* dialog)
{
    // No wxID_OK: Enter must never send an order.
    m_SendButton = new wxButton(m_Parent, wxID_ANY, "Send");
    m_CloseButton = new wxButton(m_Parent, wxID_ANY, "Close");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_SendButton, 1, wxALL, kSummaryGap);
    buttons->Add(m_CloseButton, 1, wxALL, kSummaryGap);
    m_Sizer->Add(buttons, 0, wxEXPAND);
    // SetSizer passes ownership of the sizer to the dialog, so Arrange is to run once.
    dialog->SetSizer(m_Sizer);
    m_Sizer->Fit(dialog);
    dialog->Layout();
    dialog->Centre(wxBOTH);
}

double EIPOOrderSummary::Fill(const std::string& code, const std::string& account, int price, int lot,
                              const std::locale& numbers)
{
    m_TickerCode->SetLabelText(wxString::FromUTF8(code));
    m_Account->SetLabelText(wxString::FromUTF8(account));
    m_Price->SetLabelText(FormatNumber(numbers, 0, price));
    const std::string lotText = FormatNumber(numbers, 0, lot);
    // The total is computed from the text on screen: lot 1500 at price 200 gives 200 x 1500 x 100
    // = 30,000,000.
    const double lots = ParseNumber(lotText, numbers);
    m_Lot->SetLabelText(lotText);
    m_Total->SetLabelText(EIPOOrderRules::TotalText(price, lots, numbers));
    return lots;
}
