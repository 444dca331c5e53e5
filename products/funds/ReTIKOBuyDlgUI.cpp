#include "products/funds/ReTIKOBuyDlgUI.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/font.h>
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
    using FundDialogParts::kBorder;
    using FundDialogParts::MakeText;
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_mainSizer = new wxBoxSizer(wxVERTICAL);

    auto* header = new wxBoxSizer(wxHORIZONTAL);
    m_logoBitmap = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    header->Add(m_logoBitmap, 1, wxALL | wxEXPAND, kBorder);
    auto* names = new wxBoxSizer(wxVERTICAL);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    m_fundNameText = MakeText(this, "");
    m_fundNameText->SetFont(wxFont(18, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    nameRow->Add(m_fundNameText, 1, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    names->Add(nameRow, 2, wxEXPAND, 0);
    auto* managerRow = new wxBoxSizer(wxHORIZONTAL);
    m_managerText = MakeText(this, "");
    managerRow->Add(m_managerText, 1, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    names->Add(managerRow, 1, wxEXPAND, 0);
    header->Add(names, 2, wxEXPAND, 0);
    m_mainSizer->Add(header, 1, wxEXPAND, 0);

    m_navCaption = MakeText(this, "Net Asset Value:");
    m_navValue = MakeText(this, "Rp. 0", wxALIGN_RIGHT);
    AddRow(*m_mainSizer, m_navCaption, m_navValue, 2);
    m_returnCaption = MakeText(this, "1 Year Return:");
    m_returnValue = MakeText(this, "0", wxALIGN_RIGHT);
    AddRow(*m_mainSizer, m_returnCaption, m_returnValue, 2);
    m_aumCaption = MakeText(this, "Total AUM:");
    m_aumValue = MakeText(this, "Rp. 0", wxALIGN_RIGHT);
    AddRow(*m_mainSizer, m_aumCaption, m_aumValue, 2);
    m_amountCaption = MakeText(this, "Nominal beli:");
    m_amountText = new wxTextCtrl(this, wxID_ANY, "Rp. 0", wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    AddRow(*m_mainSizer, m_amountCaption, m_amountText, 2);
    m_unitsCaption = MakeText(this, "Estimasi Unit:");
    m_unitsValue = MakeText(this, "0", wxALIGN_RIGHT);
    AddRow(*m_mainSizer, m_unitsCaption, m_unitsValue, 2);
    m_accountCaption = MakeText(this, "RDN:");
    m_accountChoice = new wxChoice(this, wxID_ANY);
    AddRow(*m_mainSizer, m_accountCaption, m_accountChoice, 2);
    m_balanceCaption = MakeText(this, "Saldo:");
    m_balanceValue = MakeText(this, "Rp. 0", wxALIGN_RIGHT);
    AddRow(*m_mainSizer, m_balanceCaption, m_balanceValue, 2, false);

    auto* terms = new wxBoxSizer(wxVERTICAL);
    m_termsText = FundDialogParts::MakeTermsView(this);
    terms->Add(m_termsText, 6, wxALL | wxEXPAND, kBorder);
    m_agreeCheck = new wxCheckBox(this, wxID_ANY, FundDialogParts::AgreementLabel("pembelian"));
    terms->Add(m_agreeCheck, 2, wxALL | wxALIGN_CENTER_HORIZONTAL, kBorder);
    m_mainSizer->Add(terms, 0, wxEXPAND, 0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_buyButton = new wxButton(this, wxID_ANY, "Beli");
    m_buyButton->Enable(false);
    buttons->Add(m_buyButton, 1, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    m_mainSizer->Add(buttons, 0, wxEXPAND, 0);

    SetSizer(m_mainSizer);
    Layout();
    m_mainSizer->Fit(this);
    Centre(wxBOTH);

    m_amountText->Bind(wxEVT_KILL_FOCUS, &ReTIKOBuyDlgUI::OnAmountKillFocus, this);
    m_agreeCheck->Bind(wxEVT_CHECKBOX, &ReTIKOBuyDlgUI::OnAgreeCheck, this);
    m_buyButton->Bind(wxEVT_BUTTON, &ReTIKOBuyDlgUI::OnBuyClick, this);
}

ReTIKOBuyDlgUI::~ReTIKOBuyDlgUI()
{
    m_amountText->Unbind(wxEVT_KILL_FOCUS, &ReTIKOBuyDlgUI::OnAmountKillFocus, this);
    m_agreeCheck->Unbind(wxEVT_CHECKBOX, &ReTIKOBuyDlgUI::OnAgreeCheck, this);
    m_buyButton->Unbind(wxEVT_BUTTON, &ReTIKOBuyDlgUI::OnBuyClick, this);
}
