// The main window's keyboard shortcuts and the shortcut settings dialog.
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/KeyConfigDialog.h"
#include "app/KeyMonitorTextCtrl.h"
#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/servers/ServerSettings.h"
#include "panels/market/CompleteBook.h"
#include "panels/market/Currencies.h"
#include "panels/market/IndexQuote.h"
#include "panels/market/OrderBook.h"
#include "panels/market/RegIndexQuote.h"
#include "panels/market/RunningTrade.h"
#include "panels/market/StockQuote.h"
#include "panels/research/CompareFinance.h"
#include "panels/research/FinancialReport.h"
#include "settings/AppConfig.h"
#include "tables/DataTable.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/MainWindowInput.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MenuChoice.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomGrid.h"
#include "ui/InputPinDlg.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"
#include "workspace/IFMWorkspacePanel.h"

namespace shortcuts_test
{
using Host = PlainMainFormHost;

/// The window, counting what some of its commands' handlers got.
class Probe : public MainForm
{
public:
    using MainForm::MainForm;
    using MainForm::OnCharHook;
    using MainForm::OnShortcutKeys;
    using MainFrameUI::m_DisplayToolBar;
    using MainFrameUI::m_NewWorkspaceItem;
    using MainFrameUI::m_Notebook;
    using MainFrameUI::m_ShortcutTool;

    int m_RegionalIndex = 0;
    int m_Research = 0;

protected:
    void OnRegionalIndex(wxCommandEvent&) override { ++m_RegionalIndex; }
    void OnResearch(wxCommandEvent&) override { ++m_Research; }
};

class ShortcutsTest : public SimBrokerTest
{
protected:
    ShortcutsTest() { PrepareMainFormTest(m_Host.m_Engine, m_Sim, m_Dir.Path()); }

    Probe* Open()
    {
        auto* form = new Probe(m_Host, nullptr, wxID_ANY, wxPoint(40, 30), wxSize(800, 500));
        form->SetHeartbeatTimerRunning(false);
        form->Show();
        PumpEvents();
        return form;
    }

    static void Close(wxWindow* form)
    {
        form->Destroy();
        PumpEvents();
    }

    void AddAccount(const std::string& id)
    {
        DataTable& accounts = m_Host.m_Engine.GetAccounts().GetAccountTable();
        DataTable::ScopedLock lock(accounts);
        DataRow* row = accounts.BeginRow();
        row->SetString(AccountColumn::Id, id);
        row->SetString(AccountColumn::Type, "R");
        accounts.CommitRow();
    }

    /// A key press as the frame's char hook gets it from `focused`; true
    /// when the hook let the key go on.
    static bool Press(Probe& form, int keyCode, int modifiers, wxWindow* focused = nullptr)
    {
        wxKeyEvent hook(wxEVT_CHAR_HOOK);
        hook.m_keyCode = keyCode;
        hook.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        hook.m_altDown = (modifiers & wxMOD_ALT) != 0;
        hook.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        hook.SetEventObject(focused ? focused : &form);
        form.OnCharHook(hook);
        // The command runs once the key's handling is over.
        wxTheApp->ProcessPendingEvents();
        return hook.GetSkipped();
    }

    /// Sends a key press and its release to the key field.
    static void PressInField(KeyMonitorTextCtrl& field, int keyCode, int modifiers)
    {
        for (const wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP})
        {
            wxKeyEvent key(type);
            key.m_keyCode = keyCode;
            key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
            key.m_altDown = (modifiers & wxMOD_ALT) != 0;
            key.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
            key.SetEventObject(&field);
            field.GetEventHandler()->ProcessEvent(key);
        }
    }

