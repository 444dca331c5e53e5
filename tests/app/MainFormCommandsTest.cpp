// The main window's commands: the about box with the connection in use, the
// default-workspace list that the next login opens, and the tools and items
// that follow the workspace pages.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/statbmp.h>

#include "app/DefWorkspaceDlg.h"
#include "app/KXAboutDialog.h"
#include "app/MainForm.h"
#include "app/core/MainCommands.h"
#include "app/core/PinCommands.h"
#include "app/core/WorkspaceCommands.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/servers/Servers.h"
#include "login/PINDialog.h"
#include "login/PasswordDialog.h"
#include "orders/GTCOrderList.h"
#include "orders/TrailingOrderList.h"
#include "panels/market/Currencies.h"
#include "panels/market/CurrenciesGridTableDT.h"
#include "panels/market/IndexQuote.h"
#include "panels/market/RegIndexQuote.h"
#include "panels/market/RegIndexQuoteGridTableDT.h"
#include "panels/market/RunningTrade.h"
#include "panels/market/TransactionDetails.h"
#include "settings/AppConfig.h"
#include "tables/DataTable.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "ui/BaseMenuPanel.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/MenuPopup.h"
#include "ui/OrderBoardPanel.h"
#include "ui/core/WebLink.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/PanelFactories.h"
#include "workspace/core/PanelKinds.h"

namespace main_form_commands_test
{
using Host = PlainMainFormHost;

/// The window with the item of the Default Workspace command in reach.
class Probe : public MainForm
{
public:
    using MainForm::MainForm;
    using MainFrameUI::m_AboutToolBar;
    using MainFrameUI::m_AccountMenu;
    using MainFrameUI::m_BuyMenu;
    using MainFrameUI::m_BuySellToolBar;
    using MainFrameUI::m_ContextMenu;
    using MainFrameUI::m_DefaultWorkspaceSettingsItem;
    using MainFrameUI::m_DisplayMenu;
    using MainFrameUI::m_DisplayToolBar;
    using MainFrameUI::m_FloatOrderItem;
    using MainFrameUI::m_InformationMenu;
    using MainFrameUI::m_MainToolBar;
    using MainFrameUI::m_MarketMenu;
    using MainFrameUI::m_NewWorkspaceItem;
    using MainFrameUI::m_Notebook;
    using MainFrameUI::m_OpenWorkspaceItem;
    using MainFrameUI::m_SaveWorkspaceAsItem;
    using MainFrameUI::m_SaveWorkspaceItem;
    using MainFrameUI::m_SellMenu;
    using MainFrameUI::m_SkinMenu;
    using MainFrameUI::m_StocksMenu;

    /// The tool of `id` on whichever toolbar holds it.
    wxAuiToolBarItem* FindToolBarTool(int id) const
    {
        // The toolbars are asked in turn and the first match wins; null means that no toolbar has
        // the id, and callers then turn to the menus.
        for (wxAuiToolBar* toolbar : {m_AboutToolBar, m_MainToolBar, m_BuySellToolBar, m_DisplayToolBar})
            if (wxAuiToolBarItem* tool = toolbar->FindTool(id))
                return tool;
        return nullptr;
    }

    /// The tool or menu item of `id` can be chosen.
    bool IsChoosable(int id) const
    {
        // A tool takes precedence over a menu item of the same id: its disabled bit alone decides.
        if (const wxAuiToolBarItem* tool = FindToolBarTool(id))
            return (tool->GetState() & wxAUI_BUTTON_STATE_DISABLED) == 0;
        for (wxMenu* menu : Menus())
            if (const wxMenuItem* item = menu->FindItem(id))
                return item->IsEnabled();
        // An unknown id is a failure of its own. Returning false alone would let an EXPECT_FALSE
        // on a mistyped id pass unnoticed.
        ADD_FAILURE() << "no item " << id;
        return false;
    }

    /// The PIN codes handed on, in order; none reaches the PIN check.
    std::vector<int> m_Dispatched;
    // Takes the place of the window's own dispatch, so choosing a PIN command raises no prompt and
    // leaves just its code for the test to compare.
    void DispatchPinCommand(int code) override { m_Dispatched.push_back(code); }

    /// The id that chooses `command`: its fixed id, else its item's.
    int IdOf(const MainCommand& command) const
    {
        // Zero marks a command without a fixed id; those get theirs when the menu is built, so
        // they are looked up by label at run time.
        if (command.toolId != 0)
            return command.toolId;
        // The source text is a view with its own length, so the length is passed along rather than
        // relying on a closing zero. A label found in no menu gives wxID_NONE.
        const wxMenuItem* item = Item(wxString::FromUTF8(command.source.data(), command.source.size()));
        return item ? item->GetId() : wxID_NONE;
    }

