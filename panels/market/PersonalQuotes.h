#pragma once

#include <atomic>
#include <locale>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "panels/market/PersonalQuotesUI.h"
#include "panels/market/core/PersonalQuoteCodes.h"
#include "ui/PolledRequest.h"
#include "ui/core/ScopedSubscription.h"
#include "ui/core/StepSequence.h"

class CustomGrid;
class DataTable;
class MarketData;
class PersonalQuoteGridTableDT;
class Servers;
class Session;
class Subscriptions;
class WatchLists;

/// "Personal Quote" (window type 27): one of the user's watch lists as a
/// live quote board of the regular board. Stocks come from the picker and
/// leave through "&Delete Stock"; the buttons open, save, save as, export,
/// delete and clear lists (WatchLists). Each listed code holds one quote
/// subscription "SQ.<code>.RG", taken when it is added and released when it
/// is removed, the list is cleared or another opened, and when the panel
/// closes. The list names are merged (files, then the server's) on
/// construction; loading a list and deleting one run on two workers of
/// their own, so neither overwrites the other's result.
///
/// A worker also reads the shown list's codes back and sorts them
/// (SortPersonalQuoteCodes): the GUI thread then lists them in one change
/// and subscribes only the codes of the stock list; the others, and a list
/// longer than PersonalQuoteGridTableDT::kMaxCodes, are told to the
/// customer. A list file the panel refuses (no text, or too long to be
/// listed whole) leaves the panel without a list name, so no Save List can
/// write over it.
///
/// The concerns outlive the panel. GUI thread only.
class PersonalQuotes : public PersonalQuotesUI
{
public:
    PersonalQuotes(wxWindow* parent, Subscriptions& subscriptions, MarketData& market,
                   ReferenceData& reference, Accounts& accounts, WatchLists& lists, const Servers& servers,
                   const Session& session, const std::locale& numbers);
    ~PersonalQuotes() override;

    void ApplyTheme(const std::string& skin) override;
    /// name + "[" + the grid's settings + "]".
    wxString GetParam() const override;
    /// Opens the list named before the first "[" (grid settings between it
    /// and the next "]", loaded when longer than 2 characters). False for "".
    bool SetParam(const wxString& param) override;
    /// The page's file keeps the list's name, not its codes: while the codes
    /// shown differ from those the list file was last read with or saved
    /// with (or no list holds them), says that "Save List" or
    /// "Save List As..." keeps them.
    wxString UnkeptByLayout() const override;

    /// Adds a code (and its subscription) unless it is listed or empty; a
    /// full list says so and adds nothing.
    void AddStock(const std::string& code);
    /// Empties the list and loads `name` into it.
    void OpenList(const wxString& name);
    /// The list's name, shown in the label and saved with the state.
    void SetListName(const wxString& name);

    PersonalQuoteGridTableDT& GetTable() { return *m_Table; }
    CustomGrid* GetGrid() const;
    /// The subscription keys held, one per listed code.
    std::vector<std::string> GetHeldKeys() const;
    /// A list's names, load or delete is out.
    bool IsBusy() const { return m_Names.IsBusy() || m_Load.IsBusy() || m_Delete.IsBusy(); }

protected:
    void OnStockSelected(TIKOProComboEvent& event) override;
    void OnCellRightClick(wxGridEvent& event) override;
    void OnOpenList(wxCommandEvent& event) override;
    void OnSaveList(wxCommandEvent& event) override;
    void OnSaveListAs(wxCommandEvent& event) override;
    void OnExport(wxCommandEvent& event) override;
    void OnDeleteList(wxCommandEvent& event) override;
    void OnClearList(wxCommandEvent& event) override;
    void OnRefreshTimer(wxTimerEvent& event) override;
    void OnClearMarksTimer(wxTimerEvent& event) override;
    void OnDeleteStock(wxCommandEvent& event) override;

private:
    /// Codes a worker read and sorted, handed to the GUI thread.
    class SortedCodes
    {
    public:
        void Publish(const std::string& list, PersonalQuoteCodes codes);
        /// What was published for `list`, once; none for another list.
        std::optional<PersonalQuoteCodes> Take(const std::string& list);
        /// Drops what an earlier run published.
        void Clear();

    private:
        std::mutex m_Lock;
        std::string m_List;
        std::optional<PersonalQuoteCodes> m_Codes;
    };

    /// A worker's last step: the engine's list `list`, sorted, into `into`.
    void SortListCodes(const std::string& list, SortedCodes& into) const;
    /// Lists the sorted codes not yet listed, in one change, and subscribes
    /// those that are stocks.
    void ListCodes(const PersonalQuoteCodes& codes);
    void RemoveStock(const std::string& code);
    /// Releases every code's subscription and empties the list.
    void ClearStocks();
    /// A delete has ended: the shown list's codes, read again, are listed.
    void OnDeleteDone(const std::string& list);
    /// A load has ended: a list file that is no text is refused, the codes
    /// are listed, and what was not is told.
    void OnLoadDone(const std::string& list);
    /// Writes the list file and, when asked, the server's copy.
    void Save(const std::string& name, bool toServer);
    void ShowSaveListDialog();
    /// A single-choice dialog over the engine's list names; the chosen name, or none.
    std::optional<std::string> ChooseList(const wxString& message, const wxString& caption);

    Subscriptions& m_Subscriptions;
    const DataTable& m_StockList;
    DataTable& m_QuoteTable; ///< the engine quote table's readers' copy
    WatchLists& m_Lists;
    const Servers& m_Servers;
    const Session& m_Session;
    PersonalQuoteGridTableDT* m_Table = nullptr; // owned by the grid
    std::map<std::string, ScopedSubscription> m_Holds;
    /// The grid row of the last right click on a cell; -1 for none.
    int m_ClickedRow = -1;
    /// The codes, sorted, that the list file named m_ListName holds as the
    /// panel last read or wrote it.
    std::vector<std::string> m_KeptCodes;
    PolledRequest<StepSequence> m_Names;
    PolledRequest<StepSequence> m_Load;
    /// What the last load's worker got from WatchLists::LoadStocks.
    std::atomic<int> m_LoadOutcome{0};
    PolledRequest<StepSequence> m_Delete;
    SortedCodes m_Loaded;
    SortedCodes m_ReadAfterDelete;
    PolledRequest<StepSequence> m_ServerSave;
};
