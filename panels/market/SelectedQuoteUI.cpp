/*
 * Builds the quote box from nested sizers: one vertical column holds the header row, a rule, the
 * nine figures in three columns, a second rule and the call-auction row. The helpers create their
 * controls, add them to the sizer they are given and return the one worth keeping, so the
 * constructor can store the value labels in members for the derived box to fill. Font and colours
 * go on the panel before its labels are created, and the two events are bound last. The destructor
 * stops the timer before it undoes those bindings.
 */
#include "panels/market/SelectedQuoteUI.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "ui/SharedWidthSizer.h"
#include "ui/TahomaFont.h"

namespace
{
// Without wxST_NO_AUTORESIZE a label would resize itself to each new text; with it the sizers
// alone decide the width, so the columns stay put while the figures change.
constexpr long kQuoteCaptionStyle = wxALIGN_RIGHT | wxST_NO_AUTORESIZE;
// The ellipsis stands at the end, so a figure too long for its place keeps its leading digits.
constexpr long kQuoteFigureValueStyle = wxALIGN_LEFT | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END;

/// A right-aligned caption in the captions' colour.
wxStaticText* AddQuoteCaption(wxWindow* parent, wxSizer* sizer, const wxString& text, int proportion,
                              long extraStyle = 0)
{
    auto* caption = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                     kQuoteCaptionStyle | extraStyle);
    caption->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVEBORDER));
    // The 4 pixel gap belongs to the caption. Values carry no border, so a row of values under a
    // row of captions has to add the same gap itself.
    sizer->Add(caption, proportion, wxEXPAND | wxRIGHT, 4);
    return caption;
}

// A value label showing "0" until it is first filled. The caller's style decides the alignment and
// which end is cut when the place is too narrow.
wxStaticText* AddQuoteValue(wxWindow* parent, wxSizer* sizer, int proportion, long style)
{
    auto* value = new wxStaticText(parent, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize, style);
    sizer->Add(value, proportion, wxEXPAND, 0);
    return value;
}

/// One line of the figures: a caption cut at its start, and its value.
wxStaticText* AddQuoteFigure(wxWindow* parent, wxSizer* column, const wxString& caption, int valueProportion)
{
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    AddQuoteCaption(parent, line, caption, 1, wxST_ELLIPSIZE_START);
    wxStaticText* value = AddQuoteValue(parent, line, valueProportion, kQuoteFigureValueStyle);
    column->Add(line, 0, wxEXPAND, 0);
    return value;
}

// A horizontal rule over the whole width, with 2 pixels of air above and below.
wxStaticLine* AddQuoteLine(wxWindow* parent, wxSizer* sizer)
{
    auto* line = new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    line->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    line->SetForegroundColour(wxColour(0, 0, 255));
    sizer->Add(line, 0, wxEXPAND | wxTOP | wxBOTTOM, 2);
    return line;
}
} // namespace

wxFont SelectedQuoteUI::PanelFont()
{
    return TahomaOrGuiFont(10);
}

