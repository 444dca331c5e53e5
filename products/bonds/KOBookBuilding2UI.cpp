/*
 * Lays out the book-building dialog and connects its controls to virtual handlers, which a derived
 * class overrides to give the dialog its behaviour. The constructor builds everything top down:
 * customer, product and order boxes in the left column, terms and agreement in the right one,
 * buttons below. Two helpers make the repeated rows and hand the controls back, so that the
 * members point at them. BindHandlers runs last in the constructor and again in the destructor,
 * with the same list both times.
 */
#include "products/bonds/KOBookBuilding2UI.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int kBookBuildingBorder = 5;
// In pixels. The width holds for both step buttons, the height only for "+"; "-" takes its height
// from its label.
constexpr int kBookBuildingStepWidth = 22;
constexpr int kBookBuildingStepHeight = 21;
/// The terms need room to be read without scrolling sideways.
const wxSize kBookBuildingTermsSize(440, 380);

/// A label (proportion 1) and its right-aligned value (proportion 2), one row of `box`.
wxStaticText* BookBuildingInfoRow(wxStaticBoxSizer& box, const wxString& label, const wxString& value)
{
    // Controls inside a static box are made children of the box itself, not of the dialog, as
    // wxWidgets advises for a wxStaticBoxSizer.
    wxWindow* parent = box.GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The proportions share out the row's width: of 300 pixels the label gets 100 and the value
    // 200, borders included, as long as both fit.
    row->Add(new wxStaticText(parent, wxID_ANY, label), 1, wxALL | wxALIGN_CENTER_VERTICAL,
             kBookBuildingBorder);
    // Without wxST_NO_AUTORESIZE the control would shrink or grow around each new text and lose
    // the right edge the sizer gave it.
    auto* text = new wxStaticText(parent, wxID_ANY, value, wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    row->Add(text, 2, wxALL | wxALIGN_CENTER_VERTICAL, kBookBuildingBorder);
    box.Add(row, 0, wxEXPAND);
    return text;
}

/// A bid row of `box`: the range label, "-", the volume field and "+".
void BookBuildingBidRow(wxStaticBoxSizer& box, const wxString& label, wxStaticText*& range, wxButton*& minus,
                        wxTextCtrl*& volume, wxButton*& plus)
{
    // The four controls come back through the reference parameters, which are the dialog's
    // members. They must be set here, because BindHandlers uses these pointers without a check.
    wxWindow* parent = box.GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    range = new wxStaticText(parent, wxID_ANY, label);
    row->Add(range, 1, wxALL | wxALIGN_CENTER_VERTICAL, kBookBuildingBorder);
    minus = new wxButton(parent, wxID_ANY, "-", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    // Minimum width only: -1 leaves the height to the button's own best size.
    minus->SetMinSize(wxSize(kBookBuildingStepWidth, -1));
    row->Add(minus, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBookBuildingBorder);
    volume = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    row->Add(volume, 2, wxALL | wxALIGN_CENTER_VERTICAL, kBookBuildingBorder);
    plus = new wxButton(parent, wxID_ANY, "+", wxDefaultPosition,
                        wxSize(kBookBuildingStepWidth, kBookBuildingStepHeight), wxBU_EXACTFIT);
    plus->SetMinSize(wxSize(kBookBuildingStepWidth, kBookBuildingStepHeight));
    row->Add(plus, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBookBuildingBorder);
    box.Add(row, 0, wxEXPAND);
}
} // namespace

KOBookBuilding2UI::KOBookBuilding2UI(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style)
{
    // Sizer nesting: main stacks columns over the buttons, and columns puts left beside right with
    // equal shares. Only columns has a proportion in main, so extra height goes there and not to
    // the buttons.
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);

    auto* customer = new wxStaticBoxSizer(wxVERTICAL, this, _("Informasi Nasabah"));
    // The "0" and empty texts are what shows until a derived class fills the members in.
    m_SidText = BookBuildingInfoRow(*customer, _("SID"), "0");
    m_RdnText = BookBuildingInfoRow(*customer, _("RDN"), "0");
    m_SreNumberText = BookBuildingInfoRow(*customer, _("Rekening Surat Berharga"), "0");
    m_CustomerNameText = BookBuildingInfoRow(*customer, _("Nama Nasabah"), wxEmptyString);
    left->Add(customer, 0, wxALL | wxEXPAND, kBookBuildingBorder);

    auto* product = new wxStaticBoxSizer(wxVERTICAL, this, _("Informasi Produk"));
    m_IssuerText = BookBuildingInfoRow(*product, _("Nama Emiten"), wxEmptyString);
    m_ProductNameText = BookBuildingInfoRow(*product, _("Nama Produk"), wxEmptyString);
    m_RatingText = BookBuildingInfoRow(*product, _("Rating"), wxEmptyString);
    left->Add(product, 0, wxALL | wxEXPAND, kBookBuildingBorder);

    auto* order = new wxStaticBoxSizer(wxVERTICAL, this, _("Informasi Pemesanan"));
    m_TradingAccountText = BookBuildingInfoRow(*order, _("Akun Trading"), wxEmptyString);
    m_RdnBalanceText = BookBuildingInfoRow(*order, _("Saldo RDN Tersedia"), "0");
    order->Add(new wxStaticText(order->GetStaticBox(), wxID_ANY, _("Pemesanan:")), 0, wxALL,
               kBookBuildingBorder);
    BookBuildingBidRow(*order, _("Bid 1"), m_BidRangeText1, m_MinusButton1, m_VolumeText1, m_PlusButton1);
    BookBuildingBidRow(*order, _("Bid 2"), m_BidRangeText2, m_MinusButton2, m_VolumeText2, m_PlusButton2);
    BookBuildingBidRow(*order, _("Bid 3"), m_BidRangeText3, m_MinusButton3, m_VolumeText3, m_PlusButton3);
    m_BidNote = new wxStaticText(order->GetStaticBox(), wxID_ANY, wxEmptyString);
    // A hidden control takes no room in its sizer, so the note leaves no gap under the bids.
    // Whoever shows or hides it has to lay the dialog out again.
    m_BidNote->Hide();
    order->Add(m_BidNote, 0, wxALL | wxEXPAND, kBookBuildingBorder);
    m_StampDutyText = BookBuildingInfoRow(*order, _("Biaya Meterai"), "0");
    m_EstimateText = BookBuildingInfoRow(*order, _("Estimasi Pemesanan"), "0");
    left->Add(order, 0, wxALL | wxEXPAND, kBookBuildingBorder);
    columns->Add(left, 1, wxEXPAND);

    auto* right = new wxBoxSizer(wxVERTICAL);
    // Read-only stops the user's edits, while code can still write the terms.
    m_TermsText = new wxRichTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, kBookBuildingTermsSize,
                                     wxRE_MULTILINE | wxRE_READONLY | wxBORDER_NONE | wxHSCROLL | wxVSCROLL);
    right->Add(m_TermsText, 1, wxALL | wxEXPAND, kBookBuildingBorder);
    right->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
               wxALL | wxEXPAND, kBookBuildingBorder);
    m_AgreeCheck = new wxCheckBox(this, wxID_ANY, _("Setuju dengan ketentuan di atas"));
    right->Add(m_AgreeCheck, 0, wxALL, kBookBuildingBorder);
    columns->Add(right, 1, wxEXPAND);
    main->Add(columns, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_BackButton = new wxButton(this, wxID_ANY, _("Back to Product List"));
    buttons->Add(m_BackButton, 2, wxALL, kBookBuildingBorder);
    // The spacer keeps the two buttons apart. With shares of 2, 1 and 2, a row of 500 pixels gives
    // 200 to each button and 100 to the gap.
    buttons->AddStretchSpacer(1);
    m_SubmitButton = new wxButton(this, wxID_ANY, _("Submit"));
    buttons->Add(m_SubmitButton, 2, wxALL, kBookBuildingBorder);
    main->Add(buttons, 0, wxEXPAND);

    SetSizer(main);
    Layout();
    // Fit comes after all controls are added, since it sizes the dialog to what the sizer needs;
    // centring then uses that final size.
    main->Fit(this);
    Centre(wxBOTH);
    // Last, because each control has to exist before its events are bound.
    BindHandlers(true);
}