    // The menus stay owned by the window, so the pointers are good only while it lives. Their
    // order matters to Item: a label present in two menus is found in the earlier one.
    std::vector<wxMenu*> Menus() const
    {
        return {m_MarketMenu.get(),  m_StocksMenu.get(),  m_InformationMenu.get(),
                m_AccountMenu.get(), m_DisplayMenu.get(), m_ContextMenu.get(),
                m_BuyMenu.get(),     m_SellMenu.get(),    m_SkinMenu.get()};
    }
    /// The menu item labelled `label`, or null.
    wxMenuItem* Item(const wxString& label) const
    {
        // wxMenu::FindItem strips mnemonic marks from both labels before it compares them and also
        // searches submenus, so "&Portfolio" matches with or without the mark.
        for (wxMenu* menu : Menus())
            if (const int id = menu->FindItem(label); id != wxNOT_FOUND)
                return menu->FindItem(id);
        return nullptr;
    }
};

/// Clicks a button as the user does.
void Click(wxButton& button)
{
    // The event goes straight to the button's handler and from there up to its dialog, so the
    // effect is complete on return and no pumping is needed.
    wxCommandEvent event(wxEVT_BUTTON, button.GetId());
    event.SetEventObject(&button);
    button.GetEventHandler()->ProcessEvent(event);
}

/// Runs a menu item's or tool's command as choosing it does.
void Choose(wxWindow& window, int id)
{
    // The event is sent whether or not the item is enabled. Tests use this to show that a disabled
    // command stays inert even when it is reached by another way, so check IsChoosable separately
    // where the enabled state matters.
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

// Looks at direct children only, which is enough for a dialog's controls; FindPanel and
// FindWindows below go down the whole tree.
template <typename T>
T* FindChild(wxWindow& parent)
{
    for (wxWindow* child : parent.GetChildren())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

// Brings up the main window against the simulated broker without logging in. The account table is
// filled by hand through AddAccount, so each test decides how many trading accounts the window
// sees.
class MainFormCommandsTest : public SimBrokerTest
{
protected:
    MainFormCommandsTest()
    {
        // Sets the engine up before any window exists; the tests then create theirs through Open.
        PrepareMainFormTest(m_Host.m_Engine, m_Sim, m_Dir.Path());
        // The one-day list names no port: the simulated broker's stands in.
        m_Host.m_Engine.GetServers().SetDefaultHttpsPort(std::to_string(m_Sim.HttpsPort()));
    }

    // Adds one row straight to the engine's table, "R" unless told otherwise. It does not tell a
    // window that is already open: after a later call the tests run EnableWorkspaceCommands again
    // to apply the new account.
    void AddAccount(const std::string& id, const std::string& type = "R")
    {
        DataTable& accounts = m_Host.m_Engine.GetAccounts().GetAccountTable();
        // Held from BeginRow to CommitRow, so no other holder of the table's lock sees a
        // half-filled row.
        DataTable::ScopedLock lock(accounts);
        DataRow* row = accounts.BeginRow();
        row->SetString(AccountColumn::Id, id);
        row->SetString(AccountColumn::Type, type);
        accounts.CommitRow();
    }

    // Returns the window shown and with its first events handled. The caller ends it with Close;
    // no smart pointer holds it.
    Probe* Open()
    {
        auto* form = new Probe(m_Host, nullptr, wxID_ANY, wxPoint(40, 30), wxSize(800, 500));
        form->Show();
        PumpEvents();
        return form;
    }

    // Destroy only queues a top-level window for deletion, and the pump carries it out. Without it
    // the window would outlive the fixture's host, and the local variables that its prompts and
    // factories refer to.
    static void Close(wxWindow* form)
    {
        form->Destroy();
        PumpEvents();
    }

    /// Every panel kind gets a factory (recording into `created` when
    /// given), every other account code an action, every chart window a
    /// factory: the commands' windows all exist.
    static void ForceAvailable(Probe& form, std::vector<PanelKind>* created = nullptr)
    {
        // The factory keeps the bare `created` pointer, so the vector must live as long as the
        // window can open panels. The kind is copied into the lambda because `info` ends with each
        // turn of the loop.
        for (const PanelKindInfo& info : GetPanelKinds())
            form.GetWorkspaces().GetPanelFactories().Register(
                info.kind,
                [created, kind = info.kind](PanelContext& context)
                {
                    if (created)
                        created->push_back(kind);
                    return new BaseMenuPanel(context.parent, wxID_ANY);
                });
        // The action can be empty: having one makes the code available, and Probe records the
        // chosen code instead of running anything.
        for (const PinCommand& pin : PinCommands())
            if (!pin.needsPage)
                form.SetPinCommandAction(pin.code, [](const std::string&) {});
        // The frame is a child of the window it is given, so it goes when the main window does, if
        // a test has not destroyed it earlier.
        for (const char* chart : {"ChartFrame", "ChartFrame2", "ChartFrame3"})
            form.SetChartWindowFactory(chart, [](wxWindow& parent)
                                       { return new wxFrame(&parent, wxID_ANY, "chart"); });
    }

    // Declared before the host and so destroyed after it: the engine's folder is still there while
    // the engine shuts down.
    TempWorkDir m_Dir;
    Host m_Host;
};

// Checks the text, the styles, the focus and the parent of the about box from inside the dialog
// handler, the only moment at which the box exists.
TEST_F(MainFormCommandsTest, AboutBoxShowsTheConnectionInUse)
{
    // Three values that differ from each other, so that a line showing the wrong setting cannot
    // pass.
    m_Host.m_Config.Update(
        [](AppConfig::Values& values)
        {
            values.m_Server = "trade.tickora.example";
            values.m_StreamServer = "stream.tickora.example";
            values.m_StreamPort = "9016";
        });
    MainForm* form = Open();
    MessageBoxCapture prompts;
    int shown = 0;
    prompts.OnDialog(
        [&](wxDialog& dialog) -> int
        {
            ++shown;
            EXPECT_NE(dynamic_cast<KXAboutDialog*>(&dialog), nullptr);
            EXPECT_EQ(dialog.GetTitle(), "About TIKO Pro");
            EXPECT_EQ(dialog.GetParent(), form);
            auto* text = FindChild<wxRichTextCtrl>(dialog);
            auto* ok = FindChild<wxButton>(dialog);
            auto* logo = FindChild<wxStaticBitmap>(dialog);
            // ASSERT macros need a function returning void and this lambda returns an int, so a
            // missing control is reported by hand and the handler leaves before it would use a
            // null pointer.
            if (!text || !ok || !logo)
            {
                ADD_FAILURE() << "controls missing";
                return wxID_CANCEL;
            }
            EXPECT_EQ(ok->GetId(), wxID_OK);
            EXPECT_TRUE(IsFocusInWindow(ok));
            EXPECT_FALSE(text->IsEditable());
            EXPECT_EQ(logo->GetBitmap().GetSize(), wxSize(251, 251)) << "the program icon";
            const wxString shownText = text->GetValue();
            // Each line is searched for on its own, so the order and any further lines are left
            // open; the column spacing before the colons is part of the match.
            const std::vector<std::string> lines = {"TIKO Pro - 3.4.0.28",
                                                    "Server         : trade.tickora.example",
                                                    "Stream Server  : stream.tickora.example",
                                                    "Stream Channel : 9016", "Email    : cs@tickora.example"};
            for (const std::string& line : lines)
                EXPECT_NE(shownText.Find(line), wxNOT_FOUND) << line << " in\n" << shownText;
            // This heading must stay out of the box with the settings given above.
            EXPECT_EQ(shownText.Find("Live Datafeed"), wxNOT_FOUND);
            EXPECT_EQ(shownText.Find('\r'), wxNOT_FOUND) << "line ends become paragraphs";

            // The title line is large and bold, the rest 10 points.
            wxRichTextAttr title;
            // Position 2 lies inside the first line. The body check starts from the first
            // "Server", which the title does not contain, so the two styles come from different
            // lines.
            EXPECT_TRUE(text->GetStyle(2, title));
            EXPECT_EQ(title.GetFontSize(), 16);
            EXPECT_EQ(title.GetFontWeight(), wxFONTWEIGHT_BOLD);
            wxRichTextAttr body;
            EXPECT_TRUE(text->GetStyle(shownText.Find("Server") + 2, body));
            EXPECT_EQ(body.GetFontSize(), 10);
            EXPECT_NE(body.GetFontWeight(), wxFONTWEIGHT_BOLD);

            dialog.Move(40, 40);
            dialog.Show();
            PumpEvents(10);
            SaveScreenshot(&dialog, "about-box");
            dialog.Hide();
            return wxID_OK;
        });
    Choose(*form, MainFrameUI::AboutToolId);
    // Counted outside the handler: had the command opened nothing, none of the checks in there
    // would have run and the test would pass empty.
    EXPECT_EQ(shown, 1);
    Close(form);
}

// Runs the dialog twice from the menu on the same starting value. The cancelled round must leave
// it untouched, or the second round would not find its three entries.
TEST_F(MainFormCommandsTest, DefaultWorkspaceSettingsKeepOnlyWhatOkConfirms)
{
    // The doubled ";" is deliberate: it splits into "a.kxw", an empty entry and "b.kxw", which
    // gives the count of 3 below.
    m_Host.m_Config.Update([](AppConfig::Values& values) { values.m_DefaultWorkspace = "a.kxw;;b.kxw"; });
    MainForm* form = Open();
    // Open returns a Probe, so the cast back from MainForm is valid; it is needed to reach the
    // re-exported item.
    const int itemId = static_cast<Probe*>(form)->m_DefaultWorkspaceSettingsItem->GetId();
    MessageBoxCapture prompts;

    // Cancel after a change leaves the setting as it was.
    prompts.OnDialog(
        [](wxDialog& dialog)
        {
            // A reference cast throws when some other dialog appears, so a wrong dialog cannot
            // slip through.
            auto& list = dynamic_cast<DefWorkspaceDlg&>(dialog);
            EXPECT_EQ(list.ListBox1->GetCount(), 3U);
            // Removing entry 0 leaves the empty entry and "b.kxw", hence 2; the change lives in
            // the list box until OK is clicked.
            list.ListBox1->SetSelection(0);
            Click(*list.BtnRemove);
            EXPECT_EQ(list.ListBox1->GetCount(), 2U);
            Click(*list.BtnCancel);
            return list.GetReturnCode();
        });
    Choose(*form, itemId);
    EXPECT_EQ(m_Host.m_Config.Get().m_DefaultWorkspace, "a.kxw;;b.kxw");

    // OK keeps the list, each file followed by ";".
    prompts.OnDialog(
        [](wxDialog& dialog)
        {
            auto& list = dynamic_cast<DefWorkspaceDlg&>(dialog);
            // Entry 1 is the empty one between the two files. Without it the list joins to
            // "a.kxw;b.kxw;", now with a separator after the last file too.
            list.ListBox1->SetSelection(1);
            Click(*list.BtnRemove);
            Click(*list.BtnOK);
            return list.GetReturnCode();
        });
    Choose(*form, itemId);
    // Read from the configuration, not from the dialog: the window has stored the confirmed list.
    EXPECT_EQ(m_Host.m_Config.Get().m_DefaultWorkspace, "a.kxw;b.kxw;");
    Close(form);
}

/// The dialog on its own, its file prompt answered from a script.
class DefWorkspaceDlgTest : public ::testing::Test
{
protected:
    DefWorkspaceDlgTest()
    {
        // The script replaces the file dialog, so nothing waits for a user. Titles are recorded
        // before the answer is chosen, which makes cancelled prompts count as asked too.
        m_Dialog->SetFilePrompt(
            [this](const wxString& title, wxString& path)
            {
                m_Titles.push_back(title);
                // An exhausted script also cancels, so one prompt too many changes no list but
                // still shows up in m_Titles.
                if (m_Answers.empty())
                    return false;
                // Answers are used up from the front, one for each prompt; an empty one is removed
                // like the rest and then reported as a cancel.
                path = m_Answers.front();
                m_Answers.erase(m_Answers.begin());
                return !path.empty();
            });
    }
    ~DefWorkspaceDlgTest() override
    {
        // The prompt lambda captures `this`, so the dialog is deleted here, while the members it
        // refers to are still alive.
        m_Dialog->Destroy();
        PumpEvents();
    }

    // Reads the list box itself, empty entries included, so a comparison covers both order and
    // number.
    std::vector<wxString> Items() const
    {
        std::vector<wxString> items;
        for (unsigned i = 0; i < m_Dialog->ListBox1->GetCount(); ++i)
            items.push_back(m_Dialog->ListBox1->GetString(i));
        return items;
    }

    // Created by the member initializer, before the constructor body installs the prompt. It has
    // no parent, so only the destructor above ends it.
    DefWorkspaceDlg* m_Dialog = new DefWorkspaceDlg(nullptr);
    std::vector<wxString> m_Titles;
    /// Paths the prompt gives, in turn; an empty one cancels.
    std::vector<wxString> m_Answers;
};

// Finds each control by its window name below the dialog. The text box and the buttons are checked
// with their labels, the list box by identity with the public member and by a minimum size.
TEST_F(DefWorkspaceDlgTest, ControlsBearTheirNames)
{
    EXPECT_EQ(m_Dialog->GetTitle(), "Default Workspace");
    EXPECT_EQ(m_Dialog->GetName(), "id");
    const std::vector<std::pair<const char*, wxString>> named = {
        {"ID_STATICTEXT1", "Workspace List"}, {"ID_BTNADD", "Add"}, {"ID_BTNEDIT", "Edit"},
        {"ID_BTNREMOVE", "Remove"},           {"ID_BTNOK", "OK"},   {"ID_BTNCANCEL", "Cancel"}};
    for (const auto& [name, label] : named)
    {
        wxWindow* control = wxWindow::FindWindowByName(name, m_Dialog);
        // The ASSERT stops the test at the missing name, before GetLabel would be called through a
        // null pointer.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->GetLabel(), label);
    }
    EXPECT_EQ(wxWindow::FindWindowByName("ID_LISTBOX1", m_Dialog), m_Dialog->ListBox1);
    EXPECT_GE(m_Dialog->ListBox1->GetSize().x, 200);
    EXPECT_GE(m_Dialog->ListBox1->GetSize().y, 200);
}

// Follows one text through the dialog: SetWorkspaceList splits it into entries, OK joins them
// again with ";" after each one.
TEST_F(DefWorkspaceDlgTest, SplitAndJoin)
{
    struct Case
    {
        const char* given;
        std::vector<wxString> items;
        const char* afterOk;
    };
    // A closing ";" starts no further entry, while two in a row enclose an empty one that survives
    // the round trip. An empty text gives no entries and joins back to an empty text, not to a
    // lone ";".
    const Case cases[] = {
        {"a.kxw;b.kxw;", {"a.kxw", "b.kxw"}, "a.kxw;b.kxw;"},
        {"a.kxw;;b.kxw", {"a.kxw", "", "b.kxw"}, "a.kxw;;b.kxw;"},
        {"", {}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given);
        // The same dialog serves all cases, so a new list must replace the former entries: the
        // last case expects none although the one before left three.
        m_Dialog->SetWorkspaceList(c.given);
        // Setting the list keeps the text exactly as given; only OK rewrites it. For
        // "a.kxw;;b.kxw" the closing ";" thus appears after the click, not before.
        EXPECT_EQ(m_Dialog->m_WorkspaceList, c.given);
        EXPECT_EQ(Items(), c.items);
        Click(*m_Dialog->BtnOK);
        EXPECT_EQ(m_Dialog->GetReturnCode(), wxID_OK);
        EXPECT_EQ(m_Dialog->m_WorkspaceList, c.afterOk);
    }
}

// Walks one list through the three editing buttons with scripted paths, then checks the text that
// OK makes of it.
TEST_F(DefWorkspaceDlgTest, AddEditAndRemove)
{
    m_Dialog->SetWorkspaceList("a.kxw;b.kxw;");
    // Without a selection Edit and Remove do nothing, not even ask.
    m_Dialog->ListBox1->SetSelection(wxNOT_FOUND);
    // m_Titles stays empty, which shows that Edit gave up before asking for a file, not after a
    // cancelled prompt.
    Click(*m_Dialog->BtnEdit);
    Click(*m_Dialog->BtnRemove);
    EXPECT_TRUE(m_Titles.empty());
    EXPECT_EQ(Items(), (std::vector<wxString>{"a.kxw", "b.kxw"}));

    // One answer for each of the next three prompts: the first Add appends c.kxw, the second is
    // cancelled, and Edit puts d.kxw in place of a.kxw.
    m_Answers = {"/home/u/ws/c.kxw", "", "/home/u/ws/d.kxw"};
    Click(*m_Dialog->BtnAdd);
    Click(*m_Dialog->BtnAdd); // cancelled
    m_Dialog->ListBox1->SetSelection(0);
    Click(*m_Dialog->BtnEdit);
    EXPECT_EQ(m_Titles, (std::vector<wxString>{"Add Default Workspace", "Add Default Workspace",
                                               "Edit Default Workspace"}));
    // The edited entry keeps its place at the front and the added one goes to the end: d, b, c.
    // Removing index 1 then takes out b.
    EXPECT_EQ(Items(), (std::vector<wxString>{"/home/u/ws/d.kxw", "b.kxw", "/home/u/ws/c.kxw"}));
    m_Dialog->ListBox1->SetSelection(1);
    Click(*m_Dialog->BtnRemove);

    m_Dialog->Move(40, 40);
    m_Dialog->Show();
    PumpEvents(10);
    SaveScreenshot(m_Dialog, "default-workspace-dialog");
    m_Dialog->Hide();

    Click(*m_Dialog->BtnOK);
    // The cancelled Add left no trace, and the joined text follows the order of the list box.
    EXPECT_EQ(m_Dialog->m_WorkspaceList, "/home/u/ws/d.kxw;/home/u/ws/c.kxw;");
}
// Checks the command tables against the built window: each label must lead to a menu item and each
// panel command to a page creator, so that a misspelt entry is caught here and not when a user
// chooses it.
TEST_F(MainFormCommandsTest, EveryCommandNamesAnItemAndAPageCreatorThatExist)
{
    Probe* form = Open();
    for (const MainCommand& command : MainCommands())
    {
        // The trace names the table row in each failure message, as the checks in the loop are the
        // same for all rows.
        SCOPED_TRACE(std::string(command.handler));
        // Items without a fixed id are found by their label; the Font and
        // Shortcut tools are tools, not items.
        const bool item = command.toolId == 0 && command.source != "Font" && command.source != "Shortcut";
        const wxString source = wxString::FromUTF8(command.source.data(), command.source.size());
        EXPECT_TRUE(!item || form->Item(source)) << command.source;
        // For these two effects the target is the creator's name, so it has to match an entry of
        // the panel kinds.
        if (command.effect == CommandEffect::AddPanel || command.effect == CommandEffect::CountThenAddPanel)
        {
            // Kept in a local so that begin and end belong to one and the same object.
            const auto kinds = GetPanelKinds();
            EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(),
                                    [&](const PanelKindInfo& kind)
                                    { return kind.creator == command.target; }));
        }
    }
    for (const WorkspaceCommandRow& row : WorkspaceCommandRows())
    {
        const wxString label = wxString::FromUTF8(row.label.data(), row.label.size());
        // These three are tools of the main toolbar, so no menu item is expected for them.
        const bool tool = label == "Market" || label == "Stocks" || label == "Information";
        EXPECT_TRUE(tool || form->Item(label)) << row.label;
    }
    Close(form);
}

// Steps through the states that decide which commands are enabled: no page, a page without
// accounts, one account, then a second one of type "E".
TEST_F(MainFormCommandsTest, WorkspaceCommandsFollowThePagesAndTheAccounts)
{
    Probe* form = Open();
    // With each window available, the enabled states below follow from pages and accounts alone.
    ForceAvailable(*form);
    const auto enabled = [form](const char* label)
    {
        // Item returns null for an unknown label, so only labels that exist may be passed here.
        return form->Item(label)->IsEnabled();
    };
    const auto toolEnabled = [form](int id)
    {
        return form->m_MainToolBar->GetToolEnabled(id);
    };

    // Closing the last page: the GTC and trailing items keep their state.
    form->Item("GTC Order")->Enable(true);
    // The two items start in opposite states; if both had the same one, resetting them both would
    // look like leaving them alone.
    form->Item("Trailing Order")->Enable(false);
    form->DisableWorkspaceCommands();
    EXPECT_FALSE(toolEnabled(MainFrameUI::MarketToolId));
    EXPECT_FALSE(toolEnabled(MainFrameUI::InformationToolId));
    EXPECT_FALSE(enabled("&Portfolio"));
    EXPECT_FALSE(enabled("Reksadana"));
    EXPECT_FALSE(enabled("ETF Order Buy")) << "no account yet";
    EXPECT_TRUE(enabled("GTC Order"));
    EXPECT_FALSE(enabled("Trailing Order"));
    EXPECT_TRUE(enabled("Change Password"));
    EXPECT_TRUE(enabled("My Devices")) << "not in the table";

    // A page without trading accounts: the tools, not the account items.
    form->EnableWorkspaceCommands();
    // The page alone brings the tools back. The GTC item, kept enabled so far, is now switched off
    // by the accounts rule.
    EXPECT_TRUE(toolEnabled(MainFrameUI::MarketToolId));
    EXPECT_TRUE(toolEnabled(MainFrameUI::StocksToolId));
    EXPECT_FALSE(enabled("&Portfolio"));
    EXPECT_FALSE(enabled("GTC Order"));
    EXPECT_TRUE(enabled("Change Password"));

    // One account of type "R" enables the single-account items; the combined portfolio needs a
    // second one, and the ETF items one of type "E".
    AddAccount("A1");
    form->EnableWorkspaceCommands();
    EXPECT_TRUE(enabled("&Portfolio"));
    EXPECT_TRUE(enabled("Profit && Loss"));
    EXPECT_TRUE(enabled("Trailing Order"));
    EXPECT_TRUE(enabled("Reksadana"));
    EXPECT_FALSE(enabled("Co&mbined Portfolio"));
    EXPECT_FALSE(enabled("ETF Order Sell")) << "no ETF account";
    EXPECT_FALSE(enabled("ETF Order List"));

    // The second account meets two conditions at once: there are now two accounts, and one of them
    // is of type "E".
    AddAccount("E2", "E");
    form->EnableWorkspaceCommands();
    EXPECT_TRUE(enabled("Co&mbined Portfolio"));
    EXPECT_TRUE(enabled("ETF Order Buy"));
    EXPECT_TRUE(enabled("ETF Order Sell"));
    EXPECT_TRUE(enabled("ETF Order List"));
    // Without a page the ETF list goes, as it opens on one, while the ETF sell order stays.
    form->DisableWorkspaceCommands();
    EXPECT_TRUE(enabled("ETF Order Sell")) << "a window of its own, on no page";
    EXPECT_FALSE(enabled("ETF Order List"));
    Close(form);
}
// One long run through the life of a page. The steps build on each other: b.kxw written near the
// start is the file opened later, and the page counter at the end sums up all that went before.
TEST_F(MainFormCommandsTest, WorkspacePagesOpenSaveAndClose)
{
    Probe* form = Open();
    wxAuiNotebook& notebook = *form->m_Notebook;
    const auto marketEnabled = [form]
    {
        return form->m_MainToolBar->GetToolEnabled(MainFrameUI::MarketToolId);
    };
    // What the file dialogs answer: the path to give, or cancel when empty.
    wxString answer;
    // Title and direction of each prompt: true when saving, false when loading. Its size also
    // shows when no prompt came up.
    std::vector<std::pair<wxString, bool>> asked;
    // Refers to the locals above, so changing `answer` between commands changes what the next
    // prompt gives.
    form->SetWorkspaceFilePrompt(
        [&](const wxString& title, bool save, wxString& path)
        {
            asked.emplace_back(title, save);
            path = answer;
            return !answer.empty();
        });

    // No default list: no page, and nothing that needs one can be chosen.
    form->OpenDefaultWorkspaces();
    // An empty default list must also leave the page tools disabled, which is the state the next
    // command has to change.
    EXPECT_EQ(notebook.GetPageCount(), 0u);
    EXPECT_FALSE(marketEnabled());
    EXPECT_FALSE(form->m_MainToolBar->GetToolEnabled(MainFrameUI::InformationToolId));

    Choose(*form, form->m_NewWorkspaceItem->GetId());
    ASSERT_EQ(notebook.GetPageCount(), 1u);
    EXPECT_EQ(notebook.GetPageText(0), "Workspace 1");
    EXPECT_TRUE(marketEnabled());
    EXPECT_TRUE(form->Item("Change Password")->IsEnabled());

    // Save without a file asks for one, kept relative to the working directory.
    answer = wxString::FromUTF8((m_Dir.Path() / "b.kxw").string());
    // The new page has no file yet, so Save behaves like Save As here. The full path that the
    // prompt gives is stored as plain "b.kxw", and the tab takes over that name.
    Choose(*form, form->m_SaveWorkspaceItem->GetId());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(wxString("Save Workspace"), true));
    EXPECT_TRUE(std::filesystem::exists(m_Dir.Path() / "b.kxw"));
    EXPECT_EQ(form->GetCurrentWorkspacePage()->GetLayoutPath(), "b.kxw");
    EXPECT_EQ(notebook.GetPageText(0), "b.kxw");
    // Saved again to the same file without asking.
    Choose(*form, form->m_SaveWorkspaceItem->GetId());
    // Still one prompt in all: the page now knows its file.
    EXPECT_EQ(asked.size(), 1u);

