/*
 * Builds the dialog's widget tree from top to bottom and keeps pointers to the parts a derived
 * class fills or paints. Two helpers make the repeated pieces, a return's cell and a detail's row,
 * and hand the new texts back through reference parameters. The constructor nests the sizers,
 * attaches them to the window, fits and centres it, and binds the events last. The texts set here
 * are placeholders until real values arrive.
 */
#include "products/funds/ReTIKOInfoShortUI.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "products/funds/FundDialogParts.h"

namespace
{
/// The captions of the returns, in the order of m_returnValues.
constexpr const char* kReTIKOInfoReturnCaptions[ReTIKOInfoShortUI::kReturns] = {
    "1M Return", "3M Return", "6M Return", "1YR Return", "3YR Return", "5YR Return"};

/// A caption over a value, both centred, as a cell of the returns frame.
wxBoxSizer* ReTIKOInfoReturnCell(wxWindow* box, const char* caption, wxStaticText*& captionText,
                                 wxStaticText*& valueText)
{
    using FundDialogParts::kBorder;
    // The caller adds the returned cell to a sizer, which then owns it. Both texts are children of
    // the frame's box, not of the dialog, as a static box sizer's contents should be.
    auto* cell = new wxBoxSizer(wxVERTICAL);
    captionText = FundDialogParts::MakeText(box, caption, wxALIGN_CENTER_HORIZONTAL);
    cell->Add(captionText, 1, wxALL | wxEXPAND, kBorder);
    valueText = FundDialogParts::MakeText(box, "0 %", wxALIGN_CENTER_HORIZONTAL);
    cell->Add(valueText, 1, wxALL | wxEXPAND, kBorder);
    return cell;
}

/// A detail's row: the caption on the left, the value on the right.
void ReTIKOInfoDetail(wxStaticBoxSizer& details, const char* caption, const char* initial,
                      wxStaticText*& captionText, wxStaticText*& valueText)
{
    using FundDialogParts::kBorder;
    // The box is taken from the sizer, so the texts get the right parent whichever frame is
    // passed.
    wxWindow* box = details.GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    captionText = FundDialogParts::MakeText(box, caption, wxALIGN_LEFT);
    row->Add(captionText, 1, wxALL, kBorder);
    valueText = FundDialogParts::MakeText(box, initial, wxALIGN_RIGHT);
    // Weights 1 and 2 give the value two thirds of the row's width, which lines the values up from
    // row to row.
    row->Add(valueText, 2, wxALL, kBorder);
    details.Add(row, 0, wxEXPAND, 0);
}
} // namespace

