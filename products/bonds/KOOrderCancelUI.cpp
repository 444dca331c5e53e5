/*
 * Lays out the cancel dialog as a single column of two-part rows and binds its two buttons to
 * virtual handlers. The constructor makes the controls, keeps those a derived class needs in
 * members, sizes the window and binds last; the destructor undoes the bindings.
 */
#include "products/bonds/KOOrderCancelUI.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int kOrderCancelBorder = 5;

/// A row of `sizer`: `left` and `right` with their proportions.
void OrderCancelRow(wxBoxSizer& sizer, wxWindow* left, int leftShare, wxWindow* right, int rightShare)
{
    // Both parts are centred vertically, so they line up even when their heights differ. The
    // shares split the width: 1 and 2 in a row of 300 pixels give 100 and 200.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, leftShare, wxALL | wxALIGN_CENTER_VERTICAL, kOrderCancelBorder);
    row->Add(right, rightShare, wxALL | wxALIGN_CENTER_VERTICAL, kOrderCancelBorder);
    sizer.Add(row, 0, wxEXPAND);
}

// Right-aligned with a size that does not follow the text, so a later value stays at the right
// edge of its column.
wxStaticText* OrderCancelValue(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                            wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
}
} // namespace

KOOrderCancelUI::KOOrderCancelUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_OrderIdText = OrderCancelValue(this, wxEmptyString);
    OrderCancelRow(*sizer, new wxStaticText(this, wxID_ANY, _("Order Id")), 1, m_OrderIdText, 2);
    m_NameText = OrderCancelValue(this, wxEmptyString);
    OrderCancelRow(*sizer, new wxStaticText(this, wxID_ANY, _("Name")), 1, m_NameText, 2);
    // The bid labels are kept in members, unlike the captions above, because their text is
    // replaced by the order's rates.
    m_BidLabel1 = new wxStaticText(this, wxID_ANY, _("Bid1"));
    m_BidVolumeText1 = OrderCancelValue(this, "0");
    OrderCancelRow(*sizer, m_BidLabel1, 2, m_BidVolumeText1, 2);
    m_BidLabel2 = new wxStaticText(this, wxID_ANY, _("Bid2"));
    m_BidVolumeText2 = OrderCancelValue(this, "0");
    OrderCancelRow(*sizer, m_BidLabel2, 2, m_BidVolumeText2, 2);
    m_BidLabel3 = new wxStaticText(this, wxID_ANY, _("Bid3"));
    m_BidVolumeText3 = OrderCancelValue(this, "0");
    OrderCancelRow(*sizer, m_BidLabel3, 2, m_BidVolumeText3, 2);
    m_BackButton = new wxButton(this, wxID_ANY, _("Back to Order List"));
    m_ProceedButton = new wxButton(this, wxID_ANY, _("Proceed Cancel Order"));
    OrderCancelRow(*sizer, m_BackButton, 1, m_ProceedButton, 1);

    SetSizer(sizer);
    Layout();
    sizer->Fit(this);
    Centre(wxBOTH);
    // The method pointers are virtual, so an override in a derived class is what a click calls.
    m_BackButton->Bind(wxEVT_BUTTON, &KOOrderCancelUI::OnBack, this);
    m_ProceedButton->Bind(wxEVT_BUTTON, &KOOrderCancelUI::OnProceed, this);
}

KOOrderCancelUI::~KOOrderCancelUI()
{
    // Done while the buttons still exist: base class destructors, which run after this one,
    // destroy them. Each call has to name the same event, method and object as its Bind.
    m_BackButton->Unbind(wxEVT_BUTTON, &KOOrderCancelUI::OnBack, this);
    m_ProceedButton->Unbind(wxEVT_BUTTON, &KOOrderCancelUI::OnProceed, this);
}
