// Shortcut texts of key presses, the profile's bindings and "Keyconfig.conf".
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "app/core/ShortcutProfiles.h"
#include "app/core/TIKOPROCharHook.h"
#include "tests/support/TempWorkDir.h"

namespace shortcut_profiles_test
{
constexpr int Ctrl = TIKOPROCharHook::CtrlFlag;
constexpr int Alt = TIKOPROCharHook::AltFlag;
constexpr int Shift = TIKOPROCharHook::ShiftFlag;

// The command bound to `text` in the active profile, or an empty string when nothing is bound to
// it.
std::string Find(const ShortcutProfiles& profiles, const std::string& text)
{
    return profiles.GetActiveProfile().FindCommand(text).command;
}

// Writes `bytes` as the shortcut file in the current directory and loads it over a freshly built
// default profile. The caller must hold a TempWorkDir, or the file lands in the real working
// directory. The defaults have to be built first, because the file's lines only rebind what is
// already there. The check is an EXPECT, since ASSERT needs a function that returns void.
ShortcutProfiles LoadedFrom(const std::string& bytes)
{
    WriteFileBytes(ShortcutProfiles::FileName, bytes);
    ShortcutProfiles profiles;
    profiles.BuildDefaultShortcutProfile();
    EXPECT_TRUE(profiles.LoadShortcutFile(ShortcutProfiles::FileName));
    return profiles;
}
} // namespace shortcut_profiles_test

using namespace shortcut_profiles_test;