    // A file outside the working directory is reached through "../".
    const std::filesystem::path outside =
        m_Dir.Path().parent_path() / (m_Dir.Path().filename().string() + "-outside.kxw");
    // The file is a sibling of the working directory, named after it so that parallel runs do not
    // collide. One step up reaches it, so the stored path is "../" and the file name.
    answer = wxString::FromUTF8(outside.string());
    Choose(*form, form->m_SaveWorkspaceAsItem->GetId());
    EXPECT_EQ(form->GetCurrentWorkspacePage()->GetLayoutPath(),
              wxString::FromUTF8("../" + outside.filename().string()));
    EXPECT_TRUE(std::filesystem::exists(outside));
    // It lies outside the test's own folder, so the test removes it itself.
    std::filesystem::remove(outside);

    // Closing the last tab.
    notebook.DeletePage(0);
    // DeletePage does not send the closed event that a click on the tab's close button brings, so
    // it is sent by hand; the window's handler then sees the notebook without pages.
    wxAuiNotebookEvent closed(wxEVT_AUINOTEBOOK_PAGE_CLOSED, notebook.GetId());
    closed.SetEventObject(&notebook);
    notebook.GetEventHandler()->ProcessEvent(closed);
    EXPECT_FALSE(marketEnabled());

    // Open, cancelled: no page, but the commands come back all the same.
    answer.clear();
    Choose(*form, form->m_OpenWorkspaceItem->GetId());
    // Pages are opened through the event loop. The notebook may be looked at only after
    // IsOpeningPages has turned false.
    ASSERT_TRUE(PumpUntil([&] { return !form->IsOpeningPages(); }));
    EXPECT_EQ(asked.back(), std::make_pair(wxString("Load Workspace"), false));
    EXPECT_EQ(notebook.GetPageCount(), 0u);
    EXPECT_TRUE(marketEnabled());
    // A file that cannot be read is no page, and no message.
    answer = wxString::FromUTF8((m_Dir.Path() / "missing.kxw").string());
    Choose(*form, form->m_OpenWorkspaceItem->GetId());
    ASSERT_TRUE(PumpUntil([&] { return !form->IsOpeningPages(); }));
    // Checked after the wait, so a page that arrived late would be noticed.
    EXPECT_EQ(notebook.GetPageCount(), 0u);
    answer = wxString::FromUTF8((m_Dir.Path() / "b.kxw").string());
    Choose(*form, form->m_OpenWorkspaceItem->GetId());
    ASSERT_TRUE(PumpUntil([&] { return !form->IsOpeningPages(); }));
    // The same command with a readable file adds the page, so the two attempts before it left
    // nothing behind that blocks opening.
    ASSERT_EQ(notebook.GetPageCount(), 1u);
    EXPECT_EQ(notebook.GetPageText(0), "b.kxw");