    static void Click(wxButton& button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button.GetId());
        click.SetEventObject(&button);
        button.GetEventHandler()->ProcessEvent(click);
    }

    static void Choose(wxComboBox& combo, const wxString& item)
    {
        combo.SetSelection(combo.FindString(item));
        wxCommandEvent chosen(wxEVT_COMBOBOX, combo.GetId());
        chosen.SetEventObject(&combo);
        chosen.SetInt(combo.GetSelection());
        combo.GetEventHandler()->ProcessEvent(chosen);
    }

    static void Choose(wxListBox& list, const wxString& item)
    {
        list.SetSelection(list.FindString(item));
        wxCommandEvent chosen(wxEVT_LISTBOX, list.GetId());
        chosen.SetEventObject(&list);
        chosen.SetInt(list.GetSelection());
        list.GetEventHandler()->ProcessEvent(chosen);
    }

    static std::vector<std::string> Items(const wxControlWithItems& list)
    {
        std::vector<std::string> items;
        for (unsigned i = 0; i < list.GetCount(); ++i)
            items.push_back(list.GetString(i).utf8_string());
        return items;
    }

    /// PIN prompts the dispatcher showed (answered with cancel).
    int m_PinPrompts = 0;
    TempWorkDir m_Dir;
    Host m_Host;
};
TEST_F(ShortcutsTest, KeysRunTheirCommandsAndStillReachTheFocusedControl)
{
    MessageBoxCapture boxes;
    boxes.OnDialog(
        [this](wxDialog&)
        {
            ++m_PinPrompts;
            return wxID_CANCEL;
        });
    Probe* form = Open();
    // A fresh installation gets an empty shortcut file.
    EXPECT_TRUE(std::filesystem::exists("Keyconfig.conf"));
    EXPECT_EQ(ReadFileBytes("Keyconfig.conf"), "");

    auto* field = new wxTextCtrl(form, wxID_ANY);
    field->SetFocus();
    EXPECT_TRUE(Press(*form, 'I', wxMOD_CONTROL, field));
    EXPECT_EQ(form->m_RegionalIndex, 1);
    EXPECT_EQ(form->m_Research, 0);

    // Without accounts the PIN commands do nothing.
    EXPECT_TRUE(Press(*form, WXK_F2, 0, field));
    EXPECT_TRUE(Press(*form, 'H', wxMOD_CONTROL, field));
    EXPECT_EQ(m_PinPrompts, 0);

    // Commands without an action, keys without a binding, a modifier alone.
    EXPECT_TRUE(Press(*form, 'C', wxMOD_CONTROL, field));
    EXPECT_TRUE(Press(*form, 'Z', wxMOD_CONTROL, field));
    EXPECT_TRUE(Press(*form, WXK_CONTROL, wxMOD_CONTROL, field));
    EXPECT_EQ(form->m_RegionalIndex, 1);
    EXPECT_TRUE(boxes.Messages().empty());
    Close(form);

    // With an account, each PIN command with its window asks.
    AddAccount("RG001");
    form = Open();
    EXPECT_FALSE(form->IsPinCheckOut());
    // Buy has its order form: the dispatcher asks for the PIN.
    EXPECT_TRUE(Press(*form, WXK_F2, 0));
    EXPECT_EQ(m_PinPrompts, 1) << "the dispatcher asks for the PIN";
    // The cash withdrawal has its dialog, the combined portfolio its panel
    // (for two accounts).
    PumpUntil([&] { return !form->IsPinCheckOut(); });
    EXPECT_TRUE(Press(*form, 'H', wxMOD_CONTROL));
    EXPECT_EQ(m_PinPrompts, 2);
    PumpUntil([&] { return !form->IsPinCheckOut(); });
    EXPECT_TRUE(Press(*form, 'B', wxMOD_CONTROL));
    EXPECT_EQ(m_PinPrompts, 2) << "as its item, the combined portfolio wants two accounts";
    AddAccount("RG002");
    EXPECT_TRUE(Press(*form, 'B', wxMOD_CONTROL));
    EXPECT_EQ(m_PinPrompts, 3);
    Close(form);
}

/// A key's effect: a window of type Panel is on the page it was pressed on.
template <typename Panel>
std::function<bool(IFMWorkspacePanel&, size_t, int)> Opens()
{
    return [](IFMWorkspacePanel& page, size_t, int)
    {
        return !PanelsOf<Panel>(page).empty();
    };
}

