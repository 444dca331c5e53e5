/*
 * Builds the purchase dialog's controls from top to bottom in one vertical sizer and connects
 * three of them to virtual handlers. Sizers only arrange the controls; the dialog is their parent
 * and destroys them, so the member pointers are plain references that stay valid as long as the
 * dialog does. Values start as placeholders such as "Rp. 0" until a derived class fills them in.
 * The size is fitted once at the end, and a derived class that changes texts has to fit
 * m_mainSizer again.
 */
#include "products/funds/ReTIKOBuyDlgUI.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "products/funds/FundDialogParts.h"

ReTIKOBuyDlgUI::ReTIKOBuyDlgUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style)
{
    using FundDialogParts::AddRow;
    using FundDialogParts::AddTextRow;
    using FundDialogParts::kBorder;
    using FundDialogParts::MakeText;
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_mainSizer = new wxBoxSizer(wxVERTICAL);

    auto* header = new wxBoxSizer(wxHORIZONTAL);
    m_logoBitmap = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    // Proportions 1 here and 2 for the names give the logo about a third of the header's width, as
    // far as minimum sizes allow.
    header->Add(m_logoBitmap, 1, wxALL | wxEXPAND, kBorder);
    auto* names = new wxBoxSizer(wxVERTICAL);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    m_fundNameText = FundDialogParts::MakeNameText(this);
    nameRow->Add(m_fundNameText, 1, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    names->Add(nameRow, 2, wxEXPAND, 0);
    auto* managerRow = new wxBoxSizer(wxHORIZONTAL);
    m_managerText = MakeText(this, "");
    managerRow->Add(m_managerText, 1, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    names->Add(managerRow, 1, wxEXPAND, 0);
    header->Add(names, 2, wxEXPAND, 0);
    m_mainSizer->Add(header, 1, wxEXPAND, 0);

    AddTextRow(*m_mainSizer, this, "Net Asset Value:", "Rp. 0", 2, m_navCaption, m_navValue);
    AddTextRow(*m_mainSizer, this, "1 Year Return:", "0", 2, m_returnCaption, m_returnValue);
    AddTextRow(*m_mainSizer, this, "Total AUM:", "Rp. 0", 2, m_aumCaption, m_aumValue);
    m_amountCaption = MakeText(this, "Nominal beli:");
    // Without wxTE_PROCESS_ENTER the control would send no wxEVT_TEXT_ENTER, and Enter would go to
    // the dialog's default handling instead.
    m_amountText = new wxTextCtrl(this, wxID_ANY, "Rp. 0", wxDefaultPosition, wxDefaultSize,
                                  wxTE_RIGHT | wxTE_PROCESS_ENTER);
    AddRow(*m_mainSizer, m_amountCaption, m_amountText, 2);
    m_amountNote = MakeText(this, "", wxALIGN_RIGHT);
    m_amountNote->Hide();
    // The note's line is kept while it is hidden: shown, it moves nothing
    // under the customer's pointer.
    auto* noteRow = new wxBoxSizer(wxHORIZONTAL);
    // A sizer gives a hidden window no space, so this spacer of one text line's height holds the
    // row open.
    noteRow->Add(0, m_amountNote->GetCharHeight(), 0, wxTOP | wxBOTTOM, kBorder);
    noteRow->Add(m_amountNote, 1, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, kBorder);
    m_mainSizer->Add(noteRow, 0, wxEXPAND, 0);
    AddTextRow(*m_mainSizer, this, "Estimasi Unit:", "0", 2, m_unitsCaption, m_unitsValue);
    m_accountCaption = MakeText(this, "RDN:");
    m_accountChoice = new wxChoice(this, wxID_ANY);
    AddRow(*m_mainSizer, m_accountCaption, m_accountChoice, 2);
    AddTextRow(*m_mainSizer, this, "Saldo:", "Rp. 0", 2, m_balanceCaption, m_balanceValue, false);

    auto* terms = new wxBoxSizer(wxVERTICAL);
    m_termsText = FundDialogParts::MakeTermsView(this);
    terms->Add(m_termsText, 6, wxALL | wxEXPAND, kBorder);
    m_agreeCheck = new wxCheckBox(this, wxID_ANY, FundDialogParts::AgreementLabel("pembelian"));
    terms->Add(m_agreeCheck, 2, wxALL | wxALIGN_CENTER_HORIZONTAL, kBorder);
    m_mainSizer->Add(terms, 0, wxEXPAND, 0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_buyButton = new wxButton(this, wxID_ANY, "Beli");
    // Starts disabled to match the agreement box, which starts clear; the two have to be kept in
    // step from here on.
    m_buyButton->Enable(false);
    buttons->Add(m_buyButton, 1, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    m_mainSizer->Add(buttons, 0, wxEXPAND, 0);

    // The sizer must be attached and filled before Fit can take the dialog's size from its
    // contents, and centring comes last because it depends on that size.
    SetSizer(m_mainSizer);
    Layout();
    m_mainSizer->Fit(this);
    Centre(wxBOTH);

    // The base class's method pointers are bound, yet an override in a derived class is what runs,
    // since the call through the pointer is virtual.
    m_amountText->Bind(wxEVT_KILL_FOCUS, &ReTIKOBuyDlgUI::OnAmountKillFocus, this);
    m_agreeCheck->Bind(wxEVT_CHECKBOX, &ReTIKOBuyDlgUI::OnAgreeCheck, this);
    m_buyButton->Bind(wxEVT_BUTTON, &ReTIKOBuyDlgUI::OnBuyClick, this);
}

// The child controls outlive this body, as the window base class destroys them later. Unbinding
// first keeps a late focus loss from calling into a dialog whose derived part is already gone.
// Each Unbind has to name the same event, method and object as its Bind, or it finds nothing to
// remove.
ReTIKOBuyDlgUI::~ReTIKOBuyDlgUI()
{
    m_amountText->Unbind(wxEVT_KILL_FOCUS, &ReTIKOBuyDlgUI::OnAmountKillFocus, this);
    m_agreeCheck->Unbind(wxEVT_CHECKBOX, &ReTIKOBuyDlgUI::OnAgreeCheck, this);
    m_buyButton->Unbind(wxEVT_BUTTON, &ReTIKOBuyDlgUI::OnBuyClick, this);
}