    // The login's list: missing files are skipped, the last page opened is selected.
    form->DisableWorkspaceCommands();
    // No a.kxw was ever written here, so just b.kxw can open: the count goes from 1 to 2, with the
    // same file now in two tabs.
    m_Host.m_Config.Update([](AppConfig::Values& values) { values.m_DefaultWorkspace = "a.kxw;b.kxw;"; });
    form->OpenDefaultWorkspaces();
    ASSERT_TRUE(PumpUntil([&] { return !form->IsOpeningPages(); }));
    ASSERT_EQ(notebook.GetPageCount(), 2u);
    EXPECT_EQ(notebook.GetPageText(1), "b.kxw");
    // The later of the two tabs is selected, and the current page follows that selection.
    EXPECT_EQ(notebook.GetSelection(), 1);
    EXPECT_EQ(form->GetCurrentWorkspacePage()->GetLayoutPath(), "b.kxw");
    EXPECT_TRUE(marketEnabled());

    // Pages from files count too: the next new page is the fourth number.
    Choose(*form, form->m_NewWorkspaceItem->GetId());
    // Pages so far: the first new one, b.kxw from Open and b.kxw from the list, so this is number
    // 4. The cancelled prompt and the missing file took no number, and closing the first page gave
    // none back.
    EXPECT_EQ(notebook.GetPageText(2), "Workspace 4");
    Close(form);
}