// The customer works in a window of a page, makes a new page with Ctrl+N and
// goes on with the keys: each works on the new page at once, without a
// click on its tab first. Real key presses, through the display.
TEST_F(ShortcutsTest, EveryShortcutWorksOnANewPageTheMomentItIsShown)
{
    MessageBoxCapture boxes;
    boxes.OnDialog(
        [this](wxDialog&)
        {
            ++m_PinPrompts;
            return wxID_CANCEL;
        });
    AddAccount("RG001");
    Probe* form = Open();
    ASSERT_TRUE(ShowOnScreen(*form));
    wxAuiNotebook& pages = *form->m_Notebook;
    wxCommandEvent newPage(wxEVT_MENU, form->m_NewWorkspaceItem->GetId());
    form->GetEventHandler()->ProcessEvent(newPage);
    IFMWorkspacePanel& first = *form->GetCurrentWorkspacePage();
    first.AddRunningTrade("");
    first.AddCompleteBook("BBCA.RG");
    PumpEvents();
    ASSERT_EQ(PanelsOf<CompleteBook>(first).size(), 1u);
    CompleteBook& book = *PanelsOf<CompleteBook>(first).front();

    /// What the key did: `page` is the new page it was pressed on, after
    /// `pagesBefore` pages, `prompts` PIN prompts before it.
    using Done = std::function<bool(IFMWorkspacePanel & page, size_t pagesBefore, int prompts)>;
    struct Case
    {
        const char* name;
        int key;
        int modifiers;
        Done done;
    };
    const Done asksThePin = [this](IFMWorkspacePanel&, size_t, int prompts)
    {
        return m_PinPrompts == prompts + 1;
    };
    const std::vector<Case> cases = {
        {"F2", WXK_F2, 0, asksThePin},
        {"F10", WXK_F10, 0, asksThePin},
        {"Alt+1", '1', wxMOD_ALT, Opens<RunningTrade>()},
        {"Alt+2", '2', wxMOD_ALT, Opens<StockQuote>()},
        {"Alt+3", '3', wxMOD_ALT, Opens<IndexQuote>()},
        {"Ctrl+1", '1', wxMOD_CONTROL, Opens<CompleteBook>()},
        {"Ctrl+N", 'N', wxMOD_CONTROL,
         [&pages](IFMWorkspacePanel&, size_t before, int)
         {
             return pages.GetPageCount() == before + 2;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // At work in the book of the first page: its ladder has the keyboard.
        pages.SetSelection(0);
        PumpEvents();
        CustomerInput::Click(*book.GetOrderBook().m_grid->GetGrid());
        ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(&book); }));
        const size_t before = pages.GetPageCount();
        CustomerInput::Press('N', wxMOD_CONTROL);
        ASSERT_TRUE(PumpUntil([&] { return pages.GetPageCount() == before + 1; }));
        ASSERT_EQ(pages.GetSelection(), static_cast<int>(before));
        IFMWorkspacePanel& shown = *form->GetCurrentWorkspacePage();
        const int prompts = m_PinPrompts;
        CustomerInput::Press(c.key, c.modifiers);
        EXPECT_TRUE(PumpUntil([&] { return c.done(shown, before, prompts); }));
        PumpUntil([&] { return !form->IsPinCheckOut(); });
    }
    EXPECT_EQ(m_PinPrompts, 2);
    Close(form);
}