ReTIKOInfoShortUI::ReTIKOInfoShortUI(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style)
{
    using FundDialogParts::kBorder;
    using FundDialogParts::MakeText;
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_mainSizer = new wxBoxSizer(wxVERTICAL);

    auto* header = new wxBoxSizer(wxVERTICAL);
    auto* names = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* namesBox = names->GetStaticBox();
    // Starts without a picture; the logo is set once the fund is known.
    m_logoBitmap = new wxStaticBitmap(namesBox, wxID_ANY, wxNullBitmap);
    names->Add(m_logoBitmap, 1, wxALL | wxEXPAND, kBorder);
    auto* nameColumn = new wxBoxSizer(wxVERTICAL);
    m_fundNameText = FundDialogParts::MakeNameText(namesBox);
    m_managerText = MakeText(namesBox, "");
    m_fundTypeText = MakeText(namesBox, "");
    // The three pointers must be set before this loop, because the list copies their values.
    for (wxStaticText* text : {m_fundNameText, m_managerText, m_fundTypeText})
        nameColumn->Add(text, 1, wxALL | wxEXPAND, kBorder);
    names->Add(nameColumn, 2, wxEXPAND, 0);
    header->Add(names, 0, wxEXPAND, 0);

    auto* returns = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* returnsBox = returns->GetStaticBox();
    for (std::size_t column = 0; column < m_returnLines.size(); ++column)
    {
        const std::size_t upper = column;
        // The lower return lies one row of three further on in the caption order: column 1 takes
        // index 1, "3M Return", above index 1 + 3 = 4, "3YR Return". This needs kReturns to stay
        // twice the number of lines.
        const std::size_t lower = column + m_returnLines.size();
        auto* cells = new wxBoxSizer(wxVERTICAL);
        cells->Add(ReTIKOInfoReturnCell(returnsBox, kReTIKOInfoReturnCaptions[upper], m_returnCaptions[upper],
                                        m_returnValues[upper]),
                   1, wxEXPAND, 0);
        m_returnLines[column] =
            new wxStaticLine(returnsBox, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
        cells->Add(m_returnLines[column], 0, wxALL | wxEXPAND, kBorder);
        cells->Add(ReTIKOInfoReturnCell(returnsBox, kReTIKOInfoReturnCaptions[lower], m_returnCaptions[lower],
                                        m_returnValues[lower]),
                   1, wxEXPAND, 0);
        returns->Add(cells, 1, wxEXPAND, 0);
    }
    header->Add(returns, 0, wxEXPAND, 0);
    m_mainSizer->Add(header, 0, wxEXPAND, 0);

    auto* details = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    auto* headingRow = new wxBoxSizer(wxHORIZONTAL);
    m_detailsHeading = MakeText(details->GetStaticBox(), "FUND DETAILS", wxALIGN_CENTER_HORIZONTAL);
    headingRow->Add(m_detailsHeading, 1, wxALL | wxEXPAND, kBorder);
    details->Add(headingRow, 0, wxEXPAND, 0);
    ReTIKOInfoDetail(*details, "Inception Date", "DD MMM YYYY", m_inceptionCaption, m_inceptionValue);
    ReTIKOInfoDetail(*details, "Custodian Bank", "-", m_custodianCaption, m_custodianValue);
    ReTIKOInfoDetail(*details, "Total Assets (AUM)", "0", m_aumCaption, m_aumValue);
    ReTIKOInfoDetail(*details, "Minimum Initial Subscription", "0", m_minSubscriptionCaption,
                     m_minSubscriptionValue);
    ReTIKOInfoDetail(*details, "Minimum Sell", "0", m_minSellCaption, m_minSellValue);
    ReTIKOInfoDetail(*details, "Fee Buy", "0", m_feeBuyCaption, m_feeBuyValue);
    ReTIKOInfoDetail(*details, "Fee Sell", "0", m_feeSellCaption, m_feeSellValue);
    ReTIKOInfoDetail(*details, "Switching Fee", "0", m_switchingFeeCaption, m_switchingFeeValue);
    // Funds are not switched here: the row is kept, never shown.
    m_switchingFeeCaption->Hide();
    // Sizers give hidden windows no room, so the row leaves no gap, while both pointers stay valid
    // for code that paints every text.
    m_switchingFeeValue->Hide();
    m_mainSizer->Add(details, 0, wxEXPAND, 0);

    // An empty stretching item: it takes up spare height, so the button stays at the bottom edge
    // if the window is taller than its contents.
    m_mainSizer->Add(0, 0, 1, wxEXPAND, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_buyButton = new wxButton(this, wxID_ANY, "Beli");
    buttons->Add(m_buyButton, 1, wxALL | wxEXPAND, kBorder);
    m_mainSizer->Add(buttons, 0, wxEXPAND, 0);

    // The window takes ownership of the main sizer and, through it, of all the nested ones. Fit
    // needs the complete tree, so it follows this.
    SetSizer(m_mainSizer);
    Layout();
    m_mainSizer->Fit(this);
    Centre(wxBOTH);

    Bind(wxEVT_KILL_FOCUS, &ReTIKOInfoShortUI::OnKillFocus, this);
    // The handler is virtual, so the call through this member pointer reaches a derived class's
    // override.
    m_buyButton->Bind(wxEVT_BUTTON, &ReTIKOInfoShortUI::OnBuyClick, this);
}

// Each Unbind repeats the event type, method and handler object of its Bind, which wxWidgets needs
// to find the entry. The button still exists here, since child windows are destroyed later, by the
// base class's destructor.
ReTIKOInfoShortUI::~ReTIKOInfoShortUI()
{
    Unbind(wxEVT_KILL_FOCUS, &ReTIKOInfoShortUI::OnKillFocus, this);
    m_buyButton->Unbind(wxEVT_BUTTON, &ReTIKOInfoShortUI::OnBuyClick, this);
}