// Opens a truncated file next to a healthy page. The user must learn the file, the line and the
// outcome, and the healthy page must stay as it was.
TEST_F(MainFormCommandsTest, ADamagedPageFileSaysWhatCouldNotBeReadAndLeavesNoEmptyTab)
{
    Probe* form = Open();
    wxAuiNotebook& notebook = *form->m_Notebook;
    wxString answer;
    // Gives the current `answer` to each prompt, whatever its title, so that saving and loading
    // use the same script.
    form->SetWorkspaceFilePrompt(
        [&](const wxString&, bool, wxString& path)
        {
            path = answer;
            return true;
        });
    MessageBoxCapture prompts;
    Choose(*form, form->m_NewWorkspaceItem->GetId());
    ASSERT_EQ(notebook.GetPageCount(), 1u);
    // A page file cut short in its first record, as a full disk leaves one.
    std::ofstream(m_Dir.Path() / "damaged.kxw") << "{\"WindowType\":0,\"Name\":\"\",\"To\n\n";
    answer = wxString::FromUTF8((m_Dir.Path() / "damaged.kxw").string());
    // The second round shows that a failed load leaves nothing behind: the same file gives the
    // same message again, and the number of pages does not change.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        Choose(*form, form->m_OpenWorkspaceItem->GetId());
        ASSERT_TRUE(PumpUntil([&] { return !form->IsOpeningPages(); }));
        // Messages add up over both rounds, so round 0 expects 1 and round 1 expects 2: exactly
        // one for each attempt.
        ASSERT_EQ(prompts.Messages().size(), static_cast<size_t>(round + 1));
        const std::string said = prompts.Messages().back().text;
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for the beginning of the message.
        EXPECT_EQ(said.rfind("LoadWorkspace: 11\n", 0), 0u) << said;
        // Compared up to the opening bracket only; the detail behind it is left free to change.
        EXPECT_NE(said.find("damaged.kxw, line 1: not a window record ("), std::string::npos) << said;
        EXPECT_NE(said.find("No window was opened."), std::string::npos) << said;
        EXPECT_EQ(notebook.GetPageCount(), 1u) << "no empty tab named after the file";
        EXPECT_EQ(notebook.GetPageText(0), "Workspace 1");
    }
    Close(form);
}

// Covers Save As with and without an extension, a refused overwrite, a folder that does not exist,
// and a Save whose file has become unwritable. After each failure the page must keep its former
// file and name.
TEST_F(MainFormCommandsTest, SaveAsAddsTheExtensionAndAFailedSaveSaysWhyAndChangesNothing)
{
    Probe* form = Open();
    wxAuiNotebook& notebook = *form->m_Notebook;
    wxString answer;
    int asked = 0;
    // Each prompt is accepted and counted; the count matters in the last step, where a failed Save
    // has to ask once more.
    form->SetWorkspaceFilePrompt(
        [&](const wxString&, bool, wxString& path)
        {
            ++asked;
            path = answer;
            return true;
        });
    MessageBoxCapture prompts;
    // Gives the full path in the test's folder, as a file dialog would; layoutPath below gives the
    // shorter one that the page keeps.
    const auto in = [this](const std::string& name)
    {
        return wxString::FromUTF8((m_Dir.Path() / name).string());
    };
    const auto layoutPath = [form]
    {
        return form->GetCurrentWorkspacePage()->GetLayoutPath();
    };
    Choose(*form, form->m_NewWorkspaceItem->GetId());

    // A name typed without the extension gets it, so that Open and the
    // default workspaces' list show the file; another extension stays.
    for (const auto& [typed, written] :
         {std::pair{"mine", "mine.kxw"}, std::pair{"mine.layout", "mine.layout"}})
    {
        // "mine" is written as mine.kxw and "mine.layout" under its own name. The second pass
        // leaves the page on mine.layout, the state that the failures below are measured against.
        answer = in(typed);
        Choose(*form, form->m_SaveWorkspaceAsItem->GetId());
        EXPECT_TRUE(std::filesystem::exists(m_Dir.Path() / written)) << typed;
        EXPECT_EQ(layoutPath(), written);
        EXPECT_EQ(notebook.GetPageText(0), written);
    }
    // The typed name must not also appear as a file of its own beside mine.kxw.
    EXPECT_FALSE(std::filesystem::exists(m_Dir.Path() / "mine"));
    EXPECT_TRUE(prompts.Messages().empty());

    // The same name again: the dialog asked about "mine", not about the file
    // it becomes, so that is asked here; No leaves everything as it was.
    prompts.QueueAnswer(wxNO);
    // Typed without the extension again, it stands for mine.kxw, which the first pass of the loop
    // has written.
    answer = in("mine");
    Choose(*form, form->m_SaveWorkspaceAsItem->GetId());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].text.find("mine.kxw already exists."), std::string::npos);
    EXPECT_EQ(layoutPath(), "mine.layout");

    // A folder the file cannot be written in: the user is told what and why,
    // and the page keeps its file and its name.
    answer = in("missing/other.kxw");
    Choose(*form, form->m_SaveWorkspaceAsItem->GetId());
    // The messages add up over the test, so the refused overwrite is number 0 and this failure
    // number 1.
    ASSERT_EQ(prompts.Messages().size(), 2u);
    // The message names the full path that was tried and ends with the system's own words for the
    // error.
    EXPECT_EQ(prompts.Messages()[1].text,
              "Save failed!\n\n" + in("missing/other.kxw").utf8_string() + ": No such file or directory");
    EXPECT_EQ(layoutPath(), "mine.layout");
    EXPECT_EQ(notebook.GetPageText(0), "mine.layout");

    // Save to a file that can no longer be written says why, then asks for another.
    std::filesystem::remove(m_Dir.Path() / "mine.layout");
    // A directory in the file's place makes writing fail whatever the user's rights, unlike
    // permission bits, which root ignores. The folder inside keeps it from being empty, so it
    // cannot be swapped for a file by a rename either.
    std::filesystem::create_directories(m_Dir.Path() / "mine.layout" / "taken");
    // Earlier Save As commands have prompted too; from here on only the prompt after the failed
    // Save counts.
    asked = 0;
    answer = in("again.kxw");
    Choose(*form, form->m_SaveWorkspaceItem->GetId());
    ASSERT_EQ(prompts.Messages().size(), 3u);
    EXPECT_EQ(prompts.Messages()[2].text,
              "Save failed!\n\n" + in("mine.layout").utf8_string() + ": Is a directory");
    // Exactly one prompt followed the message. Its answer was written and became the page's file,
    // so the user's layout was not lost.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(layoutPath(), "again.kxw");
    EXPECT_TRUE(std::filesystem::exists(m_Dir.Path() / "again.kxw"));
    Close(form);
}

/// The first window of class T among `window`'s descendants.
template <class T>
T* FindPanel(wxWindow* window)
{
    // Goes down depth first and tests a child before its own descendants. The starting window is
    // not tested, and null means that none was found.
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (T* found = FindPanel<T>(child))
            return found;
    }
    return nullptr;
}

// Follows two trade panels through save, close and reopen. It watches two things: the stock and
// board kept by the file, and the number of users of the running trade table.
TEST_F(MainFormCommandsTest, RunningTradeAndDetailsComeBackWithTheirWorkspace)
{
    Probe* form = Open();
    wxAuiNotebook& notebook = *form->m_Notebook;
    // The count must be 1 while a running trade panel is open and 0 without one, so a panel that
    // forgets to release the table, or takes it twice, shows up here.
    TopicTable& feed = m_Host.m_Engine.GetMarket().GetRunningTradeTable();
    form->SetWorkspaceFilePrompt(
        [&](const wxString&, bool, wxString& path)
        {
            path = wxString::FromUTF8((m_Dir.Path() / "trades.kxw").string());
            return true;
        });
    Choose(*form, form->m_NewWorkspaceItem->GetId());
    // Chosen through the menu item, so the command and not the test takes hold of the table.
    Choose(*form, form->Item("&RunningTrade")->GetId());
    RunningTrade* panel = FindPanel<RunningTrade>(form->GetCurrentWorkspacePage());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(feed.RefCount, 1) << "taken before the panel was built, and held by it";
    EXPECT_FALSE(panel->m_Selector->IsShown()) << "no syariah account";
    Choose(*form, form->Item("&Details")->GetId());
    TransactionDetails* details = FindPanel<TransactionDetails>(form->GetCurrentWorkspacePage());
    ASSERT_NE(details, nullptr);
    // Values set after opening, so finding them in the reopened panel shows that they came from
    // the file.
    details->SetStockBoard("BBCA", "NG");
    // The page has no file yet, so this asks and writes trades.kxw, which the same prompt hands to
    // Open further down.
    Choose(*form, form->m_SaveWorkspaceItem->GetId());

    notebook.DeletePage(0);
    // Lets pending window deletions finish before the count is read.
    PumpEvents();
    EXPECT_EQ(feed.RefCount, 0);

    Choose(*form, form->m_OpenWorkspaceItem->GetId());
    ASSERT_TRUE(PumpUntil([&] { return !form->IsOpeningPages(); }));
    ASSERT_EQ(notebook.GetPageCount(), 1u);
    EXPECT_NE(FindPanel<RunningTrade>(form->GetCurrentWorkspacePage()), nullptr);
    // Opening from a file takes the table once, as the menu command did.
    EXPECT_EQ(feed.RefCount, 1);
    details = FindPanel<TransactionDetails>(form->GetCurrentWorkspacePage());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetCode(), "BBCA");
    EXPECT_EQ(details->GetBoard(), "NG");
    Close(form);
    // Closing the whole window must release the table just as closing the page does.
    EXPECT_EQ(feed.RefCount, 0);
}