TEST_F(ShortcutsTest, TheSettingsDialogRebindsAKeyOnApply)
{
    MessageBoxCapture boxes;
    AddAccount("RG001");
    Probe* form = Open();
    // The order dialog is there, so Buy asks for the PIN.
    form->SetPinCommandAction(5, [](const std::string&) {});
    int prompts = 0;
    bool screenshot = false;
    bool apply = false;
    boxes.OnDialog(
        [&](wxDialog& shown)
        {
            auto* dialog = dynamic_cast<KeyConfigDialog*>(&shown);
            if (!dialog)
            {
                ++prompts;
                return static_cast<int>(wxID_CANCEL);
            }
            HotKeyPanel& panel = dialog->GetPanel();
            EXPECT_EQ(dialog->GetTitle(), "Shortcut Settings");
            EXPECT_EQ(panel.m_pKeyProfiles->GetValue(), "Default Profile");
            EXPECT_EQ(panel.m_CategoryChoice->GetValue(), "Display");
            EXPECT_EQ(Items(*panel.m_CommandList),
                      (std::vector<std::string>{"Copy to Clipboard", "Exit", "New Workspace",
                                                "Open Workspace", "Save", "Save As"}));
            EXPECT_EQ(panel.m_CommandList->GetSelection(), 0);
            EXPECT_EQ(Items(*panel.m_ShortcutList), std::vector<std::string>{"CTRL+C"});
            const wxSize minimum = dialog->GetMinSize();
            EXPECT_EQ(dialog->GetSize(), wxSize(minimum.x * 13 / 10, minimum.y * 11 / 10));
            if (!screenshot)
            {
                dialog->Show();
                PumpEvents();
                SaveScreenshot(dialog, "shortcut-settings");
                screenshot = true;
            }

            Choose(*panel.m_CategoryChoice, "Market");
            Choose(*panel.m_CommandList, "Buy");
            EXPECT_EQ(Items(*panel.m_ShortcutList), std::vector<std::string>{"F2"});
            PressInField(*panel.m_KeyField, 'B', wxMOD_CONTROL);
            EXPECT_EQ(panel.m_KeyField->GetValue(), "Ctrl+B");
            Click(*panel.m_AddReplaceButton);
            EXPECT_EQ(Items(*panel.m_ShortcutList), std::vector<std::string>{"Ctrl+B"});
            // Another command and back: the main window's text again.
            Choose(*panel.m_CommandList, "Sell");
            Choose(*panel.m_CommandList, "Buy");
            EXPECT_EQ(Items(*panel.m_ShortcutList), std::vector<std::string>{"F2"});
            Click(apply ? *panel.m_ApplyButton : *panel.m_CancelButton);
            return dialog->GetReturnCode();
        });

    // Cancel drops the copy.
    wxCommandEvent menu;
    form->OnShortcutKeys(menu);
    EXPECT_EQ(ReadFileBytes("Keyconfig.conf"), "");
    EXPECT_TRUE(Press(*form, WXK_F2, 0));
    EXPECT_EQ(prompts, 1) << "F2 still buys";

    // Apply writes it into the window and the file.
    apply = true;
    form->OnShortcutKeys(menu);
    EXPECT_NE(ReadFileBytes("Keyconfig.conf").find("\r\nBuy=CTRL+B\r\n"), std::string::npos);
    EXPECT_EQ(form->GetShortcuts().GetCategories().at("Market").at("Buy"), "CTRL+B");
    EXPECT_TRUE(Press(*form, WXK_F2, 0));
    EXPECT_EQ(prompts, 1) << "F2 is free now";
    EXPECT_TRUE(Press(*form, 'B', wxMOD_CONTROL));
    EXPECT_EQ(prompts, 2);
    Close(form);

    // After a restart the file's binding holds.
    form = Open();
    EXPECT_EQ(form->GetActiveShortcutProfile().GetCommand("CTRL+B"), "Buy");
    EXPECT_EQ(form->GetActiveShortcutProfile().GetCommand("F2"), "");
    Close(form);
}

TEST_F(ShortcutsTest, ChoosingTheProfileAgainAsksToSaveTheModifiedCopy)
{
    MessageBoxCapture boxes;
    Probe* form = Open();
    {
        KeyConfigDialog dialog(form, "Shortcut Settings");
        HotKeyPanel& panel = dialog.GetPanel();
        EXPECT_FALSE(panel.IsProfileModified());
        Choose(*panel.m_CategoryChoice, "Stock");
        Choose(*panel.m_CommandList, "Quick Chart");
        PressInField(*panel.m_KeyField, WXK_F9, wxMOD_SHIFT);
        EXPECT_EQ(panel.m_KeyField->GetValue(), "Shift+F9");
        Click(*panel.m_AddReplaceButton);

        // The first choice asks nothing and marks the copy modified.
        Choose(*panel.m_pKeyProfiles, "Default Profile");
        panel.m_pKeyProfiles->SetValue("Default Profile");
        wxCommandEvent edited(wxEVT_TEXT, panel.m_pKeyProfiles->GetId());
        panel.OnProfileEditing(edited);
        EXPECT_TRUE(boxes.Messages().empty());
        EXPECT_TRUE(panel.IsProfileModified());

        boxes.QueueAnswer(wxYES);
        Choose(*panel.m_pKeyProfiles, "Default Profile");
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_EQ(boxes.Messages()[0].caption, "Warning");
        EXPECT_EQ(boxes.Messages()[0].text,
                  "The previous profile (named \"Default Profile\") has been modified.\n"
                  "Do you want to save the changes to that profile ?");
        EXPECT_NE(ReadFileBytes("Keyconfig.conf").find("\r\nQuick Chart=SHIFT+F9\r\n"), std::string::npos);
        EXPECT_EQ(form->GetActiveShortcutProfile().GetCommand("SHIFT+F9"), "Quick Chart");

        // Backspace empties the key field; a release after a full key keeps it.
        PressInField(*panel.m_KeyField, 'K', wxMOD_CONTROL | wxMOD_ALT);
        EXPECT_EQ(panel.m_KeyField->GetValue(), "Ctrl+Alt+K");
        PressInField(*panel.m_KeyField, WXK_BACK, 0);
        EXPECT_EQ(panel.m_KeyField->GetValue(), "");
    }
    Close(form);
}