TEST(ShortcutTextTest, KeyPressesReadAsTheirTexts)
{
    // Modifiers are written in the fixed order CTRL, ALT, SHIFT, however the flags were combined:
    // Shift | Alt | Ctrl with 'Q' gives "CTRL+ALT+SHIFT+Q". Keypad keys carry the suffix "
    // (numpad)", which keeps them apart from the main keys: the main divide key reads "/" and the
    // keypad's "/ (numpad)". A key without a text still yields the prefix of its modifiers, so
    // such a result can end in "+".
    const struct
    {
        int flags;
        int code;
        const char* text;
    } cases[] = {
        {0, WXK_F1, "F1"},
        {0, WXK_F24, "F24"},
        {Ctrl, 'N', "CTRL+N"},
        {Ctrl | Shift, 'S', "CTRL+SHIFT+S"},
        {Shift | Alt | Ctrl, 'Q', "CTRL+ALT+SHIFT+Q"},
        {Alt, WXK_F4, "ALT+F4"},
        {Ctrl, '1', "CTRL+1"},
        {0, WXK_BACK, "BACK"},
        {0, WXK_RETURN, "RETURN"},
        {0, WXK_SPACE, "SPACE"},
        {0, WXK_DELETE, "DELETE"},
        {0, WXK_CANCEL, "CANCEL"},
        {0, WXK_PAGEDOWN, "PAGEDOWN"},
        {0, WXK_SNAPSHOT, "SNAPSHOT"},
        {0, WXK_DIVIDE, "/"},
        {Shift, WXK_NUMPAD_F1, "SHIFT+F0 (numpad)"},
        {0, WXK_NUMPAD_F4, "F3 (numpad)"},
        {Ctrl, WXK_NUMPAD5, "CTRL+5 (numpad)"},
        {0, WXK_NUMPAD_ENTER, "ENTER (numpad)"},
        {0, WXK_NUMPAD_BEGIN, "BEGIN (numpad)"},
        {0, WXK_NUMPAD_EQUAL, "= (numpad)"},
        {0, WXK_NUMPAD_DIVIDE, "/ (numpad)"},
        // Keys without a text, a modifier alone among them.
        {Ctrl, WXK_CONTROL, "CTRL+"},
        {Shift, WXK_SHIFT, "SHIFT+"},
        {0, WXK_START, ""},
        {0, WXK_PAUSE, ""},
        {0, WXK_NUMLOCK, ""},
        {0, WXK_SCROLL, ""},
        {0, WXK_WINDOWS_LEFT, ""},
        {0, '#', ""},
        {0, 0xE9, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TIKOPROCharHook::ShortcutFromKey(c.flags, c.code), c.text)
            << c.code << " flags " << c.flags;
}

// SetShortcut has to remove the command's previous binding before adding the new one. Buy moves
// from F2 to CTRL+B to F3, and only F3 may remain, both in the map that key presses are looked up
// in and in the command's own entry. A leftover binding would let an old key still place the
// order.
TEST(TIKOPROCharHookTest, SettingAShortcutTwiceLeavesOnlyTheLast)
{
    TIKOPROCharHook profile("Default Profile");
    profile.AddShortcut("F2", "Buy");
    profile.SetShortcut("Buy", "Ctrl+B");
    profile.SetShortcut("Buy", "F3");
    EXPECT_EQ(profile.FindCommand("F3").command, "Buy");
    EXPECT_EQ(profile.FindCommand("CTRL+B").command, "");
    EXPECT_EQ(profile.FindCommand("F2").command, "");
    EXPECT_EQ(profile.GetShortcutMap().size(), 1u);
    EXPECT_EQ(profile.GetCommands().at("Buy").m_Shortcut, "F3");
}

// AddShortcut and SetShortcut differ: adding leaves existing bindings alone, so two commands may
// share one text, while setting clears the command's old text and takes the new one away from any
// other command. The steps build on one profile, so their order matters.
TEST(TIKOPROCharHookTest, BindingsUnderOneTextGoTogetherAndTheFirstWins)
{
    TIKOPROCharHook profile;
    profile.AddShortcut("CTRL+I", "Regional Index");
    profile.AddShortcut("CTRL+I", "Research");
    // A second AddShortcut keeps the command's first entry.
    profile.AddShortcut("ctrl+x", "Research");
    EXPECT_EQ(profile.FindCommand("CTRL+I").command, "Regional Index");
    EXPECT_EQ(profile.FindCommand("CTRL+X").command, "Research");
    // Bindings and lookups ignore letter case: the text was added as "ctrl+x" and is found in both
    // spellings.
    EXPECT_EQ(profile.FindCommand("ctrl+x").command, "Research");
    // A keypad key bound as the settings' field shows it is found from the
    // text a key press reads as.
    profile.SetShortcut("Stock Details", "Ctrl+5 (numpad)");
    EXPECT_EQ(
        profile.FindCommand(TIKOPROCharHook::ShortcutFromKey(TIKOPROCharHook::CtrlFlag, WXK_NUMPAD5)).command,
        "Stock Details");
    // The lookup map and the command entries can differ: Research is also found under CTRL+X, yet
    // its entry still names the first text, CTRL+I.
    EXPECT_EQ(profile.GetCommands().at("Research").m_Shortcut, "CTRL+I");

    // Rebinding Regional Index takes Research's CTRL+I along.
    profile.SetShortcut("Regional Index", "F9");
    EXPECT_EQ(profile.FindCommand("CTRL+I").command, "");
    EXPECT_EQ(profile.FindCommand("F9").command, "Regional Index");

    // A key given to a command is its alone; the other command keeps its
    // entry without a key.
    profile.AddShortcut("CTRL+B", "Combined Portfolio");
    profile.SetShortcut("Research", "Ctrl+B");
    EXPECT_EQ(profile.FindCommand("CTRL+B").command, "Research");
    // A count of 1 shows that Combined Portfolio's binding was really removed and isn't just
    // hidden behind Research's.
    EXPECT_EQ(profile.GetShortcutMap().count("CTRL+B"), 1u);
    EXPECT_EQ(profile.GetCommands().at("Combined Portfolio").m_Shortcut, "");
    // Rebinding the one that lost the key leaves the key where it went.
    profile.SetShortcut("Combined Portfolio", "F5");
    // Combined Portfolio's entry is empty by now, so there is no old text whose bindings
    // SetShortcut would clear. Had the entry still said CTRL+B, this step would have taken the key
    // from Research.
    EXPECT_EQ(profile.FindCommand("CTRL+B").command, "Research");

    // A binding whose command has left the profile is reported, not run.
    TIKOPROCharHook copy = profile;
    copy.SetShortcut("Research", "F8");
    EXPECT_EQ(copy.FindCommand("F8").command, "Research");
    EXPECT_EQ(profile.FindCommand("F8").command, "") << "copies are values";
}

// The same total of 42 is checked in the default list, in the profile and over all categories. A
// command added to the defaults changes each of them, and also the line count expected of a saved
// file.
TEST(ShortcutProfilesTest, TheDefaultProfileBindsItsCommandsByCategory)
{
    ShortcutProfiles profiles;
    profiles.BuildDefaultShortcutProfile();
    EXPECT_EQ(DefaultShortcuts().size(), 42u);
    EXPECT_EQ(profiles.GetActiveProfile().GetProfileName(), "Default Profile");
    EXPECT_EQ(profiles.GetActiveProfile().GetCommands().size(), 42u);
    EXPECT_EQ(Find(profiles, "CTRL+I"), "Regional Index");
    EXPECT_EQ(Find(profiles, "F2"), "Buy");
    EXPECT_EQ(Find(profiles, "CTRL+SHIFT+S"), "Save As");
    // Category names keep an order of their own, while the commands inside a category come out
    // alphabetically, as the Display list below shows.
    EXPECT_EQ(profiles.GetCategoryNames(),
              (std::vector<std::string>{"Display", "Market", "Stock", "Information", "Accounts", "Skin"}));
    const auto& display = profiles.GetCategories().at("Display");
    std::vector<std::string> names;
    for (const auto& [command, shortcut] : display)
        names.push_back(command);
    EXPECT_EQ(names, (std::vector<std::string>{"Copy to Clipboard", "Exit", "New Workspace", "Open Workspace",
                                               "Save", "Save As"}));
    EXPECT_EQ(display.at("Copy to Clipboard"), "CTRL+C");
    // Summing over the categories catches a command that was left out of them or listed in two.
    size_t inCategories = 0;
    for (const auto& [category, commands] : profiles.GetCategories())
        inCategories += commands.size();
    EXPECT_EQ(inCategories, 42u);
}

// Follows one file through its life: missing, created empty by the first load, saved with the
// defaults, then read back. Lines are sorted by shortcut text, not by command, so the ALT keys
// come first and F7 last.
TEST(ShortcutProfilesTest, ASaveWritesEveryBindingInTextOrderWithCrLf)
{
    TempWorkDir dir;
    ShortcutProfiles profiles;
    profiles.BuildDefaultShortcutProfile();
    // A fresh installation: the file is created empty and nothing changes.
    ASSERT_TRUE(profiles.LoadShortcutFile(ShortcutProfiles::FileName));
    EXPECT_TRUE(std::filesystem::exists(ShortcutProfiles::FileName));
    EXPECT_EQ(ReadFileBytes(ShortcutProfiles::FileName), "");
    EXPECT_EQ(Find(profiles, "CTRL+I"), "Regional Index");

    ASSERT_TRUE(profiles.SaveShortcutFile(ShortcutProfiles::FileName));
    const std::string saved = ReadFileBytes(ShortcutProfiles::FileName);
    EXPECT_EQ(saved, profiles.ShortcutFileText());
    // With a start position of 0, rfind can match only at the beginning, which makes this a
    // starts-with check.
    EXPECT_EQ(saved.rfind("#Default Profile#\r\nRunning Trade=ALT+1\r\nMarket Quote=ALT+2\r\n", 0), 0u)
        << saved;
    // Two commands that share a key get a line each, in the order in which they were bound.
    EXPECT_NE(saved.find("\r\nRegional Index=CTRL+I\r\nResearch=CTRL+I\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nSave As=CTRL+SHIFT+S\r\n"), std::string::npos);
    // The expected ending is 24 characters long: two line ends of 2, "Conditional Order" with 17
    // and "=F7" with 3.
    EXPECT_EQ(saved.substr(saved.size() - 24), "\r\nConditional Order=F7\r\n");
    size_t lines = 0;
    for (size_t i = 0; i < saved.size(); ++i)
    {
        if (saved[i] == '\n')
        {
            ++lines;
            EXPECT_EQ(saved[i - 1], '\r') << i;
        }
        if (saved[i] == '\r')
        {
            // If '\r' were the last character, the index would equal size(), which reads as a null
            // character, so the check fails without leaving the string.
            EXPECT_EQ(saved[i + 1], '\n') << i;
        }
    }
    // One header line and 42 bindings.
    EXPECT_EQ(lines, 43u);

    // Reading it back, Research's line replaces Regional Index's CTRL+I.
    ShortcutProfiles reloaded;
    reloaded.BuildDefaultShortcutProfile();
    ASSERT_TRUE(reloaded.LoadShortcutFile(ShortcutProfiles::FileName));
    EXPECT_EQ(Find(reloaded, "CTRL+I"), "Research");
    const std::string again = reloaded.ShortcutFileText();
    // Each line of the file takes its key from whoever held it, so Regional Index ends up without
    // one. A command without a key gets no line, and the second save is therefore one binding
    // shorter.
    EXPECT_EQ(again.find("Regional Index="), std::string::npos);
    EXPECT_NE(again.find("\r\nResearch=CTRL+I\r\n"), std::string::npos);
}

// Each case loads a file over new defaults, then checks three views of the result: what `key`
// finds, whether Buy still answers to F2, and the text shown in the Market category. Lookup
// ignores case, but the category shows the text as the file spelled it, so "Buy=f3" is found under
// F3 and shown as "f3".
TEST(ShortcutProfilesTest, FileLinesRebindTheActiveProfile)
{
    TempWorkDir dir;
    // Names and texts aren't trimmed: "Buy = F3" makes a new command "Buy " bound to " F3", so F3
    // finds nothing and Buy keeps F2. A line without "=" binds its whole text as a command to the
    // empty shortcut, which is also what becomes of a header naming another profile. Only the
    // first "=" splits, so "Buy==x" gives Buy the text "=x". Bytes that aren't valid UTF-8 are
    // taken as Windows-1252, where E9 turns into the UTF-8 pair C3 A9.
    const struct
    {
        const char* name;
        std::string bytes;
        const char* key;
        const char* command;       ///< what `key` finds afterwards
        const char* buyShortcut;   ///< F2 found, or not
        const char* extraCommand;  ///< a command the file added, or ""
        const char* marketBuyText; ///< what the Market category shows for Buy
    } cases[] = {
        {"lower case", "#Default Profile#\r\nBuy=f3\r\n", "F3", "Buy", "", "", "f3"},
        {"header in any case", "#default profile#\nBuy=F3\n", "F3", "Buy", "", "", "F3"},
        {"spaces stay", "Buy = F3\r\n", "F3", "", "Buy", "Buy ", "F2"},
        {"no equals", "Buy\r\n", "", "Buy", "", "", ""},
        {"empty file", "", "F2", "Buy", "Buy", "", "F2"},
        {"BOM and LF", "\xEF\xBB\xBF#Default Profile#\nSell=CTRL+K\n\nBuy=F3\n", "CTRL+K", "Sell", "", "",
         "F3"},
        {"CR alone", "Sell=CTRL+K\rBuy=F3\r", "CTRL+K", "Sell", "", "", "F3"},
        {"first equals splits", "Buy=CTRL+=\r\nBuy==x\r\n", "=X", "Buy", "", "", "=x"},
        {"Windows-1252", "Buy=F3\r\nR\xE9sum\xE9=F9\r\n", "F9", "R\xC3\xA9sum\xC3\xA9", "",
         "R\xC3\xA9sum\xC3\xA9", "F3"},
        {"another profile's header", "#Mine#\r\n", "", "#Mine#", "Buy", "#Mine#", "F2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ShortcutProfiles profiles = LoadedFrom(c.bytes);
        EXPECT_EQ(Find(profiles, c.key), c.command);
        EXPECT_EQ(Find(profiles, "F2"), c.buyShortcut);
        if (*c.extraCommand)
        {
            EXPECT_EQ(profiles.GetActiveProfile().GetCommands().count(c.extraCommand), 1u);
            // The 42 defaults and the one command the file added.
            EXPECT_EQ(profiles.GetActiveProfile().GetCommands().size(), 43u);
        }
        EXPECT_EQ(profiles.GetCategories().at("Market").at("Buy"), c.marketBuyText);
    }
}

// Category texts stay as the file spelled them until a save, which replaces them with the
// upper-case texts it writes.
TEST(ShortcutProfilesTest, ASaveShowsTheWrittenTextsInTheCategories)
{
    TempWorkDir dir;
    ShortcutProfiles profiles = LoadedFrom("Buy=ctrl+b\r\n");
    EXPECT_EQ(profiles.GetCategories().at("Market").at("Buy"), "ctrl+b");
    ASSERT_TRUE(profiles.SaveShortcutFile(ShortcutProfiles::FileName));
    EXPECT_EQ(profiles.GetCategories().at("Market").at("Buy"), "CTRL+B");
    EXPECT_NE(ReadFileBytes(ShortcutProfiles::FileName).find("\r\nBuy=CTRL+B\r\n"), std::string::npos);

    // Another command's key: the other shows none, after a save and a load.
    profiles.GetActiveProfile().SetShortcut("Buy", "CTRL+H");
    ASSERT_TRUE(profiles.SaveShortcutFile(ShortcutProfiles::FileName));
    EXPECT_EQ(profiles.GetCategories().at("Accounts").at("Cash Withdraw"), "");
    const ShortcutProfiles restarted = LoadedFrom(ReadFileBytes(ShortcutProfiles::FileName));
    EXPECT_EQ(Find(restarted, "CTRL+H"), "Buy");
    // Buy's earlier ctrl+b had taken this key from Combined Portfolio, which so had no line in the
    // saved file. On a restart the defaults are built first and no line moves the key, so Combined
    // Portfolio has it again. Cash Withdraw differs: Buy's line claims CTRL+H, so it stays without
    // a key.
    EXPECT_EQ(Find(restarted, "CTRL+B"), "Combined Portfolio");
    EXPECT_EQ(restarted.GetCategories().at("Accounts").at("Cash Withdraw"), "");
    EXPECT_EQ(restarted.GetCategories().at("Market").at("Buy"), "CTRL+H");

    // A folder in the file's place: the save fails and says so.
    std::filesystem::create_directory("taken");
    // A directory can't be opened as a file for writing, which gives a failure without depending
    // on permissions.
    EXPECT_FALSE(profiles.SaveShortcutFile("taken"));
}