// The same round trip for the two order lists, which depend on an account: "A1" has to be in the
// table before they are added for it.
TEST_F(MainFormCommandsTest, TheGtcAndTrailingOrderListsComeBackWithTheirWorkspace)
{
    AddAccount("A1");
    Probe* form = Open();
    // The PIN prompts are cancelled: nothing is fetched.
    MessageBoxCapture prompts;
    wxAuiNotebook& notebook = *form->m_Notebook;
    form->SetWorkspaceFilePrompt(
        [&](const wxString&, bool, wxString& path)
        {
            path = wxString::FromUTF8((m_Dir.Path() / "held.kxw").string());
            return true;
        });
    Choose(*form, form->m_NewWorkspaceItem->GetId());
    IFMWorkspacePanel* page = form->GetCurrentWorkspacePage();
    // Added directly on the page, so the menu command and its PIN step play no part here.
    page->AddGTCOrderList("A1");
    page->AddTrailingOrderList("A1");
    ASSERT_NE(FindPanel<GTCOrderList>(page), nullptr);
    ASSERT_NE(FindPanel<TrailingOrderList>(page), nullptr);
    Choose(*form, form->m_SaveWorkspaceItem->GetId());
    // With the page gone, panels found after Open can only come from the file.
    notebook.DeletePage(0);
    PumpEvents();

    Choose(*form, form->m_OpenWorkspaceItem->GetId());
    ASSERT_TRUE(PumpUntil([&] { return !form->IsOpeningPages(); }));
    ASSERT_EQ(notebook.GetPageCount(), 1u);
    EXPECT_NE(FindPanel<GTCOrderList>(form->GetCurrentWorkspacePage()), nullptr);
    EXPECT_NE(FindPanel<TrailingOrderList>(form->GetCurrentWorkspacePage()), nullptr);
    Close(form);
}

/// The kind a page creator opens.
PanelKind KindOf(std::string_view creator)
{
    // Needs an exact match of the creator's name. An unknown one records a failure and still
    // returns a value, so the caller's comparison fails as well instead of the run breaking off.
    for (const PanelKindInfo& info : GetPanelKinds())
        if (info.creator == creator)
            return info.kind;
    ADD_FAILURE() << creator;
    return PanelKind::InvalidMenu;
}

TEST_F(MainFormCommandsTest, EveryCommandDoesWhatTheTableSays)
{
    AddAccount("A1");
    Probe* form = Open();
    MessageBoxCapture prompts;
    // Everything the table names exists: recording panels, charts and dialogs.
    std::vector<PanelKind> created;
    ForceAvailable(*form, &created);
    std::vector<std::string> dialogs;
    form->SetDialogOpener("TaxReportRequestDlg", [&dialogs](wxWindow&) { dialogs.push_back("tax report"); });

    // Without a page nothing is added, and the quick charts count no page.
    for (const MainCommand& command : MainCommands())
        if (command.effect == CommandEffect::AddPanel || command.effect == CommandEffect::CountThenAddPanel)
            Choose(*form, form->IdOf(command));
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(prompts.Messages().empty());
    Choose(*form, form->m_NewWorkspaceItem->GetId());
    // The number shows that the CountThenAddPanel commands sent before had no effect on the
    // counter; otherwise the first page would bear a higher one.
    EXPECT_EQ(form->m_Notebook->GetPageText(0), "Workspace 1");

    for (const MainCommand& command : MainCommands())
    {
        SCOPED_TRACE(std::string(command.handler));
        // Both records are emptied for each row, so a comparison sees this command's effect alone.
        created.clear();
        form->m_Dispatched.clear();
        switch (command.effect)
        {
        case CommandEffect::AddPanel:
        case CommandEffect::CountThenAddPanel:
            Choose(*form, form->IdOf(command));
            // Comparing the whole vector covers the kind and the number: a command that opened its
            // panel twice would fail.
            EXPECT_EQ(created, std::vector<PanelKind>{KindOf(command.target)});
            break;
        case CommandEffect::Pin:
            Choose(*form, form->IdOf(command));
            // One trading account: what needs two does nothing.
            EXPECT_EQ(form->m_Dispatched,
                      command.minAccounts <= 1 ? std::vector<int>{command.pinCode} : std::vector<int>{});
            // The PIN commands are only handed on, so no panel may have been created at this
            // point.
            EXPECT_TRUE(created.empty());
            break;
        case CommandEffect::SingleChart:
        {
            // Chosen twice: the first time creates the window, the second only says that it exists
            // and leaves the same frame in place.
            Choose(*form, form->IdOf(command));
            wxFrame* chart = form->GetChartWindow(command.target);
            ASSERT_NE(chart, nullptr);
            Choose(*form, form->IdOf(command));
            ASSERT_FALSE(prompts.Messages().empty());
            // ChartFrame2 has a wording of its own; the other chart windows share one message.
            EXPECT_EQ(prompts.Messages().back().text,
                      command.target == "ChartFrame2" ? "New Technical Chart (Beta) Window already existed!"
                                                      : "Chart Window already existed!");
            EXPECT_EQ(form->GetChartWindow(command.target), chart);
            // After the pump the main window must have forgotten the frame, or GetChartWindow
            // would return a dangling pointer. It also clears the way for a later row that uses
            // the same chart.
            chart->Destroy();
            PumpEvents();
            EXPECT_EQ(form->GetChartWindow(command.target), nullptr);
            break;
        }
        // The remaining effects, such as PopupMenu and Own, are not chosen here; the tax report
        // dialog follows the loop on its own.
        default:
            break;
        }
    }
    Choose(*form, form->Item("Tax Report")->GetId());
    EXPECT_EQ(dialogs, std::vector<std::string>{"tax report"});
    Close(form);
}