TEST_F(ShortcutsTest, ATypedKeyRunsItsCommandAndStillTypesInTheField)
{
    MessageBoxCapture boxes;
    Probe* form = Open();
    form->GetActiveShortcutProfile().SetShortcut("Regional Index", "A");
    auto* field = new wxTextCtrl(form, wxID_ANY, wxEmptyString, wxPoint(300, 200), wxSize(200, 30));
    field->Raise();
    PumpEvents();
    wxUIActionSimulator keyboard;
    // Without a window manager the keyboard follows the pointer.
    keyboard.MouseMove(field->GetScreenRect().GetPosition() + wxPoint(20, 15));
    PumpEvents();
    field->SetFocus();
    PumpUntil([&] { return IsFocusInWindow(field); });
    keyboard.Char('a');
    ASSERT_TRUE(PumpUntil([&] { return field->GetValue() == "a" && form->m_RegionalIndex > 0; }))
        << field->GetValue();
    PumpEvents();
    EXPECT_EQ(form->m_RegionalIndex, 1) << "one key, one command";
    Close(form);
}

TEST_F(ShortcutsTest, TheShortcutToolOpensTheSettings)
{
    MessageBoxCapture boxes;
    Probe* form = Open();
    int opened = 0;
    boxes.OnDialog(
        [&](wxDialog& shown)
        {
            opened += dynamic_cast<KeyConfigDialog*>(&shown) != nullptr;
            return static_cast<int>(wxID_CANCEL);
        });
    wxCommandEvent click(wxEVT_MENU, form->m_ShortcutTool->GetId());
    click.SetEventObject(form->m_DisplayToolBar);
    form->m_DisplayToolBar->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(opened, 1);
    Close(form);
}

TEST_F(ShortcutsTest, TheKeyFieldShowsWhatTheHookReadsForTheSameKeys)
{
    wxFrame frame(nullptr, wxID_ANY, "keys");
    auto* field = new KeyMonitorTextCtrl(&frame, wxID_ANY);
    const struct
    {
        int code;
        int modifiers;
        const char* shown;
    } cases[] = {
        {'B', wxMOD_CONTROL, "Ctrl+B"},
        {'S', wxMOD_CONTROL | wxMOD_SHIFT, "Ctrl+Shift+S"},
        {WXK_F4, wxMOD_ALT, "Alt+F4"},
        {WXK_NUMPAD5, wxMOD_CONTROL, "Ctrl+5 (numpad)"},
        {WXK_NUMPAD_F1, wxMOD_SHIFT, "Shift+F0 (numpad)"},
        {WXK_CONTROL, wxMOD_CONTROL, "Ctrl+"},
    };
    for (const auto& c : cases)
    {
        field->Clear();
        PressInField(*field, c.code, c.modifiers);
        EXPECT_EQ(field->GetValue(), c.shown);
        int flags = 0;
        flags |= (c.modifiers & wxMOD_CONTROL) ? TIKOPROCharHook::CtrlFlag : 0;
        flags |= (c.modifiers & wxMOD_ALT) ? TIKOPROCharHook::AltFlag : 0;
        flags |= (c.modifiers & wxMOD_SHIFT) ? TIKOPROCharHook::ShiftFlag : 0;
        // Bindings are keyed upper-cased; the hook's text finds them so.
        EXPECT_EQ(field->GetValue().Upper().utf8_string(),
                  TIKOPROCharHook::Upper(TIKOPROCharHook::ShortcutFromKey(flags, c.code)));
    }
    // A release after a whole combination keeps it; after a modifier alone
    // it shows what is still held.
    field->ChangeValue("Ctrl+");
    wxKeyEvent release(wxEVT_KEY_UP);
    release.m_keyCode = 'K';
    release.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(release);
    EXPECT_EQ(field->GetValue(), "K");
    release.m_keyCode = 'J';
    field->GetEventHandler()->ProcessEvent(release);
    EXPECT_EQ(field->GetValue(), "K");
}
} // namespace shortcuts_test

