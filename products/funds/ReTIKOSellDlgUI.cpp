/*
 * Creates the redemption form from top to bottom in one vertical sizer, fits and centres the
 * dialog around it, and then connects the events to virtual handlers. The controls stay reachable
 * through member pointers, through which a derived class fills and reads them. Connecting comes
 * last because it needs the controls to exist, and the destructor undoes the same connections one
 * by one. A handler added to the constructor therefore needs its counterpart there.
 */
#include "products/funds/ReTIKOSellDlgUI.h"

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

namespace
{
constexpr int kReTIKOSellTermsBorder = 5;
} // namespace

ReTIKOSellDlgUI::ReTIKOSellDlgUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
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
    // Starts without a picture; the control holds the place until a logo is loaded into it.
    m_logoBitmap = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    header->Add(m_logoBitmap, 1, wxALL | wxEXPAND, kBorder);
    auto* names = new wxBoxSizer(wxVERTICAL);
    m_fundNameText = FundDialogParts::MakeNameText(this);
    names->Add(m_fundNameText, 2, wxALL | wxEXPAND, kBorder);
    m_managerText = MakeText(this, "");
    names->Add(m_managerText, 1, wxALL | wxEXPAND, kBorder);
    // The names get 2 parts of the width and the logo 1, so a header 300 pixels wide gives them
    // about 200 and 100.
    header->Add(names, 2, wxEXPAND, 0);
    m_mainSizer->Add(header, 0, wxEXPAND, 0);

    // The last two arguments receive the caption and the value label that the call creates, so
    // both members are set from here on.
    AddTextRow(*m_mainSizer, this, "Net Asset Value:", "0", 3, m_navCaption, m_navValue);
    AddTextRow(*m_mainSizer, this, "Unit Dimiliki:", "0", 3, m_unitsOwnedCaption, m_unitsOwnedValue);
    m_unitsCaption = MakeText(this, "Unit Dijual:");
    // Without wxTE_PROCESS_ENTER the control would send no wxEVT_TEXT_ENTER, and the derived
    // class's Enter handler would not run.
    m_unitsText = new wxTextCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                 wxTE_RIGHT | wxTE_PROCESS_ENTER);
    AddRow(*m_mainSizer, m_unitsCaption, m_unitsText, 3);

    auto* shares = new wxBoxSizer(wxHORIZONTAL);
    m_percent25Button = new wxButton(this, wxID_ANY, "25%");
    m_percent50Button = new wxButton(this, wxID_ANY, "50%");
    m_percent75Button = new wxButton(this, wxID_ANY, "75%");
    m_percent100Button = new wxButton(this, wxID_ANY, "100%");
    // Equal proportions keep the four buttons sharing the row evenly when the dialog's width
    // changes.
    for (wxButton* share : {m_percent25Button, m_percent50Button, m_percent75Button, m_percent100Button})
        shares->Add(share, 1, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    m_mainSizer->Add(shares, 0, wxEXPAND, 0);

    m_totalCaption = MakeText(this, "Total Jual");
    // wxST_NO_AUTORESIZE keeps the label's width when its text changes. Otherwise it would shrink
    // to the new text and the right alignment would have no effect.
    m_totalValue = MakeText(this, "0", wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    AddRow(*m_mainSizer, m_totalCaption, m_totalValue, 3);
    m_accountCaption = MakeText(this, "Pilih RDN:");
    m_accountChoice = new wxChoice(this, wxID_ANY);
    AddRow(*m_mainSizer, m_accountCaption, m_accountChoice, 3);
    // An empty stretching item that takes up spare height, so that the terms and the send button
    // stay at the bottom.
    m_mainSizer->Add(0, 0, 1, wxEXPAND, 0);

    auto* terms = new wxBoxSizer(wxVERTICAL);
    m_termsText = FundDialogParts::MakeTermsView(this);
    terms->Add(m_termsText, 6, wxALL | wxEXPAND, kReTIKOSellTermsBorder);
    m_agreeCheck = new wxCheckBox(this, wxID_ANY, FundDialogParts::AgreementLabel("penjualan"));
    terms->Add(m_agreeCheck, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, kBorder);
    m_mainSizer->Add(terms, 0, wxEXPAND, 0);

    m_sellButton = new wxButton(this, wxID_ANY, "Jual");
    // Matches the box, which starts clear; the button has to be enabled from the box's handler.
    m_sellButton->Enable(false);
    auto* sendRow = new wxBoxSizer(wxHORIZONTAL);
    sendRow->Add(m_sellButton, 1, wxALL | wxEXPAND, kBorder);
    m_mainSizer->Add(sendRow, 0, wxEXPAND, 0);
    // On a screen too low for the form, the form scrolls above the send button.
    SetButtonRow(sendRow);

    SetSizer(m_mainSizer);
    Layout();
    // Fitting needs the complete sizer, and centring needs the size that fitting gives, so the
    // order of these calls matters.
    m_mainSizer->Fit(this);
    Centre(wxBOTH);

    // The method pointers name virtual functions, so an event reaches the override of a derived
    // class although it is bound here.
    m_unitsText->Bind(wxEVT_KILL_FOCUS, &ReTIKOSellDlgUI::OnUnitsKillFocus, this);
    m_percent25Button->Bind(wxEVT_BUTTON, &ReTIKOSellDlgUI::OnPercent25Click, this);
    m_percent50Button->Bind(wxEVT_BUTTON, &ReTIKOSellDlgUI::OnPercent50Click, this);
    m_percent75Button->Bind(wxEVT_BUTTON, &ReTIKOSellDlgUI::OnPercent75Click, this);
    m_percent100Button->Bind(wxEVT_BUTTON, &ReTIKOSellDlgUI::OnPercent100Click, this);
    m_agreeCheck->Bind(wxEVT_CHECKBOX, &ReTIKOSellDlgUI::OnAgreeCheck, this);
    m_sellButton->Bind(wxEVT_BUTTON, &ReTIKOSellDlgUI::OnSellClick, this);
}

ReTIKOSellDlgUI::~ReTIKOSellDlgUI()
{
    // The controls still exist here, since the window's base destructor deletes them only after
    // this body. The derived part is already gone, so an event raised during that deletion, such
    // as a focus loss, must no longer find a handler in this object.
    m_unitsText->Unbind(wxEVT_KILL_FOCUS, &ReTIKOSellDlgUI::OnUnitsKillFocus, this);
    m_percent25Button->Unbind(wxEVT_BUTTON, &ReTIKOSellDlgUI::OnPercent25Click, this);
    m_percent50Button->Unbind(wxEVT_BUTTON, &ReTIKOSellDlgUI::OnPercent50Click, this);
    m_percent75Button->Unbind(wxEVT_BUTTON, &ReTIKOSellDlgUI::OnPercent75Click, this);
    m_percent100Button->Unbind(wxEVT_BUTTON, &ReTIKOSellDlgUI::OnPercent100Click, this);
    m_agreeCheck->Unbind(wxEVT_CHECKBOX, &ReTIKOSellDlgUI::OnAgreeCheck, this);
    m_sellButton->Unbind(wxEVT_BUTTON, &ReTIKOSellDlgUI::OnSellClick, this);
}