// Uses the window as it is built, without ForceAvailable. Each command must be available exactly
// when its window exists, and one that is not must be disabled and do nothing even when it is
// sent.
TEST_F(MainFormCommandsTest, CommandsWhoseWindowIsMissingAreDisabledAndInert)
{
    AddAccount("A1");
    Probe* form = Open();
    MessageBoxCapture prompts;
    Choose(*form, form->m_NewWorkspaceItem->GetId());
    IFMWorkspacePanel* page = form->GetCurrentWorkspacePage();
    ASSERT_NE(page, nullptr);
    // Taken before any command runs, so that a panel added by an unavailable one would show as a
    // changed number of children.
    const size_t before = page->GetChildren().size();

    for (const MainCommand& command : MainCommands())
    {
        SCOPED_TRACE(std::string(command.handler));
        const bool available = form->IsCommandAvailable(command);
        // The page creators whose panels exist.
        static const std::set<std::string_view> kPanels = {
            "AddAdvertisement",    "AddCompleteBook",   "AddCurrencies",
            "AddIndexQuotes",      "AddMyDevices",      "AddNews",
            "AddOrderBook",        "AddOrderQueue",     "AddOrderTracking",
            "AddPersonalQuote",    "AddPriceHistory",   "AddRegionalIndex",
            "AddResearch",         "AddRunningTrade",   "AddStockQuote",
            "AddStockSummary",     "AddTradeBook",      "AddTransactionDetails",
            "AddFinancialReport",  "AddFinanceCompare", "AddAccDist",
            "AddBrokerActivities", "AddBrokerDetails",  "AddBrokerQuotes",
            "AddCompanyProfile",   "AddCorpAction",     "AddQuickChart",
            "AddQuickChartTV"};
        // The account windows that exist, by their PIN command code.
        static const std::set<int> kPinPanels = {1,  2,  3,  4,  5,  6,  8,  9,  14, 15, 16, 18, 20,
                                                 21, 22, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
        // The expected answer comes from the two lists above, apart from the window's own
        // registrations. The popup, own, dialog and single chart effects are expected to be
        // available without a list.
        const bool built = kPanels.count(command.target) > 0 || command.effect == CommandEffect::PopupMenu ||
                           (command.effect == CommandEffect::Pin && kPinPanels.count(command.pinCode) > 0) ||
                           command.effect == CommandEffect::Own || command.effect == CommandEffect::Dialog ||
                           command.effect == CommandEffect::SingleChart;
        // An equality, so it works in both directions: a panel that has gone missing fails, and so
        // does a new one until it is entered in the lists.
        EXPECT_EQ(available, built);
        if (available)
            continue;
        const int id = form->IdOf(command);
        EXPECT_FALSE(form->IsChoosable(id)) << id;
        // Reached anyway (a shortcut does): nothing at all.
        Choose(*form, id);
    }
    // Checked once after the loop, for all unavailable commands together: no code handed on, no
    // message, no new child and no chart window.
    EXPECT_TRUE(form->m_Dispatched.empty());
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(page->GetChildren().size(), before);
    for (const char* chart : {"ChartFrame", "ChartFrame2", "ChartFrame3"})
        EXPECT_EQ(form->GetChartWindow(chart), nullptr);

    // My Devices opens on the page.
    Choose(*form, form->Item("My Devices")->GetId());
    // The counterpart of the check above: an available command does change the number of children,
    // so the count is a fit measure.
    EXPECT_GT(page->GetChildren().size(), before);
    PumpEvents();
    SaveScreenshot(form, "main-window-workspace");
    Close(form);
}

// Registering a window must enable its command at once and taking it away must disable it again,
// with no other call in between. One command stands for each way of registering: panels, a PIN
// action, a chart window and a dialog.
TEST_F(MainFormCommandsTest, AWindowRegisteredLaterBringsItsCommandToLifeByThatAlone)
{
    AddAccount("A1");
    Probe* form = Open();
    MessageBoxCapture prompts;
    Choose(*form, form->m_NewWorkspaceItem->GetId());
    std::vector<std::string> opened;
    // Makes a factory that notes `name` and returns a plain panel. The name is copied and `opened`
    // is referred to; the explicit return type makes the lambda yield a CustomPanel pointer rather
    // than one to the class it creates.
    const auto panel = [&opened](const char* name)
    {
        return [&opened, name](PanelContext& context) -> CustomPanel*
        {
            opened.push_back(name);
            return new BaseMenuPanel(context.parent, wxID_ANY);
        };
    };
    // The function registers the window for true and takes it away for false, which lets one loop
    // drive all the ways of registering.
    struct Case
    {
        const char* handler;
        std::function<void(bool)> registerIt;
    };
    const Case cases[] = {
        {"OnStockSummary",
         [&](bool on)
         {
             // An empty factory takes the registration back.
             form->GetWorkspaces().GetPanelFactories().Register(PanelKind::StockSummary,
                                                                on ? panel("summary") : PanelFactory());
         }},
        {"OnPortfolio",
         [&](bool on)
         {
             form->GetWorkspaces().GetPanelFactories().Register(PanelKind::Portfolio,
                                                                on ? panel("portfolio") : PanelFactory());
         }},
        {"OnBuyTool",
         [&](bool on)
         {
             // The lambda and the empty action have different types, so the first is wrapped to
             // give both branches of the conditional a common type.
             form->SetPinCommandAction(5, on ? MainForm::PinCommandAction([&opened](const std::string&)
                                                                          { opened.push_back("buy"); })
                                             : MainForm::PinCommandAction());
         }},
        {"OnCharts",
         [&](bool on)
         {
             // Returning null leaves no chart window behind; the entry in `opened` is enough to
             // show that the factory was called.
             form->SetChartWindowFactory("ChartFrame", on ? MainForm::ChartWindowFactory(
                                                                [&opened](wxWindow&) -> wxFrame*
                                                                {
                                                                    opened.push_back("chart");
                                                                    return nullptr;
                                                                })
                                                          : MainForm::ChartWindowFactory());
         }},
        {"OnTaxReport",
         [&](bool on)
         {
             form->SetDialogOpener(
                 "TaxReportRequestDlg",
                 on ? MainForm::DialogOpener([&opened](wxWindow&) { opened.push_back("tax"); })
                    : MainForm::DialogOpener());
         }},
    };
    // Each case goes off, on, run, off, on. Starting from off matters, because the real window may
    // already have registered something.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.handler);
        const MainCommand* command = FindMainCommand(c.handler);
        ASSERT_NE(command, nullptr);
        const int id = form->IdOf(*command);
        c.registerIt(false);
        EXPECT_FALSE(form->IsChoosable(id));
        c.registerIt(true);
        EXPECT_TRUE(form->IsChoosable(id));
        opened.clear();
        form->m_Dispatched.clear();
        Choose(*form, id);
        // PIN commands land in m_Dispatched, since Probe keeps them from going further, and the
        // others in `opened`. The sum has to be one, whichever way the command takes.
        EXPECT_EQ(opened.size() + form->m_Dispatched.size(), 1u) << "it runs";
        c.registerIt(false);
        EXPECT_FALSE(form->IsChoosable(id)) << "taken away again";
        c.registerIt(true);
    }

    // What the window's own logic disabled stays so: without a page no
    // portfolio, whatever has arrived; a page enables it again.
    form->m_Notebook->DeletePage(0);
    // From here the portfolio is disabled for lack of a page, not for lack of a window.
    form->DisableWorkspaceCommands();
    const int portfolio = form->IdOf(*FindMainCommand("OnPortfolio"));
    // Taken away and registered again: the arrival of a window must not lift the ban that the
    // missing page has set.
    form->GetWorkspaces().GetPanelFactories().Register(PanelKind::Portfolio, PanelFactory());
    form->GetWorkspaces().GetPanelFactories().Register(PanelKind::Portfolio, panel("portfolio"));
    EXPECT_FALSE(form->IsChoosable(portfolio));
    // Now both conditions hold, a registered window and a page, so the command can be chosen.
    Choose(*form, form->m_NewWorkspaceItem->GetId());
    EXPECT_TRUE(form->IsChoosable(portfolio));
    EXPECT_TRUE(prompts.Messages().empty());
    Close(form);
}

// No account is added here. The action for code 5 makes the buy command available, but the tool
// must still wait for a trading account; the limit order from its menu is not bound by that.
TEST_F(MainFormCommandsTest, ABuyToolWithoutTradingAccountsStaysDisabledWhenItsDialogArrives)
{
    Probe* form = Open();
    form->SetPinCommandAction(5, [](const std::string&) {});
    EXPECT_FALSE(form->IsChoosable(MainFrameUI::BuyToolId));
    EXPECT_TRUE(form->IsChoosable(MainFrameUI::BuyLimitMarketId)) << "its menu is not the accounts' rule";
    Close(form);
}

/// Every window of class T among `window`'s descendants.
template <class T>
std::vector<T*> FindWindows(wxWindow* window)
{
    // Collects in depth-first order, each match before the matches below it. The starting window
    // is not included, and nested windows of the same class are all found.
    std::vector<T*> found;
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* match = dynamic_cast<T*>(child))
            found.push_back(match);
        // The results of the recursion are copied in after the child itself, which keeps that
        // order.
        for (T* below : FindWindows<T>(child))
            found.push_back(below);
    }
    return found;
}

