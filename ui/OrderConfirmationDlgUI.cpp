#include "ui/OrderConfirmationDlgUI.h"

#include <wx/button.h>
#include <wx/fontenum.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int kMessagePoints = 14;
} // namespace

wxFont OrderConfirmationDlgUI::ConfirmationFont(int points)
{
    // Summaries align their values with tabs, which only a face of one width keeps in columns.
    static const bool hasCourierNew = wxFontEnumerator::IsValidFacename("Courier New");
    if (hasCourierNew)
        return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                      "Courier New");
    return wxFont(wxFontInfo(points).Family(wxFONTFAMILY_TELETYPE).Bold());
}

OrderConfirmationDlgUI::OrderConfirmationDlgUI(wxWindow* parent, wxWindowID, const wxString& title,
                                               const wxPoint& pos, const wxSize& size, long style)
    : DialogBase(parent, wxID_ANY, title, pos, size, style)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_MessageLabel = new wxStaticText(this, wxID_ANY, "Buy", wxDefaultPosition, wxSize(434, 262), 0);
    m_MessageLabel->Wrap(-1);
    m_MessageLabel->SetFont(ConfirmationFont(kMessagePoints));
    m_MessageLabel->SetForegroundColour(wxColour(255, 255, 255));
    main->Add(m_MessageLabel, 1, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_OKButton = new wxButton(this, wxID_ANY, "OK");
    buttons->Add(m_OKButton, 0, wxALL | wxEXPAND, 1);
    buttons->Add(0, 0, 1, wxEXPAND, 5);
    m_CancelButton = new wxButton(this, wxID_ANY, "Cancel");
    buttons->Add(m_CancelButton, 0, wxALL | wxEXPAND, 1);
    main->Add(buttons, 0, wxEXPAND, 5);

    SetSizer(main);
    Layout();
    BindHandlers(true);
}

OrderConfirmationDlgUI::~OrderConfirmationDlgUI()
{
    BindHandlers(false);
}

void OrderConfirmationDlgUI::BindHandlers(bool bind)
{
    if (bind)
    {
        m_OKButton->Bind(wxEVT_BUTTON, &OrderConfirmationDlgUI::OnOKClick, this);
        m_CancelButton->Bind(wxEVT_BUTTON, &OrderConfirmationDlgUI::OnCancelClick, this);
    }
    else
    {
        m_OKButton->Unbind(wxEVT_BUTTON, &OrderConfirmationDlgUI::OnOKClick, this);
        m_CancelButton->Unbind(wxEVT_BUTTON, &OrderConfirmationDlgUI::OnCancelClick, this);
    }
}
