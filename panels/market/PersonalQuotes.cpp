/*
 * Shows live quotes for a watch list and opens, saves, deletes and exports such lists by name. A
 * code comes from the stock picker or from a loaded list, enters m_Table and, as a rule, gets a
 * subscription in m_Holds; the engine's quote table then supplies the cells, and a timer rebuilds
 * the rows. Work on the stored lists runs mostly in step sequences, whose workers leave their
 * codes in a locked SortedCodes. The completion callback takes them from there and drops them if
 * another list is shown by then. m_KeptCodes remembers the codes last loaded or saved, to tell
 * whether the workspace would lose any.
 */
#include "panels/market/PersonalQuotes.h"

#include <algorithm>

#include <filesystem>
#include <optional>
#include <utility>

#include <wx/choicdlg.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/MarketColumns.h"
#include "engine/watchlists/WatchLists.h"
#include "panels/market/PersonalQuoteGridTableDT.h"
#include "panels/market/PersonalQuoteNameDlg.h"
#include "panels/market/core/MarketKeys.h"
#include "panels/market/core/PersonalQuoteTexts.h"
#include "ui/CustomGrid.h"
#include "ui/MenuPopup.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/GridExport.h"
#include "ui/core/Utf8.h"

namespace
{
constexpr int kRefreshMs = 1000;
constexpr int kClearMarksMs = 2000;
constexpr int kFrozenColumns = 3;

// One grid column; the constructor passes each entry on to AddColumn.
struct QuoteColumnSpec
{
    const char* label;
    int dataColumn; // -1: the row's number
    int width;
    int align;
    int colour; // 0x00BBGGRR
    bool ascending;
    int decimals;
    /// Rows whose cell is 0 or less stay in the list when it is sorted by this column.
    bool keepZero;
    bool summed;
};

constexpr int kQuoteGrey = 0xCCCCCC;   // (204,204,204)
constexpr int kQuoteBlue = 0xFF9933;   // (51,153,255)
constexpr int kQuoteYellow = 0x00FFFF; // (255,255,0)
constexpr int kQuoteViolet = 0xEE82EE; // (238,130,238)
constexpr int kRight = wxALIGN_RIGHT;
constexpr int kLeft = wxALIGN_LEFT;

namespace Q = QuoteColumn;
// The order here is the order of the grid's columns, and other code counts on it: sort column 1 is
// "Code", and the 3 frozen columns are "No.", "Code" and "ST". The net columns keep rows of 0 or
// less when sorted, since a net figure can be negative: a stock at -500 would otherwise drop out
// of the list.
constexpr QuoteColumnSpec kQuoteColumns[] = {
    {"No.", -1, 50, kRight, kQuoteGrey, true, 0, true, false},
    {"Code", Q::Code, 50, kLeft, kQuoteGrey, true, 0, true, false},
    {"ST", Q::Status, 30, kLeft, kQuoteBlue, true, 0, true, false},
    {"Prev", Q::Previous, 80, kRight, kQuoteYellow, false, 0, true, false},
    {"Last", Q::Close, 80, kRight, kQuoteYellow, false, 0, true, false},
    {"+/-", Q::Change, 80, kRight, kQuoteYellow, false, 0, true, false},
    {"(%)", Q::ChangePercent, 60, kRight, kQuoteYellow, false, 2, true, false},
    {"BVol", Q::BestBidVolume, 100, kRight, kQuoteGrey, false, 0, true, false},
    {"Bid", Q::BestBidPrice, 80, kRight, kQuoteYellow, false, 0, true, false},
    {"Offer", Q::BestOfferPrice, 80, kRight, kQuoteYellow, false, 0, true, false},
    {"OVol", Q::BestOfferVolume, 100, kRight, kQuoteGrey, false, 0, true, false},
    {"Open", Q::Open, 80, kRight, kQuoteYellow, false, 0, true, false},
    {"High", Q::High, 80, kRight, kQuoteYellow, false, 0, true, false},
    {"Low", Q::Low, 80, kRight, kQuoteYellow, false, 0, true, false},
    {"Freq", Q::Frequency, 80, kRight, kQuoteBlue, false, 0, false, true},
    {"Vol", Q::Volume, 80, kRight, kQuoteGrey, false, 0, false, true},
    {"Fgn B Val", Q::ForeignBuyValue, 100, kRight, kQuoteViolet, false, 0, false, true},
    {"Fgn S Val", Q::ForeignSellValue, 100, kRight, kQuoteViolet, false, 0, false, true},
    {"Fgn N Val", Q::ForeignNetValue, 100, kRight, kQuoteYellow, false, 0, true, true},
    {"Fgn B Vol", Q::ForeignBuyVolume, 80, kRight, kQuoteGrey, false, 0, false, true},
    {"Fgn S Vol", Q::ForeignSellVolume, 80, kRight, kQuoteGrey, false, 0, false, true},
    {"Fgn N Vol", Q::ForeignNetVolume, 80, kRight, kQuoteYellow, false, 0, true, true},
};

std::string QuoteKey(const std::string& code)
{
    return QuoteTopicKey(code, "RG");
}
} // namespace