KOBookBuilding2UI::~KOBookBuilding2UI()
{
    // Child windows are destroyed later, by a base class destructor. Without the unbinding, an
    // event raised during that, such as a field losing the focus, could reach handlers of an
    // object already partly gone.
    BindHandlers(false);
}

// One list serves both directions. Unbind finds a binding only when event type, handler and object
// match those given to Bind, so keeping a single list keeps the pairs equal. The handlers are
// pointers to virtual methods, so a derived class's override is what runs.
void KOBookBuilding2UI::BindHandlers(bool bind)
{
    using Self = KOBookBuilding2UI;
    // Generic in type and handler because button, key and focus events each have their own event
    // class.
    const auto link = [bind, this](wxWindow* control, const auto& type, auto handler)
    {
        if (bind)
            control->Bind(type, handler, this);
        else
            control->Unbind(type, handler, this);
    };
    link(m_MinusButton1, wxEVT_BUTTON, &Self::OnMinus1);
    // Key and focus events do not travel up to the parent window, so they are bound on the field
    // itself. An override has to skip the keys it does not use, or the field receives no typing.
    link(m_VolumeText1, wxEVT_KEY_DOWN, &Self::OnVolumeKeyDown1);
    link(m_VolumeText1, wxEVT_KILL_FOCUS, &Self::OnVolumeKillFocus1);
    link(m_PlusButton1, wxEVT_BUTTON, &Self::OnPlus1);
    link(m_MinusButton2, wxEVT_BUTTON, &Self::OnMinus2);
    link(m_VolumeText2, wxEVT_KEY_DOWN, &Self::OnVolumeKeyDown2);
    link(m_VolumeText2, wxEVT_KILL_FOCUS, &Self::OnVolumeKillFocus2);
    link(m_PlusButton2, wxEVT_BUTTON, &Self::OnPlus2);
    link(m_MinusButton3, wxEVT_BUTTON, &Self::OnMinus3);
    link(m_VolumeText3, wxEVT_KEY_DOWN, &Self::OnVolumeKeyDown3);
    link(m_VolumeText3, wxEVT_KILL_FOCUS, &Self::OnVolumeKillFocus3);
    link(m_PlusButton3, wxEVT_BUTTON, &Self::OnPlus3);
    link(m_BackButton, wxEVT_BUTTON, &Self::OnBack);
    link(m_SubmitButton, wxEVT_BUTTON, &Self::OnSubmit);
}
