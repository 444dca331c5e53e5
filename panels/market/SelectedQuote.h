#pragma once

#include <array>
#include <locale>
#include <string>

#include "panels/market/SelectedQuoteUI.h"
#include "ui/core/ScopedSubscription.h"

class CompositeUI;
class MarketData;
class ReferenceData;
class Subscriptions;
struct QuoteLabel;
struct QuoteLabels;
struct QuoteNotations;

/// The quote box of one stock on one board: a small black panel with the
/// last, previous, open, high and low prices, the change, the average price,
/// the traded value and volume, the call-auction figures and the stock's
/// special notations. A child component of the stock panels and the order
/// dialogs; the owner names the stock and the board, and passes its skin on.
///
/// While it shows a stock it holds that stock's quote subscription and
/// redraws every 500 ms from the engine's quote table, the stock list and the
/// remark table. Each tick copies what it needs out of one table at a time,
/// under that table's lock, so no row is kept from one tick to the next and
/// a table the engine clears or refills is simply looked up again.
///
/// GUI thread only. `subscriptions`, `market` and `reference` must outlive
/// the box (the engine's concerns do).
class SelectedQuote : public SelectedQuoteUI
{
public:
    /// Refresh period of a box that shows a stock.
    static constexpr int RefreshMs = 500;

    /// An empty box (no stock, timer stopped); the id argument is not used.
    /// Numbers are written with `numbers`' grouping and decimal mark.
    SelectedQuote(wxWindow* parent, Subscriptions& subscriptions, MarketData& market,
                  const ReferenceData& reference, const std::locale& numbers, wxWindowID id = wxID_ANY,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxTAB_TRAVERSAL);
    /// Stops the timer and releases the subscription.
    ~SelectedQuote() override;

    /// Creates a box as `panel`'s child in its quote row (growing with the
    /// row's width) and returns it. The composite stock panels call this in
    /// their constructors.
    static SelectedQuote* AddTo(CompositeUI& panel, Subscriptions& subscriptions, MarketData& market,
                                const ReferenceData& reference, const std::locale& numbers);

    /// Shows the stock of `key` ("SQ." + code + "." + board), or nothing for
    /// an empty key (the box is cleared and stays idle). The old key is
    /// released before the new one is subscribed, so the same key is
    /// unsubscribed and subscribed again. The figures keep the former
    /// stock's values until the new stock's quote row exists.
    void SetStock(const wxString& key);
    /// The current topic key; empty for none. Owners compare it to avoid
    /// setting the same key twice.
    const wxString& GetKey() const { return m_Key; }

    /// The background of `skin`: black for "Dark" and "Material", (16,16,16)
    /// for any other name. Text colours stay.
    virtual void ApplyTheme(const std::string& skin);
    /// Every figure "0" in its start colour, the change "0 (0.00%)", no
    /// notation and the notes label's dashes.
    void ClearDisplay();

protected:
    void OnRefreshTimer(wxTimerEvent& event) override;

private:
    /// Each returns whether a text changed the room it takes.
    bool ShowLabels(const QuoteLabels& labels);
    bool ShowNotations(const QuoteNotations& notations);
    /// Gives each figure cut by its place its whole text as the tooltip.
    void FitTips();
    std::array<wxStaticText*, 15> FigureLabels() const;

    Subscriptions& m_Subscriptions;
    MarketData& m_Market;
    const ReferenceData& m_Reference;
    std::locale m_Numbers;

    /// The quote subscription of m_Key; holds nothing while the box is idle.
    ScopedSubscription m_Hold;
    wxString m_Key;
    /// The stock's row key in the quote table (code + "." + board), read
    /// under the table's lock on every tick.
    std::string m_QuoteRow;
    /// The stock's row key in the stock list (its code).
    std::string m_StockRow;
};