PersonalQuotes::PersonalQuotes(wxWindow* parent, Subscriptions& subscriptions, MarketData& market,
                               ReferenceData& reference, Accounts& accounts, WatchLists& lists,
                               const Servers& servers, const Session& session, const std::locale& numbers)
    : PersonalQuotesUI(parent, reference, accounts), m_Subscriptions(subscriptions),
      m_StockList(reference.GetStockListTable()),
      m_QuoteTable(market.GetStockQuoteTable().Table.ReadersCopy()), m_Lists(lists), m_Servers(servers),
      m_Session(session)
{
    WindowType = 27;
    m_Table = new PersonalQuoteGridTableDT(numbers);
    GridRowView& rows = m_Table->GetRowView();
    for (const QuoteColumnSpec& column : kQuoteColumns)
    {
        rows.AddColumn(column.label, true, column.width, column.dataColumn, column.align,
                       wxALIGN_CENTRE_VERTICAL, column.colour, 0, column.ascending, column.decimals,
                       column.keepZero, true, RendererKind::Default, 0,
                       column.summed ? SummaryType::Sum : SummaryType::None, nullptr, nullptr, true);
    }
    // The engine's own table outlives every panel.
    rows.SetDataTable(m_QuoteTable);
    CustomGrid* grid = GetGrid();
    // The second argument makes the grid the owner of the table; m_Table is a pointer to use, not
    // to delete.
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    grid->SetFocus();
    grid->FixCol = kFrozenColumns;
    grid->SetRowLabelSize(0);
    grid->FitToPage = false;
    grid->AllowSorting = true;
    grid->SetSort(1, true);
    SetDoubleBuffered(true);

    m_RefreshTimer.Start(kRefreshMs);
    m_ClearMarksTimer.Start(kClearMarksMs);

    // The names of the list files and of the server's lists, off the GUI thread.
    m_Names.Prepare().SetSteps({WorkStep{"", [this](const std::atomic<bool>& stop)
                                         {
                                             m_Lists.LoadLists(m_Servers, m_Session, &stop);
                                         }}});
    // Nothing to do when the names are in: ChooseList asks m_Lists for them afresh each time it
    // opens.
    m_Names.Start([](int, const std::string&) {});
}

PersonalQuotes::~PersonalQuotes()
{
    // The timers and the worker steps use this panel's members, so they are stopped before the
    // members go. The grid's refresh is paused before the subscriptions are released.
    m_RefreshTimer.Stop();
    m_ClearMarksTimer.Stop();
    m_Names.Cancel();
    m_Load.Cancel();
    m_Delete.Cancel();
    m_ServerSave.Cancel();
    GetGrid()->PauseRefresh();
    m_Holds.clear();
}