namespace shortcuts_on_the_display_test
{
/// The main window, its notebook in view.
class Window : public MainForm
{
public:
    using MainForm::MainForm;
    using MainFrameUI::m_MainToolBar;
    using MainFrameUI::m_Notebook;
};

/// demo06 logged in on the simulated broker, its one account current, and
/// the main window up as the program starts it: no default workspace.
class ShortcutsOnTheDisplayTest : public SimBrokerTest
{
protected:
    ShortcutsOnTheDisplayTest()
    {
        LogInDemo06WithItsAccount(m_Host.m_Engine, m_Sim, m_Dir.Path());
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                if (auto* prompt = dynamic_cast<InputPinDlg*>(&dialog))
                {
                    prompt->Show();
                    PumpEvents();
                    m_Prompts.push_back(prompt->m_AccountCombo->GetValue().utf8_string());
                }
                return wxID_CANCEL;
            });
        m_Form = new Window(m_Host, nullptr, wxID_ANY, wxPoint(20, 20), wxSize(1000, 600));
        ShowAsStarted(*m_Form);
    }

    ~ShortcutsOnTheDisplayTest() override
    {
        m_Form->Destroy();
        PumpEvents();
    }

    /// Presses `key` with Ctrl through the display, with the pointer over
    /// the window (a bare display's keyboard follows the pointer).
    void PressCtrl(int key)
    {
        m_Keys.MouseMove(m_Form->GetScreenRect().GetPosition() + wxPoint(300, 300));
        PumpEvents();
        m_Form->SetFocus();
        PumpEvents();
        m_Keys.Char(key, wxMOD_CONTROL);
        PumpEvents();
        wxTheApp->ProcessPendingEvents();
        PumpEvents();
    }

    void PressOnTheWindow(int key, int modifiers) { PressOverWindow(*m_Form, key, modifiers); }

    void ChooseMenuItem(int toolId, const std::string& item)
    {
        ChooseToolMenuItem(*m_Form->m_MainToolBar, toolId, item);
    }

    /// The notebook of the workspace pages.
    CustomAuiNoteBook& Pages() { return *m_Form->m_Notebook; }

    /// The page at `index` of the notebook.
    IFMWorkspacePanel& PageAt(size_t index) { return *m_Form->GetWorkspacePage(index); }

    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    std::vector<std::string> m_Prompts;
    Window* m_Form = nullptr;
    wxUIActionSimulator m_Keys;
};

TEST_F(ShortcutsOnTheDisplayTest, AKeyOfADisabledItemAsksNothingAndEveryPromptNamesTheCurrentAccount)
{
    // Without a page the account windows' items are disabled: so are their keys.
    PressCtrl('B');
    PressCtrl('H');
    EXPECT_TRUE(m_Prompts.empty());
    EXPECT_TRUE(m_Sim.Received("storePin").empty());

    PressCtrl('N');
    ASSERT_TRUE(PumpUntil([&] { return m_Form->GetCurrentWorkspacePage() != nullptr; }));
    // The combined portfolio is for users with two accounts, as its item.
    PressCtrl('B');
    EXPECT_TRUE(m_Prompts.empty());
    PressCtrl('H');
    ASSERT_TRUE(PumpUntil([&] { return !m_Prompts.empty(); }));
    EXPECT_EQ(m_Prompts, std::vector<std::string>{"0066D0008"});
    EXPECT_TRUE(m_Sim.Received("storePin").empty()) << "a cancelled prompt sends nothing";
}

// Ctrl+I is the Tab key's code in a key's character: the tab strip of the
// new, empty page, which holds the keyboard then, must not read it as
// Ctrl+Tab and turn to the other page before the window opens.
TEST_F(ShortcutsOnTheDisplayTest, CtrlIAfterCtrlNOpensRegionalIndexOnTheNewPage)
{
    PressOnTheWindow('N', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return Pages().GetPageCount() == 1; }));
    PressOnTheWindow('1', wxMOD_ALT);
    ASSERT_TRUE(PumpUntil([&] { return !PanelsOf<RunningTrade>(PageAt(0)).empty(); }));
    PressOnTheWindow('N', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return Pages().GetPageCount() == 2; }));
    ASSERT_EQ(Pages().GetSelection(), 1);

    PressOnTheWindow('I', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return !PanelsOf<RegIndexQuote>(PageAt(1)).empty(); }));
    EXPECT_TRUE(PanelsOf<RegIndexQuote>(PageAt(0)).empty());
    EXPECT_EQ(Pages().GetSelection(), 1) << "the new page stays in front";
}