// The timer is given this panel as owner and a generated id, so its events arrive here and can be
// told from another timer's by that id.
SelectedQuoteUI::SelectedQuoteUI(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos, const wxSize& size,
                                 long style, const wxString& name)
    : wxPanel(parent, wxID_ANY, pos, size, style, name), m_timer(this, wxID_ANY)
{
    // Set before the labels exist, so that they inherit it.
    SetFont(PanelFont());
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW));

    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* header = new wxBoxSizer(wxHORIZONTAL);
    // This spacer and its twin at the end of the row take equal shares of the free width, which
    // centres the two labels between them.
    header->AddStretchSpacer(1);
    m_notationLabel =
        new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_END);
    // A copy of the panel's font: the face stays, while the size becomes that of wxNORMAL_FONT and
    // the weight bold. Changing the copy leaves the panel's own font as it is.
    wxFont notationFont = GetFont();
    notationFont.SetPointSize(wxNORMAL_FONT->GetPointSize());
    notationFont.MakeBold();
    m_notationLabel->SetFont(notationFont);
    header->Add(m_notationLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    // Unlike the figures, the two header labels lack wxST_NO_AUTORESIZE and take their width from
    // their text. After a change of text the row needs a new layout to be centred again.
    m_notesLabel = new wxStaticText(this, wxID_ANY, "-------------------------", wxDefaultPosition,
                                    wxDefaultSize, wxST_ELLIPSIZE_END);
    header->Add(m_notesLabel, 0, wxALIGN_CENTER_VERTICAL, 0);
    header->AddStretchSpacer(1);
    column->Add(header, 0, wxEXPAND | wxTOP, 2);
    m_headerLine = AddQuoteLine(this, column);

    // The three columns share the whole width 3 : 2 : 2, also where a narrow
    // pane leaves little over their least widths.
    auto* figures = new SharedWidthSizer;
    // The order of the calls is the order of the rows from the top, and each row must have the
    // same height in all three columns for the figures to line up. Of 700 pixels the columns take
    // 300, 200 and 200; captions get a quarter of the first and a third of the others.
    auto* first = new wxBoxSizer(wxVERTICAL);
    m_lastValue = AddQuoteFigure(this, first, "Lst:", 3);
    m_highValue = AddQuoteFigure(this, first, "Hi:", 3);
    m_changeValue = AddQuoteFigure(this, first, "+/-:", 3);
    figures->Add(first, 3, wxEXPAND, 0);
    auto* second = new wxBoxSizer(wxVERTICAL);
    m_previousValue = AddQuoteFigure(this, second, "Prv:", 2);
    m_lowValue = AddQuoteFigure(this, second, "Lo:", 2);
    m_averageValue = AddQuoteFigure(this, second, "Avg:", 2);
    figures->Add(second, 2, wxEXPAND, 0);
    auto* third = new wxBoxSizer(wxVERTICAL);
    m_openValue = AddQuoteFigure(this, third, "Op:", 2);
    m_valueValue = AddQuoteFigure(this, third, "Val:", 2);
    m_volumeValue = AddQuoteFigure(this, third, "Vol:", 2);
    figures->Add(third, 2, wxEXPAND, 0);
    column->Add(figures, 0, wxEXPAND, 0);

    m_auctionLine = AddQuoteLine(this, column);
    // The groups for equilibrium, bids and offers take three parts each and an empty tenth part
    // stays at the right; the bars keep their own width. With 1000 pixels to share beside the
    // bars, each group gets 300 and 100 stay empty.
    auto* auction = new wxBoxSizer(wxHORIZONTAL);

    auto* equilibrium = new wxBoxSizer(wxVERTICAL);
    auto* iepLine = new wxBoxSizer(wxHORIZONTAL);
    AddQuoteCaption(this, iepLine, "IEP:", 1, wxST_ELLIPSIZE_START);
    m_iepValue = AddQuoteValue(this, iepLine, 1, wxALIGN_LEFT | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    equilibrium->Add(iepLine, 0, wxEXPAND, 0);
    auto* ievLine = new wxBoxSizer(wxHORIZONTAL);
    AddQuoteCaption(this, ievLine, "IEV:", 1);
    m_ievValue = AddQuoteValue(this, ievLine, 1, wxALIGN_LEFT | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    equilibrium->Add(ievLine, 0, wxEXPAND, 0);
    auction->Add(equilibrium, 3, wxEXPAND, 0);

    // Right-aligned, a figure too wide for its place loses its first digits:
    // the ellipsis stands where they are left out.
    constexpr long kSideValueStyle = wxALIGN_RIGHT | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_START;
    auto* bids = new wxBoxSizer(wxVERTICAL);
    auto* bidHeadings = new wxBoxSizer(wxHORIZONTAL);
    AddQuoteCaption(this, bidHeadings, "BVol", 1);
    AddQuoteCaption(this, bidHeadings, "Bid", 1);
    bids->Add(bidHeadings, 0, wxEXPAND, 0);
    auto* bidValues = new wxBoxSizer(wxHORIZONTAL);
    m_bidVolumeValue = AddQuoteValue(this, bidValues, 1, kSideValueStyle);
    // The headings above have a 4 pixel gap to the right of each caption; the spacers repeat it
    // here so that each value ends under its heading.
    bidValues->AddSpacer(4);
    m_bidValue = AddQuoteValue(this, bidValues, 1, kSideValueStyle);
    bidValues->AddSpacer(4);
    bids->Add(bidValues, 0, wxEXPAND, 0);
    auction->Add(bids, 3, wxEXPAND, 0);

    // Two bars, one beside the headings and one beside the values, form the divider between bids
    // and offers.
    auto* bars = new wxBoxSizer(wxVERTICAL);
    AddQuoteCaption(this, bars, "|", 0);
    AddQuoteCaption(this, bars, "|", 0);
    auction->Add(bars, 0, wxEXPAND | wxLEFT, 4);

    auto* offers = new wxBoxSizer(wxVERTICAL);
    auto* offerHeadings = new wxBoxSizer(wxHORIZONTAL);
    // The offer side mirrors the bid side: price first, then volume, so that both prices stand
    // next to the divider.
    AddQuoteCaption(this, offerHeadings, "Offer", 1);
    AddQuoteCaption(this, offerHeadings, "OVol", 1);
    offers->Add(offerHeadings, 0, wxEXPAND, 0);
    auto* offerValues = new wxBoxSizer(wxHORIZONTAL);
    m_offerValue = AddQuoteValue(this, offerValues, 1, kSideValueStyle);
    offerValues->AddSpacer(4);
    m_offerVolumeValue = AddQuoteValue(this, offerValues, 1, kSideValueStyle);
    offerValues->AddSpacer(4);
    offers->Add(offerValues, 0, wxEXPAND, 0);
    auction->Add(offers, 3, wxEXPAND, 0);
    auction->AddStretchSpacer(1);
    column->Add(auction, 0, wxEXPAND | wxBOTTOM, 2);

    // The panel owns the column and its nested sizers from here on. Fit then sizes the panel to
    // the least size of its contents, which overrides the size passed to the constructor.
    SetSizer(column);
    Layout();
    column->Fit(this);

    // The handlers are virtual, so an override in a derived class gets the events although the
    // base class's method is named here.
    Bind(wxEVT_TIMER, &SelectedQuoteUI::OnRefreshTimer, this, m_timer.GetId());
    Bind(wxEVT_ERASE_BACKGROUND, &SelectedQuoteUI::OnEraseBackground, this);
}

SelectedQuoteUI::~SelectedQuoteUI()
{
    m_timer.Stop();
    // Unbind finds a binding only by the same event, method, object and id that Bind was given, so
    // these calls must change together with those in the constructor.
    Unbind(wxEVT_TIMER, &SelectedQuoteUI::OnRefreshTimer, this, m_timer.GetId());
    Unbind(wxEVT_ERASE_BACKGROUND, &SelectedQuoteUI::OnEraseBackground, this);
}