CustomGrid* PersonalQuotes::GetGrid() const
{
    return m_Grid->GetGrid();
}

std::vector<std::string> PersonalQuotes::GetHeldKeys() const
{
    // This can be shorter than the list shown: ListCodes lists codes that no stock has but takes
    // no subscription for them. Ten loaded codes with two unknown give 8 keys.
    std::vector<std::string> keys;
    for (const auto& [code, hold] : m_Holds)
        keys.push_back(hold.GetKey());
    return keys;
}

void PersonalQuotes::ApplyTheme(const std::string& skin)
{
    if (skin == "Dark")
    {
        SetBackgroundColour(wxColour(0, 0, 0));
        SetForegroundColour(wxColour(240, 240, 240));
    }
    else if (skin == "Material")
    {
        SetBackgroundColour(wxColour(0, 0, 0));
        SetForegroundColour(wxColour(255, 255, 255));
    }
    else
    {
        SetBackgroundColour(wxColour(16, 16, 16));
        SetForegroundColour(wxColour(192, 192, 192));
    }
    m_Grid->ApplyTheme(skin);
    m_ListName->SetForegroundColour(*wxWHITE);
}

wxString PersonalQuotes::GetParam() const
{
    // Only the list's name and the grid's settings are stored; UnkeptByLayout tells the user which
    // stocks that leaves behind.
    return wxString::FromUTF8(
        PersonalQuoteTexts::FormatState(Utf8(m_Table->m_ListName), Utf8(GetGrid()->SaveSettings())));
}

bool PersonalQuotes::SetParam(const wxString& param)
{
    if (param.empty())
        return false;
    const PersonalQuoteTexts::State state = PersonalQuoteTexts::ParseState(Utf8(param));
    if (state.loadSettings)
        GetGrid()->LoadSettings(wxString::FromUTF8(state.settings));
    // This only starts the load, so true is returned before any stock is listed.
    OpenList(wxString::FromUTF8(state.name));
    return true;
}

namespace
{
// Takes its argument by value, so the caller's order stays. Sorted copies make two lists equal
// when only their order differs: B,A and A,B compare as the same.
std::vector<std::string> SortedCopy(std::vector<std::string> codes)
{
    std::sort(codes.begin(), codes.end());
    return codes;
}
} // namespace

wxString PersonalQuotes::UnkeptByLayout() const
{
    // An empty result means nothing would be lost. The codes themselves are compared, not a
    // "changed" flag, so adding a stock and removing it again gives no warning.
    const std::vector<std::string> codes = SortedCopy(m_Table->GetCodes());
    const wxString name = m_Table->m_ListName;
    if (codes.empty() || (!name.empty() && codes == m_KeptCodes))
        return {};
    if (name.empty())
        return "The workspace keeps no stocks of a Personal Quote list without a name: the stocks picked "
               "there come back only once saved with \"Save List As...\".";
    return "The workspace keeps the name of the Personal Quote list \"" + name +
           "\", not its stocks: the stocks picked there since it was opened or saved come back only once "
           "saved with \"Save List\" or \"Save List As...\".";
}

void PersonalQuotes::AddStock(const std::string& code)
{
    // Checked before AddCode only to explain the refusal, as AddCode returns false for every
    // reason alike. A code already listed is no loss, so it stays silent even when the list is
    // full.
    if (!code.empty() && m_Table->IsFull() && !m_Table->HasCode(code))
    {
        ModalPrompt::ShowMessage(wxString::Format("A list holds at most %zu stocks; %s was not added.",
                                                  PersonalQuoteGridTableDT::kMaxCodes,
                                                  wxString::FromUTF8(code)),
                                 "Personal Quote", wxOK | wxICON_WARNING, this);
        return;
    }
    if (!m_Table->AddCode(code))
        return;
    // Reached only for a newly listed code, so a repeated pick does not subscribe again.
    m_Holds[code] = ScopedSubscription::Quotes(m_Subscriptions, QuoteKey(code));
}