// A window whose first control is a choice list: the page's keys work with
// the focus where the window puts it, before any click.
TEST_F(ShortcutsOnTheDisplayTest, PageKeysWorkWithTheFocusInAWindowThatStartsWithAChoice)
{
    struct Case
    {
        const char* name;
        std::function<void()> open;
        std::function<size_t(IFMWorkspacePanel&)> count;
    };
    const auto key = [this](int code, int modifiers)
    {
        return [=, this]
        {
            PressOnTheWindow(code, modifiers);
        };
    };
    const std::vector<Case> cases = {
        {"Regional Index", key('I', wxMOD_CONTROL),
         [](IFMWorkspacePanel& page)
         {
             return PanelsOf<RegIndexQuote>(page).size();
         }},
        {"Currencies", key('U', wxMOD_CONTROL),
         [](IFMWorkspacePanel& page)
         {
             return PanelsOf<Currencies>(page).size();
         }},
        {"Financial Report", key('F', wxMOD_ALT),
         [](IFMWorkspacePanel& page)
         {
             return PanelsOf<FinancialReport>(page).size();
         }},
        {"Compare Fin Report",
         [this] { ChooseMenuItem(MainFrameUI::InformationToolId, "Compare Fin Report"); },
         [](IFMWorkspacePanel& page)
         {
             return PanelsOf<CompareFinance>(page).size();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PressOnTheWindow('N', wxMOD_CONTROL);
        const size_t index = Pages().GetPageCount() - 1;
        ASSERT_TRUE(PumpUntil([&] { return Pages().GetSelection() == static_cast<int>(index); }));
        IFMWorkspacePanel& page = PageAt(index);
        c.open();
        ASSERT_TRUE(PumpUntil([&] { return c.count(page) == 1; }));
        PumpEvents();
        PressOnTheWindow('1', wxMOD_ALT);
        EXPECT_TRUE(PumpUntil([&] { return PanelsOf<RunningTrade>(page).size() == 1; }));
        EXPECT_EQ(c.count(page), 1u);
    }
}

/// Where the tab strip's close button of `tabs` is on the screen; the
/// strip's middle when it has none.
wxPoint CloseButtonOf(wxAuiTabCtrl& tabs)
{
    const wxSize size = tabs.GetClientSize();
    for (int x = size.x - 1; x > 0; --x)
    {
        wxAuiTabContainerButton* button = nullptr;
        if (tabs.ButtonHitTest(x, size.y / 2, &button) && button->id == wxAUI_BUTTON_CLOSE)
            return tabs.ClientToScreen(wxPoint(x - button->rect.width / 2, size.y / 2));
    }
    ADD_FAILURE() << "no close button";
    return tabs.ClientToScreen(wxPoint(size.x / 2, size.y / 2));
}

// The last page closed with its close button: the window keeps the keyboard,
// and the keys that need no page work.
TEST_F(ShortcutsOnTheDisplayTest, KeysThatNeedNoPageWorkOnceTheLastPageIsClosed)
{
    int asked = 0;
    m_Form->SetWorkspaceFilePrompt(
        [&asked](const wxString&, bool, wxString&)
        {
            ++asked;
            return false;
        });
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        PressOnTheWindow('N', wxMOD_CONTROL);
        ASSERT_TRUE(PumpUntil([&] { return Pages().GetPageCount() == 1; }));
        if (round == 1)
        {
            // A window on the page holds the keyboard as the page goes.
            PressOnTheWindow('1', wxMOD_ALT);
            ASSERT_TRUE(PumpUntil([&] { return !PanelsOf<RunningTrade>(PageAt(0)).empty(); }));
        }
        std::vector<wxAuiTabCtrl*> tabs = Pages().GetTabControls();
        ASSERT_EQ(tabs.size(), 1u);
        CustomerInput::ClickAt(CloseButtonOf(*tabs[0]));
        ASSERT_TRUE(PumpUntil([&] { return Pages().GetPageCount() == 0; }));
        PumpEvents();

        PressOnTheWindow('O', wxMOD_CONTROL);
        EXPECT_TRUE(PumpUntil([&] { return asked == round + 1; })) << "Ctrl+O";
        PressOnTheWindow('N', wxMOD_CONTROL);
        EXPECT_TRUE(PumpUntil([&] { return Pages().GetPageCount() == 1; })) << "Ctrl+N";
        CustomerInput::ClickAt(CloseButtonOf(*Pages().GetTabControls().at(0)));
        ASSERT_TRUE(PumpUntil([&] { return Pages().GetPageCount() == 0; }));
    }
}
} // namespace shortcuts_on_the_display_test
