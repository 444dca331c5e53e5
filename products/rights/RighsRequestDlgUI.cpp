/*
 * Builds the exercise form's controls and routes their events to virtual handlers. The constructor
 * stacks rows in one vertical sizer, fits the window to them and then binds the events; the
 * destructor undoes the bindings. The base handlers only skip, so behaviour comes from a subclass,
 * which reaches the controls through the public pointers.
 */
#include "products/rights/RighsRequestDlgUI.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The adjacent literals join into one string, and the blank line made by "\n\n" parts the
// paragraphs. The text is plain ASCII, so its conversion to wxString does not depend on the
// locale.
const char* const RighsRequestDlgUI::TermsText =
    "1. Pemesanan dinyatakan sah dan dapat diproses sepanjang tidak melampaui batas waktu pukul 12.00 WIB "
    "pada "
    "hari terakhir periode pemesanan yang ditentukan. Setiap pemesanan yang dilakukan setelah batas waktu "
    "tersebut "
    "akan secara otomatis ditolak dan dianggap tidak berlaku. \n\n"
    "2. Nasabah wajib memastikan ketersediaan dana di Rekening Dana Nasabah (RDN) yang mencukupi untuk "
    "menyelesaikan transaksi. Besaran dana yang harus tersedia adalah total nilai pemesanan ditambah biaya "
    "transaksi yang sudah ditetapkan tersendiri untuk masing-masing instrumen Rights/Warrant/PUPS. Dana yang "
    "tidak "
    "memenuhi ketentuan ini akan mengakibatkan pembatalan proses pemesanan secara sepihak.";

namespace
{
// The proportion is the label's share of the row's width. The parent window owns the label and the
// row only places it, so callers may ignore the returned pointer for fixed captions.
wxStaticText* AddLabel(wxWindow* parent, wxSizer* row, const wxString& text, int proportion, long style = 0)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style);
    row->Add(label, proportion, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    return label;
}

wxBoxSizer* AddRow(wxSizer* column)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 0 keeps the row at its natural height, while wxEXPAND gives it the full width
    // that its items' proportions divide.
    column->Add(row, 0, wxEXPAND, 0);
    return row;
}
} // namespace

RighsRequestDlgUI::RighsRequestDlgUI(wxWindow* parent, const wxString& title, const wxPoint& pos,
                                     const wxSize& size)
    : DialogBase(parent, wxID_ANY, title, pos, size)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Without wxST_NO_AUTORESIZE a label would shrink to its new text on SetLabel, and the number
    // would lose its right alignment in the column.
    constexpr long right = wxALIGN_RIGHT | wxST_NO_AUTORESIZE;

    wxBoxSizer* row = AddRow(column);
    AddLabel(this, row, "Account:", 1);
    m_AccountText = AddLabel(this, row, "", 2);
    // The spacer brings the shares to 1 + 2 + 2 = 5, the same total as the rights row's 1 + 2 + 1
    // + 1, so the values of both rows start at the same place while no text needs more than its
    // share.
    row->AddStretchSpacer(2);

    row = AddRow(column);
    AddLabel(this, row, "Rights:", 1);
    m_RightsText = AddLabel(this, row, "", 2);
    AddLabel(this, row, "Ex Price:", 1);
    m_ExPriceText = AddLabel(this, row, "0", 1, right);

    row = AddRow(column);
    AddLabel(this, row, "Available (Shares):", 1);
    m_AvailableText = AddLabel(this, row, "0", 2, right);

    row = AddRow(column);
    AddLabel(this, row, "Qty (Shares):", 1);
    m_QtyCtrl = new wxTextCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    row->Add(m_QtyCtrl, 2, wxALL, 4);

    row = AddRow(column);
    // One empty share before the button's two puts "Max" under the quantity field, whose row is
    // split 1 to 2 as well.
    row->AddStretchSpacer(1);
    m_MaxButton = new wxButton(this, wxID_ANY, "Max");
    row->Add(m_MaxButton, 2, wxALL, 4);

    row = AddRow(column);
    AddLabel(this, row, "Fee:", 1);
    m_FeeText = AddLabel(this, row, "0", 2, right);

    row = AddRow(column);
    AddLabel(this, row, "Total:", 1);
    m_TotalText = AddLabel(this, row, "0", 2, right);

    // The paragraphs wrap at the box's width (a horizontal scroll bar would
    // leave each of them on one line cut at the edge); the box scrolls down.
    m_TermsCtrl = new wxTextCtrl(this, wxID_ANY, TermsText, wxDefaultPosition, wxSize(400, 200),
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_WORDWRAP | wxVSCROLL |
                                     wxBORDER_NONE);
    column->Add(m_TermsCtrl, 0, wxALL | wxEXPAND, 4);
    m_AgreeBox = new wxCheckBox(this, wxID_ANY, "Saya Menyetujui Syarat dan Ketentuan di atas");
    column->Add(m_AgreeBox, 0, wxALL, 4);

    row = AddRow(column);
    m_SubmitButton = new wxButton(this, wxID_OK, "Submit");
    // Matches the agreement box, which starts unticked.
    m_SubmitButton->Disable();
    row->Add(m_SubmitButton, 1, wxALL, 4);
    m_CancelButton = new wxButton(this, wxID_CANCEL, "Cancel");
    row->Add(m_CancelButton, 1, wxALL, 4);

    // Comes after the last row, because it measures what the sizer holds. The fitted size replaces
    // the one given to the constructor.
    SetSizerAndFit(column);

    // Pointers to virtual methods are bound, so an override in a subclass is called without a
    // binding of its own.
    m_QtyCtrl->Bind(wxEVT_KILL_FOCUS, &RighsRequestDlgUI::OnQtyKillFocus, this);
    m_MaxButton->Bind(wxEVT_BUTTON, &RighsRequestDlgUI::OnMax, this);
    m_AgreeBox->Bind(wxEVT_CHECKBOX, &RighsRequestDlgUI::OnAgree, this);
    m_SubmitButton->Bind(wxEVT_BUTTON, &RighsRequestDlgUI::OnSubmit, this);
    m_CancelButton->Bind(wxEVT_BUTTON, &RighsRequestDlgUI::OnClose, this);
}

// Each Unbind repeats the event, method and object of its Bind, or it would find nothing to
// remove. The controls still exist here, as wxWidgets deletes child windows later, in the base
// window's destructor.
RighsRequestDlgUI::~RighsRequestDlgUI()
{
    m_QtyCtrl->Unbind(wxEVT_KILL_FOCUS, &RighsRequestDlgUI::OnQtyKillFocus, this);
    m_MaxButton->Unbind(wxEVT_BUTTON, &RighsRequestDlgUI::OnMax, this);
    m_AgreeBox->Unbind(wxEVT_CHECKBOX, &RighsRequestDlgUI::OnAgree, this);
    m_SubmitButton->Unbind(wxEVT_BUTTON, &RighsRequestDlgUI::OnSubmit, this);
    m_CancelButton->Unbind(wxEVT_BUTTON, &RighsRequestDlgUI::OnClose, this);
}