void PersonalQuotes::RemoveStock(const std::string& code)
{
    if (!m_Table->RemoveCode(code))
        return;
    // The row and its subscription go together; a hold left behind would keep the topic subscribed
    // with no row to show it.
    m_Holds.erase(code);
}

void PersonalQuotes::ClearStocks()
{
    // Every release goes out before anything new is taken.
    m_Holds.clear();
    m_Table->ClearCodes();
}

void PersonalQuotes::SetListName(const wxString& name)
{
    m_Table->m_ListName = name;
    // SetLabelText shows an ampersand as it is, where SetLabel would take it for a mnemonic: a
    // list named "A&B" reads correctly.
    m_ListName->SetLabelText(name);
}

void PersonalQuotes::OpenList(const wxString& name)
{
    // The grid is emptied and the new name set before the load starts: OnLoadDone compares its
    // list with the name shown to tell whether its answer is still wanted.
    ClearStocks();
    m_KeptCodes.clear();
    SetListName(name);
    const std::string list = Utf8(name);
    StepSequence& load = m_Load.Prepare();
    // Prepared, the former run is over: what it left is no answer now.
    m_LoadOutcome = 0;
    m_Loaded.Clear();
    load.SetSteps({WorkStep{"", [this, list](const std::atomic<bool>& stop)
                            {
                                m_LoadOutcome = m_Lists.LoadStocks(m_Servers, m_Session, list, &stop);
                                if (m_LoadOutcome != WatchLists::UnreadableFile)
                                    SortListCodes(list, m_Loaded);
                            }}});
    // The list's name travels with the callback by value, since m_ListName may have changed by the
    // time it runs.
    m_Load.Start([this, list](int, const std::string&) { OnLoadDone(list); });
}

void PersonalQuotes::SortedCodes::Publish(const std::string& list, PersonalQuoteCodes codes)
{
    // Name and codes change under one lock, so Take cannot pair the codes of one list with the
    // name of another.
    const std::lock_guard lock(m_Lock);
    m_List = list;
    m_Codes = std::move(codes);
}

void PersonalQuotes::SortedCodes::Clear()
{
    const std::lock_guard lock(m_Lock);
    // The old name may stay: without codes Take returns nothing, whatever the name.
    m_Codes.reset();
}

std::optional<PersonalQuoteCodes> PersonalQuotes::SortedCodes::Take(const std::string& list)
{
    const std::lock_guard lock(m_Lock);
    // The codes are moved out before the names are compared, so codes meant for another list are
    // dropped rather than kept, and a second Take finds nothing.
    std::optional<PersonalQuoteCodes> codes = std::exchange(m_Codes, std::nullopt);
    return m_List == list ? std::move(codes) : std::nullopt;
}

void PersonalQuotes::SortListCodes(const std::string& list, SortedCodes& into) const
{
    const std::optional<std::vector<std::string>> codes = m_Lists.GetCodes(list);
    // Nothing is published for a list without codes to read, and the taker then leaves the grid as
    // it is.
    if (!codes)
        return;
    // The stock list is the reference data of the session: read on the
    // worker, one short hold of its lock per code.
    into.Publish(list, SortPersonalQuoteCodes(*codes, PersonalQuoteGridTableDT::kMaxCodes,
                                              [this](std::string_view code)
                                              { return m_StockList.FindRowIndex(code) >= 0; }));
}

