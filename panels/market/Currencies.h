#pragma once

#include <locale>
#include <string>

#include "panels/market/CurrenciesUI.h"
#include "ui/core/ScopedSubscription.h"

class CurrenciesGridTableDT;
class DataTable;

/// "Currencies" (window type 17): the exchange rates of one base currency,
/// read in place from the engine's currency table; "Last" shows the rate in
/// that base.
///
/// Starts on "IDR" (the rupiah rate). A base chosen (or restored) takes
/// effect at the next refresh tick: 250 ms after construction, then once a
/// second. The grid keeps its native scroll bars in step. The panel holds
/// the currency feed it is given and drops it when it goes. State text: the
/// base alone; the grid's settings are not kept. GUI thread only.
class Currencies : public CurrenciesUI
{
public:
    /// `rates` is the engine's currency table; `feed` the panel's hold on
    /// the currency feed (may hold nothing).
    Currencies(wxWindow* parent, DataTable& rates, const std::locale& numbers, ScopedSubscription feed);
    ~Currencies() override;

    /// The label's colours for "Dark", "Material" or any other skin, then the grid's.
    void ApplyTheme(const std::string& skin) override;
    wxString GetParam() const override;
    /// The base ("IDR" for an empty text); its choice item is selected
    /// without regard to case when there is one. True.
    bool SetParam(const wxString& param) override;

    CurrenciesGridTableDT& GetTable() { return *m_Table; }

protected:
    void OnBaseChoice(wxCommandEvent& event) override;
    void OnRefreshTimer(wxTimerEvent& event) override;

private:
    CurrenciesGridTableDT* m_Table = nullptr; // owned by the grid
    ScopedSubscription m_Feed;
};
