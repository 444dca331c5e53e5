#include "panels/market/SelectedQuote.h"

#include <optional>
#include <utility>
#include <vector>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceData.h"
#include "panels/market/core/MarketKeys.h"
#include "panels/market/core/SelectedQuoteFormat.h"
#include "panels/market/core/SelectedQuoteReading.h"
#include "ui/CompositeUI.h"

namespace
{
wxColour QuoteBoxColour(int longForm)
{
    return wxColour(static_cast<unsigned long>(static_cast<unsigned int>(longForm)));
}

/// A figure wider than its place shows an ellipsis where digits are left
/// out, and the whole figure as its tooltip; set only on a change, so that a
/// tooltip being read stays open.
void FitQuoteTip(wxStaticText& label)
{
    const wxString& text = label.GetLabel();
    const wxString tip =
        !text.empty() && label.GetTextExtent(text).x > label.GetClientSize().x ? text : wxString();
    if (label.GetToolTipText() == tip)
        return;
    if (tip.empty())
        label.UnsetToolTip();
    else
        label.SetToolTip(tip);
}

enum class LabelChange
{
    None,
    Text,
    /// The text changed and takes another room: the box's layout moves.
    Size
};

LabelChange ShowQuoteLabel(wxStaticText& label, const QuoteLabel& shown)
{
    const wxColour colour = QuoteBoxColour(shown.colour);
    if (label.GetForegroundColour() != colour)
    {
        label.SetForegroundColour(colour);
        label.Refresh();
    }
    const wxString text = wxString::FromUTF8(shown.text);
    if (label.GetLabel() == text)
        return LabelChange::None;
    const wxSize before = label.GetBestSize();
    label.SetLabel(text);
    return label.GetBestSize() == before ? LabelChange::Text : LabelChange::Size;
}
} // namespace

SelectedQuote::SelectedQuote(wxWindow* parent, Subscriptions& subscriptions, MarketData& market,
                             const ReferenceData& reference, const std::locale& numbers, wxWindowID id,
                             const wxPoint& pos, const wxSize& size, long style)
    : SelectedQuoteUI(parent, id, pos, size, style, wxEmptyString), m_Subscriptions(subscriptions),
      m_Market(market), m_Reference(reference), m_Numbers(numbers)
{
    SetBackgroundColour(*wxBLACK);
    SetDoubleBuffered(true);
    // The labels' start colours are those of an empty box.
    ShowLabels(ClearedQuoteLabels(m_Numbers));
    const wxColour lightGrey(245, 245, 245);
    m_notationLabel->SetForegroundColour(lightGrey);
    m_notesLabel->SetForegroundColour(lightGrey);
    // A new width can cut a figure or give a cut one room: the tooltips
    // follow once the box's layout placed the figures.
    Bind(wxEVT_SIZE,
         [this](wxSizeEvent& event)
         {
             event.Skip();
             CallAfter([this] { FitTips(); });
         });
}

SelectedQuote::~SelectedQuote()
{
    m_timer.Stop();
    // m_Hold goes with the members: the quote rows stay in the engine's table,
    // and nothing here reads them after this point.
}

SelectedQuote* SelectedQuote::AddTo(CompositeUI& panel, Subscriptions& subscriptions, MarketData& market,
                                    const ReferenceData& reference, const std::locale& numbers)
{
    auto* box = new SelectedQuote(&panel, subscriptions, market, reference, numbers);
    panel.m_quoteSizer->Add(box, 1, wxEXPAND, 0);
    panel.Layout();
    return box;
}

void SelectedQuote::SetStock(const wxString& key)
{
    m_timer.Stop();
    // Released before the new key is taken: the server hears the old
    // unsubscribe first, and setting the same key again sends both.
    m_Hold.Reset();
    if (key.empty())
    {
        m_Key.clear();
        m_QuoteRow.clear();
        m_StockRow.clear();
        ClearDisplay();
        return;
    }
    const std::string topic = key.utf8_string();
    m_Hold = ScopedSubscription::Quotes(m_Subscriptions, topic);
    m_Key = key;
    m_QuoteRow = RowKeyOfTopic(topic);
    m_StockRow = CodeOfKey(topic);
    m_timer.Start(RefreshMs);
}

void SelectedQuote::ApplyTheme(const std::string& skin)
{
    if (skin == "Dark" || skin == "Material")
        SetBackgroundColour(wxColour(0, 0, 0));
    else
        SetBackgroundColour(wxColour(16, 16, 16));
    Refresh();
}