// Adds codes to those already listed and removes none. The codes in codes.listed must be distinct,
// because HasCode sees only what the table held before this call and would not notice a repeat
// within the batch.
void PersonalQuotes::ListCodes(const PersonalQuoteCodes& codes)
{
    // Starts from the table's codes because stocks may have been picked while the worker ran.
    std::vector<std::string> listed = m_Table->GetCodes();
    for (const std::string& code : codes.listed)
    {
        // With 1999 codes listed and two new ones to come, the first makes 2000 and the second is
        // left out.
        if (listed.size() >= PersonalQuoteGridTableDT::kMaxCodes)
            break;
        if (!m_Table->HasCode(code))
            listed.push_back(code);
    }
    // One call for the whole batch: AddCode would build the row view's set anew for each code,
    // 2000 times for a full list.
    m_Table->SetCodes(std::move(listed));
    // A code no stock has would only cost the stream a topic nobody fills.
    for (const std::string& code : codes.stocks)
    {
        // HasCode leaves out the codes cut off by the limit above. The count keeps a hold that
        // already exists, instead of releasing it and subscribing again.
        if (m_Table->HasCode(code) && m_Holds.count(code) == 0)
            m_Holds[code] = ScopedSubscription::Quotes(m_Subscriptions, QuoteKey(code));
    }
    GetGrid()->RefreshWithOverlays();
}

void PersonalQuotes::OnLoadDone(const std::string& list)
{
    // Another list was opened, or this one saved under a new name, while the worker ran: the
    // answer is not for the list shown.
    if (Utf8(m_Table->m_ListName) != list)
        return;
    if (m_LoadOutcome == WatchLists::UnreadableFile)
    {
        // Refused: with its name kept, the next Save List would write the
        // empty list over the file.
        SetListName(wxString());
        const std::filesystem::path file = m_Lists.FileOf(list);
        ModalPrompt::ShowMessage(
            wxString::Format("The list file \"%s\" is not text in UTF-8 or UTF-16; it was not "
                             "read.",
                             wxString::FromUTF8(file.string())),
            "Personal Quote", wxOK | wxICON_ERROR, this);
        return;
    }
    const std::optional<PersonalQuoteCodes> codes = m_Loaded.Take(list);
    if (!codes)
        return;
    ListCodes(*codes);
    m_KeptCodes = SortedCopy(m_Table->GetCodes());
    // A list cut to the limit is no copy of its file: the file keeps its codes.
    if (codes->leftOut > 0)
        SetListName(wxString());
    const std::string notice = PersonalQuoteLoadNotice(list, *codes, PersonalQuoteGridTableDT::kMaxCodes);
    if (!notice.empty())
        ModalPrompt::ShowMessage(wxString::FromUTF8(notice), "Personal Quote", wxOK | wxICON_WARNING, this);
}

void PersonalQuotes::OnDeleteDone(const std::string& list)
{
    // The name is that of the list shown when the deletion began, not of the list deleted. Its
    // codes were read again after the deletion, and those not yet in the grid are added.
    if (Utf8(m_Table->m_ListName) != list)
        return;
    if (const std::optional<PersonalQuoteCodes> codes = m_ReadAfterDelete.Take(list))
        ListCodes(*codes);
}

void PersonalQuotes::OnStockSelected(TIKOProComboEvent& event)
{
    if (event.m_accepted != 1)
        return;
    // The code is what stands before the first space, in capitals: "abcd Some Name" gives "ABCD".
    // Text without a space is taken whole, and empty text is ignored by AddStock.
    AddStock(Utf8(m_StockPicker->GetValue().Upper().BeforeFirst(' ')));
    GetGrid()->ForceRefresh();
}

void PersonalQuotes::OnCellRightClick(wxGridEvent& event)
{
    // The event names its own row: no conversion of the click's position.
    m_ClickedRow = event.GetRow();
    // The mouse position is in screen coordinates, while the popup is placed relative to this
    // panel. The menu's command will carry no row, which is why the row was stored first.
    MenuPopup::Show(*this, *m_Menu, ScreenToClient(wxGetMousePosition()));
}