// Opens three market boards as tabs, checks that focus events do not pull a hidden tab forward,
// then saves and reopens the page to see that the chosen region and base currency return.
TEST_F(MainFormCommandsTest, TheMarketBoardsOpenFromTheirMenuItemsAndComeBackWithTheirPage)
{
    Probe* form = Open();
    Choose(*form, form->m_NewWorkspaceItem->GetId());
    IFMWorkspacePanel* page = form->GetCurrentWorkspacePage();
    ASSERT_NE(page, nullptr);
    // Each board opens as the shown tab of the panel it joins, as every window does.
    const auto shownTab = [page](const wxString& caption)
    {
        // A page can hold several notebooks, one inside another. The caption has to belong to a
        // selected tab, and that tab has to be visible on screen, as a selected tab inside a
        // hidden one is not.
        for (wxAuiNotebook* tabs : FindWindows<wxAuiNotebook>(page))
        {
            const int selection = tabs->GetSelection();
            // An empty notebook has the selection -1, which must not be turned into an index.
            if (selection >= 0 && tabs->GetPageText(static_cast<size_t>(selection)) == caption)
                return tabs->GetPage(static_cast<size_t>(selection))->IsShownOnScreen();
        }
        return false;
    };
    for (const auto& [label, caption] :
         {std::pair{"&Index Quotes", "Index Quotes"}, std::pair{"&Regional Index", "Regional Index"},
          std::pair{"&Currencies", "Currencies"}})
    {
        wxMenuItem* item = form->Item(label);
        ASSERT_NE(item, nullptr) << label;
        EXPECT_TRUE(form->IsChoosable(item->GetId())) << label;
        Choose(*form, item->GetId());
        PumpEvents();
        // Each new board must come to the front, so at the end of the loop Currencies is shown and
        // the two before it are hidden.
        EXPECT_TRUE(shownTab(caption)) << label;
    }
    // GTK gives the focus back to the window that had it whenever the main
    // window gets the keyboard again (the menu closed): a window in a tab
    // now hidden does not bring its tab back to the front.
    IndexQuote* hidden = FindPanel<IndexQuote>(page);
    ASSERT_NE(hidden, nullptr);
    // The precondition for the focus check: Index Quotes was opened first and is now behind the
    // others.
    ASSERT_FALSE(hidden->IsShownOnScreen());
    // Tries the panel itself and the last window found below it, since focus usually rests on an
    // inner control. The list must not be empty for back() to be valid, so the panel needs at
    // least one child.
    for (wxWindow* window : {static_cast<wxWindow*>(hidden), FindWindows<wxWindow>(hidden).back()})
    {
        // This event travels up through the parents, so the notebooks around the window receive it
        // as they would on a real change of focus.
        wxChildFocusEvent focus(window);
        window->GetEventHandler()->ProcessEvent(focus);
        PumpEvents();
        EXPECT_TRUE(shownTab("Currencies"));
    }
    EXPECT_NE(FindPanel<IndexQuote>(page), nullptr);
    RegIndexQuote* regional = FindPanel<RegIndexQuote>(page);
    Currencies* rates = FindPanel<Currencies>(page);
    ASSERT_NE(regional, nullptr);
    ASSERT_NE(rates, nullptr);
    // Set by hand so that the reopened boards can be told from boards that merely start with their
    // defaults.
    regional->SetParam("Asia");
    rates->SetParam("USD");

    // Saved and opened again as a page of its own: the region and the base come back.
    const wxString file = wxString::FromUTF8((m_Dir.Path() / "boards.kxw").string());
    form->SetWorkspaceFilePrompt(
        [&](const wxString&, bool, wxString& path)
        {
            path = file;
            return true;
        });
    // The page has no file yet, so Save asks and gets the same path as the Open that follows; the
    // original page stays open beside the new one.
    Choose(*form, form->m_SaveWorkspaceItem->GetId());
    Choose(*form, form->m_OpenWorkspaceItem->GetId());
    ASSERT_TRUE(PumpUntil([&] { return !form->IsOpeningPages(); }));
    IFMWorkspacePanel* reopened = form->GetCurrentWorkspacePage();
    // Without this the checks below could read the original page, where the test itself had set
    // the values.
    ASSERT_NE(reopened, page);
    PumpEvents();
    EXPECT_NE(FindPanel<IndexQuote>(reopened), nullptr);
    ASSERT_NE(FindPanel<RegIndexQuote>(reopened), nullptr);
    ASSERT_NE(FindPanel<Currencies>(reopened), nullptr);
    // Both boards are checked twice: for the value they work with and for the entry their choice
    // box shows, as restoring one does not imply the other.
    EXPECT_EQ(FindPanel<RegIndexQuote>(reopened)->GetTable().GetRegion(), "Asia");
    EXPECT_EQ(FindPanel<RegIndexQuote>(reopened)->m_RegionChoice->GetStringSelection(), "Asia");
    EXPECT_EQ(FindPanel<Currencies>(reopened)->GetParam(), "USD");
    EXPECT_EQ(FindPanel<Currencies>(reopened)->m_BaseChoice->GetStringSelection(), "USD");
    Close(form);
}

// Right-clicks each of the two tools and looks at it at the moment its menu would be open, and
// again afterwards: pressed during the menu, released after it.
TEST_F(MainFormCommandsTest, RightClickOnBuyOrSellPopsUpItsMenuUnderThePressedTool)
{
    AddAccount("A1");
    Probe* form = Open();
    wxAuiToolBar& toolbar = *form->m_BuySellToolBar;
    // Which menu came up, and whether its tool looked pressed at that moment.
    std::vector<std::pair<wxMenu*, bool>> shown;
    int pressedTool = 0;
    // Stands in for the real popup, which would wait for the user. It is called in the middle of
    // the right-click handling, the only time when the pressed state can be seen.
    const MenuPopup::ScopedHandler popups(
        [&](wxWindow& window, wxMenu& menu, const wxPoint&)
        {
            EXPECT_EQ(&window, form);
            // Either mark counts as pressed, the checked state or the sticky flag, so the test
            // does not depend on which one the window uses.
            shown.emplace_back(
                &menu, (toolbar.FindTool(pressedTool)->GetState() & wxAUI_BUTTON_STATE_CHECKED) != 0 ||
                           toolbar.FindTool(pressedTool)->IsSticky());
        });
    for (const int tool : {MainFrameUI::BuyToolId, MainFrameUI::SellToolId})
    {
        pressedTool = tool;
        // The tool's id travels in the event, so the window can tell Buy from Sell although both
        // come from one toolbar.
        wxAuiToolBarEvent click(wxEVT_AUITOOLBAR_RIGHT_CLICK, tool);
        click.SetEventObject(&toolbar);
        toolbar.GetEventHandler()->ProcessEvent(click);
        EXPECT_FALSE(toolbar.FindTool(tool)->IsSticky()) << "released after the menu";
    }
    // The order follows the loop, and the pairs tie each menu to its own tool; a swapped menu or a
    // second popup would fail.
    EXPECT_EQ(shown, (std::vector<std::pair<wxMenu*, bool>>{{form->m_BuyMenu.get(), true},
                                                            {form->m_SellMenu.get(), true}}));
    Close(form);
}

// Goes through the commands that are neither panels nor PIN codes: a setting, a web page, full
// screen, two dialogs, the reloading of the lists and the exit question.
TEST_F(MainFormCommandsTest, DisplayAndAccountItemsWithLogicOfTheirOwn)
{
    m_Host.m_Config.Update([](AppConfig::Values& values)
                           { values.m_DataUpdateUrl = "https://pengkinian.tickora.example/pengkinian"; });
    Probe* form = Open();
    MessageBoxCapture prompts;

    // Float Order Related Menu flips the setting and its check mark.
    const int floatId = form->m_FloatOrderItem->GetId();
    // Flipped twice, to check both directions and to leave the setting as it began; the item's
    // check mark must follow the stored value each time.
    Choose(*form, floatId);
    EXPECT_TRUE(m_Host.m_Config.Get().m_FloatOrderRelatedMenu);
    EXPECT_TRUE(form->m_FloatOrderItem->IsChecked());
    Choose(*form, floatId);
    EXPECT_FALSE(m_Host.m_Config.Get().m_FloatOrderRelatedMenu);
    EXPECT_FALSE(form->m_FloatOrderItem->IsChecked());

    // Pengkinian Data hands the configured page to the browser.
    std::vector<std::string> opened;
    {
        // Catches the address for the length of this block, so no browser starts; returning true
        // reports a successful launch.
        const WebLink::ScopedLauncher browser(
            [&opened](const std::string& url)
            {
                opened.push_back(url);
                return true;
            });
        Choose(*form, form->Item("Pengkinian Data")->GetId());
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://pengkinian.tickora.example/pengkinian"}));

    // Toggle Full Screen twice comes back.
    Choose(*form, MainFrameUI::ToggleFullScreenId);
    EXPECT_TRUE(form->IsFullScreen());
    Choose(*form, MainFrameUI::ToggleFullScreenId);
    EXPECT_FALSE(form->IsFullScreen());

    // Change Password and Change PIN open their dialogs over the window.
    std::vector<std::string> dialogs;
    prompts.OnDialog(
        [&](wxDialog& dialog)
        {
            EXPECT_EQ(dialog.GetParent(), form);
            // Two separate tests and no else: a dialog of neither kind leaves no entry, and the
            // comparison of the whole list then fails.
            if (dynamic_cast<PasswordDialog*>(&dialog))
                dialogs.push_back("password");
            if (dynamic_cast<PINDialog*>(&dialog))
                dialogs.push_back("pin");
            // Cancelled, so neither the password nor the PIN is changed at the broker.
            return wxID_CANCEL;
        });
    Choose(*form, form->Item("Change Password")->GetId());
    Choose(*form, form->Item("Change PIN")->GetId());
    EXPECT_EQ(dialogs, (std::vector<std::string>{"password", "pin"}));

    // Refresh List loads the three lists, in this order.
    Choose(*form, form->Item("Refresh &List")->GetId());
    std::vector<std::string> lists;
    // The simulated broker records other requests as well, so just the three list loads are picked
    // out, in the order in which they arrived.
    for (const SimRequest& request : m_Sim.Received())
        if (request.name == "stockInit" || request.name == "brokerInit" || request.name == "stockInitOneDay")
            lists.push_back(request.name);
    EXPECT_EQ(lists, (std::vector<std::string>{"stockInit", "brokerInit", "stockInitOneDay"}));

    // Exit asks; No keeps the window.
    prompts.QueueAnswer(wxNO);
    Choose(*form, form->Item("&Exit")->GetId());
    // `prompts` has been listening since the window opened, so a count of one also shows that none
    // of the commands before raised a message.
    ASSERT_EQ(prompts.Messages().size(), 1U);
    EXPECT_EQ(prompts.Messages()[0].text, "Are you sure?");
    // Still shown after the No, so the window is there for Close to end.
    EXPECT_TRUE(form->IsShown());
    Close(form);
}
} // namespace main_form_commands_test