void SelectedQuote::ClearDisplay()
{
    ShowLabels(ClearedQuoteLabels(m_Numbers));
    m_notationLabel->SetBackgroundColour(*wxBLACK);
    m_notationLabel->SetLabel(wxEmptyString);
    m_notationLabel->UnsetToolTip();
    m_notesLabel->SetLabel(kEmptyQuoteNotes);
    m_notesLabel->UnsetToolTip();
    m_notationLabel->Refresh();
    m_notesLabel->Refresh();
    Layout();
    FitTips();
}

void SelectedQuote::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    if (m_Key.empty())
        return;
    // One table at a time, each read under its own lock and let go before
    // the next: never two table locks at once.
    bool shown = false;
    bool moved = false;
    if (const std::optional<QuoteFigures> figures =
            ReadQuoteFigures(m_Market.GetStockQuoteTable().Table.ReadersCopy(), m_QuoteRow))
    {
        moved = ShowLabels(FormatQuoteLabels(*figures, m_Numbers));
        shown = true;
    }
    if (const std::optional<StockNotationTexts> texts =
            ReadStockNotationTexts(m_Reference.GetStockListTable(), m_StockRow))
    {
        moved = ShowNotations(BuildQuoteNotations(texts->remarks, texts->stockType,
                                                  RemarkTableLookup(m_Reference.GetRemarkTable()))) ||
                moved;
        shown = true;
    }
    // The box is laid out again only when a text takes another room: each
    // layout moved every label of the box, and the toolkit repainted the box
    // and the page behind it, twice a second for each box on the page.
    if (shown && moved)
    {
        Layout();
        FitTips();
    }
}

void SelectedQuote::FitTips()
{
    for (wxStaticText* label : FigureLabels())
        FitQuoteTip(*label);
}

std::array<wxStaticText*, 15> SelectedQuote::FigureLabels() const
{
    return {m_lastValue,   m_highValue,    m_lowValue,       m_openValue,   m_previousValue,
            m_changeValue, m_averageValue, m_valueValue,     m_volumeValue, m_iepValue,
            m_ievValue,    m_bidValue,     m_bidVolumeValue, m_offerValue,  m_offerVolumeValue};
}

bool SelectedQuote::ShowLabels(const QuoteLabels& labels)
{
    const std::array<std::pair<wxStaticText*, const QuoteLabel*>, 15> shown{{
        {m_lastValue, &labels.last},
        {m_highValue, &labels.high},
        {m_lowValue, &labels.low},
        {m_openValue, &labels.open},
        {m_previousValue, &labels.previous},
        {m_changeValue, &labels.change},
        {m_averageValue, &labels.average},
        {m_valueValue, &labels.value},
        {m_volumeValue, &labels.volume},
        {m_iepValue, &labels.iep},
        {m_ievValue, &labels.iev},
        {m_bidValue, &labels.bidPrice},
        {m_bidVolumeValue, &labels.bidVolume},
        {m_offerValue, &labels.offerPrice},
        {m_offerVolumeValue, &labels.offerVolume},
    }};
    bool moved = false;
    std::vector<wxStaticText*> retexted;
    for (const auto& [label, figure] : shown)
    {
        const LabelChange change = ShowQuoteLabel(*label, *figure);
        moved = moved || change == LabelChange::Size;
        if (change == LabelChange::Text)
            retexted.push_back(label);
    }
    // A figure that kept its room stays where it is; only its tooltip may change.
    if (!moved)
        for (wxStaticText* label : retexted)
            FitQuoteTip(*label);
    return moved;
}

bool SelectedQuote::ShowNotations(const QuoteNotations& notations)
{
    // Set only on a change: a tooltip set anew every tick would close while
    // the user reads it.
    bool changed = false;
    const auto setText = [&changed](wxStaticText& label, const wxString& text, const wxString& tip)
    {
        if (label.GetLabel() != text)
        {
            label.SetLabel(text);
            changed = true;
        }
        if (label.GetToolTipText() != tip)
        {
            if (tip.empty())
                label.UnsetToolTip();
            else
                label.SetToolTip(tip);
        }
    };
    if (!notations.complete)
    {
        setText(*m_notationLabel, wxEmptyString, wxEmptyString);
        setText(*m_notesLabel, wxEmptyString, wxEmptyString);
    }
    else
    {
        const wxColour background = QuoteBoxColour(notations.codesBackground);
        if (m_notationLabel->GetBackgroundColour() != background)
        {
            m_notationLabel->SetBackgroundColour(background);
            m_notationLabel->Refresh();
        }
        setText(*m_notationLabel, wxString::FromUTF8(notations.codes),
                wxString::FromUTF8(notations.codesTooltip));
        setText(*m_notesLabel, wxString::FromUTF8(notations.notes), wxEmptyString);
    }
    return changed;
}