void PersonalQuotes::OnDeleteStock(wxCommandEvent& /*event*/)
{
    if (m_ClickedRow < 0)
        return;
    // Sorting moves rows, so the clicked row is translated into a row of the quote table; a
    // negative result means there is none.
    const int dataRow = GetGrid()->GetDataRow(m_ClickedRow);
    if (dataRow < 0)
        return;
    std::string code;
    {
        // The lock covers just the lookup and the copy of the code, and is released before the
        // list changes and the grid refreshes. The row is checked for null, as the engine shares
        // this table.
        DataTable::ScopedLock lock(m_QuoteTable);
        if (const DataRow* row = m_QuoteTable.GetRow(dataRow))
            row->GetString(QuoteColumn::Code, code);
    }
    if (code.empty())
        return;
    RemoveStock(code);
    // A rebuild already under way is not started again; the refresh timer starts the next one
    // within about a second.
    if (!GetGrid()->IsRefreshBusy())
        GetGrid()->StartRefresh();
    GetGrid()->ForceRefresh();
}

void PersonalQuotes::OnClearList(wxCommandEvent& /*event*/)
{
    // The timer and the grid's refresh rest while the codes go, and start again in the reverse
    // order. Only the grid is emptied: the list keeps its name, and its stored copy is not touched
    // here.
    m_RefreshTimer.Stop();
    GetGrid()->PauseRefresh();
    ClearStocks();
    GetGrid()->ResumeRefresh();
    m_RefreshTimer.Start(kRefreshMs);
}

// Returns the name chosen, or nothing on cancel. The choices are filled in the order of names, so
// the dialog's index also finds the name in that vector.
std::optional<std::string> PersonalQuotes::ChooseList(const wxString& message, const wxString& caption)
{
    const std::vector<std::string> names = m_Lists.GetNames();
    wxArrayString choices;
    int shown = -1;
    for (const std::string& name : names)
    {
        if (wxString::FromUTF8(name) == m_Table->m_ListName)
            shown = static_cast<int>(choices.size());
        choices.Add(wxString::FromUTF8(name));
    }
    wxSingleChoiceDialog dialog(this, message, caption, choices, nullptr,
                                wxCHOICEDLG_STYLE | wxRESIZE_BORDER | wxCENTRE);
    // Preselects the list now shown; shown stays -1 when that list has no name or is not among the
    // choices.
    if (shown >= 0)
        dialog.SetSelection(shown);
    if (ModalPrompt::ShowModal(dialog) != wxID_OK)
        return std::nullopt;
    const int chosen = dialog.GetSelection();
    if (chosen < 0 || chosen >= static_cast<int>(names.size()))
        return std::nullopt;
    return names[static_cast<std::size_t>(chosen)];
}

void PersonalQuotes::OnOpenList(wxCommandEvent& /*event*/)
{
    if (const std::optional<std::string> name = ChooseList("Load Personal Quotes", "Load"))
        OpenList(wxString::FromUTF8(*name));
}

void PersonalQuotes::OnDeleteList(wxCommandEvent& /*event*/)
{
    const std::optional<std::string> name = ChooseList("Delete Personal Quotes", "Delete");
    if (!name)
        return;
    const std::string list = *name;
    // The shown name is fixed before the worker starts: the worker reads that list again, and
    // OnDeleteDone checks that it is still the one shown.
    const std::string shown = Utf8(m_Table->m_ListName);
    StepSequence& deletion = m_Delete.Prepare();
    m_ReadAfterDelete.Clear();
    deletion.SetSteps({WorkStep{"", [this, list, shown](const std::atomic<bool>& stop)
                                {
                                    m_Lists.Delete(m_Servers, m_Session, list, &stop);
                                    SortListCodes(shown, m_ReadAfterDelete);
                                }}});
    m_Delete.Start([this, shown](int, const std::string&) { OnDeleteDone(shown); });
}

