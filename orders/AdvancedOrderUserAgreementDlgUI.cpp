/*
 * Builds the controls of the terms dialog, arranges them in sizers and connects their events to
 * virtual handlers that a derived class overrides. The constructor creates, lays out, fits and
 * then binds; the destructor undoes the binding.
 */
#include "orders/AdvancedOrderUserAgreementDlgUI.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "orders/HandlerLinks.h"

AdvancedOrderUserAgreementDlgUI::AdvancedOrderUserAgreementDlgUI(wxWindow* parent, wxWindowID id,
                                                                 const wxString& title, const wxPoint& pos,
                                                                 const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_Html =
        new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow");
    // The minimum size is what Fit works from below: without it the page, which has no natural
    // size of its own, could shrink to very little.
    m_Html->SetMinSize(wxSize(600, 800));
    SetSelfScrolling(m_Html);
    m_AgreeCheck = new wxCheckBox(this, wxID_ANY, "Nasabah setuju");
    m_ContinueButton = new wxButton(this, wxID_ANY, "Lanjutkan");
    // Matches the unticked box, so the two start out in agreement.
    m_ContinueButton->Enable(false);
    m_CancelButton = new wxButton(this, wxID_ANY, "Batalkan");

    auto* page = new wxBoxSizer(wxHORIZONTAL);
    page->Add(m_Html, 1, wxALL | wxEXPAND, 2);
    auto* consent = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* control : {static_cast<wxWindow*>(m_AgreeCheck), static_cast<wxWindow*>(m_ContinueButton),
                              static_cast<wxWindow*>(m_CancelButton)})
        consent->Add(control, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(page, 1, wxEXPAND, 5);
    top->Add(consent, 0, wxEXPAND, 5);
    SetButtonRow(consent);
    SetSizer(top);
    Layout();
    top->Fit(this);
    // Binding comes last because it uses the control pointers set above.
    BindHandlers(true);
}

AdvancedOrderUserAgreementDlgUI::~AdvancedOrderUserAgreementDlgUI()
{
    // Runs while the child controls still exist; the wxWindow base destroys them after this body.
    BindHandlers(false);
}

void AdvancedOrderUserAgreementDlgUI::BindHandlers(bool bind)
{
    using Self = AdvancedOrderUserAgreementDlgUI;
    const HandlerLinks link(bind);
    // The pointers name virtual methods, so an event reaches the derived class's override.
    link(m_Html, wxEVT_HTML_LINK_CLICKED, &Self::OnHtmlLinkClicked, this);
    link(m_AgreeCheck, wxEVT_CHECKBOX, &Self::OnAgreeCheck, this);
    link(m_ContinueButton, wxEVT_BUTTON, &Self::OnContinueClick, this);
    link(m_CancelButton, wxEVT_BUTTON, &Self::OnCancelClick, this);
}