void PersonalQuotes::Save(const std::string& name, bool toServer)
{
    // The name and m_KeptCodes change only after this succeeds, so a failed save leaves the old
    // name in place and the warning about unkept stocks in force.
    if (!m_Lists.Save(name, m_Table->GetCodeList()))
    {
        ModalPrompt::ShowMessage("Save failed!", "Personal Quote", wxOK | wxICON_ERROR, this);
        return;
    }
    SetListName(wxString::FromUTF8(name));
    m_KeptCodes = SortedCopy(m_Table->GetCodes());
    if (!toServer)
        return;
    // Copied here because the table belongs to the GUI thread; the worker gets its own text and is
    // unaffected by later changes to the list.
    const std::string codes = m_Table->GetCodeList();
    m_ServerSave.Prepare().SetSteps({WorkStep{"", [this, name, codes](const std::atomic<bool>& stop)
                                              {
                                                  m_Lists.SaveOnServer(m_Servers, m_Session, name, codes,
                                                                       &stop);
                                              }}});
    m_ServerSave.Start([](int, const std::string&) {});
}

void PersonalQuotes::OnSaveList(wxCommandEvent& /*event*/)
{
    // A list with a name is saved at once and not sent to the server; a server copy is made only
    // through the dialog's box.
    if (m_Table->m_ListName.empty())
        ShowSaveListDialog();
    else
        Save(Utf8(m_Table->m_ListName), false);
}

void PersonalQuotes::OnSaveListAs(wxCommandEvent& /*event*/)
{
    ShowSaveListDialog();
}

void PersonalQuotes::ShowSaveListDialog()
{
    PersonalQuoteNameDlg dialog(this);
    if (dialog.ShowPrompt() != wxID_OK)
        return;
    // A reference into the dialog, valid because the dialog lives until this method returns.
    const std::string& name = dialog.GetListName();
    if (name.empty())
    {
        ModalPrompt::ShowMessage("Blank Name!!", wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
        return;
    }
    if (!WatchLists::IsValidName(name))
    {
        ModalPrompt::ShowMessage("A list name cannot begin with \".\" nor hold \"/\", \"\\\", \"..\" or a "
                                 "control character.",
                                 wxMessageBoxCaptionStr, wxOK | wxCENTRE | wxICON_ERROR, this);
        return;
    }
    Save(name, dialog.GetSaveToServer());
}

void PersonalQuotes::OnExport(wxCommandEvent& /*event*/)
{
    const std::string list = Utf8(m_Table->m_ListName);
    // The name can also come from a saved workspace through SetParam, without passing the dialog's
    // check, and it becomes part of a file name here. A list without a name may still be exported.
    if (!list.empty() && !WatchLists::IsValidName(list))
        return;
    const std::filesystem::path folder = ExportsFolder();
    const wxDateTime now = ExchangeNow();
    // wxDateTime counts months from 0, so January, 0, is passed as 1.
    const std::string name = PersonalQuoteTexts::ExportName(
        list, now.GetYear(), static_cast<int>(now.GetMonth()) + 1, now.GetDay());
    // Without an exports folder the path is relative, so the file goes to "Exports" under the
    // working directory.
    const std::filesystem::path path =
        folder.empty() ? std::filesystem::path("Exports") / name : folder / name;
    GetGrid()->ExportToExcel(wxString::FromUTF8(path.string()),
                             wxString::FromUTF8(PersonalQuoteTexts::SheetName(list)), true);
}

void PersonalQuotes::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    // Stopped first and started last, so the second counts from the end of the work: a tick that
    // takes 300 ms is followed by the next about 1300 ms after it began, and ticks do not pile up.
    m_RefreshTimer.Stop();
    CustomGrid* grid = GetGrid();
    // A rebuild longer than one period is left to finish; this tick then only repaints.
    if (!grid->IsRefreshBusy())
        grid->StartRefresh();
    grid->ForceRefresh();
    Refresh();
    m_Grid->UpdateScrollBars();
    m_RefreshTimer.Start(kRefreshMs);
}

void PersonalQuotes::OnClearMarksTimer(wxTimerEvent& /*event*/)
{
    // Works like the refresh timer. The marks are all cleared together, so one set shortly before
    // a tick shows for less than the full 2000 ms.
    m_ClearMarksTimer.Stop();
    // The table's own lock: the engine thread sets the marks in the same table.
    m_QuoteTable.ClearHighlights();
    m_ClearMarksTimer.Start(kClearMarksMs);
}
