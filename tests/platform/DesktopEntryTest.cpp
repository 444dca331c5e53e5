/*
 * Checks reading, changing, saving and launching desktop entry files. Text goes through Parse or
 * Load into a DesktopEntry, Get and Set work on its keys, and ToText or Save writes it out, so
 * many cases compare whole texts to show that untouched lines survive. The save tests also look at
 * mode, inode and leftover files. One test hands a saved entry to desktop-file-validate and gio
 * through RunTool, so both have to be on PATH. Relative paths rely on the working folder that
 * TempWorkDirTest provides.
 */
#include "platform/DesktopEntry.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/platform/FolderLook.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WaitFor.h"

// posix_spawnp takes the environment as an argument, and POSIX leaves the declaration of this
// variable to the program.
extern char** environ;

namespace fs = std::filesystem;

namespace desktop_entry_test
{
// What a finished tool left behind: its status, and standard output and error in one text.
struct ToolRun
{
    // The exit code, or 128 plus the signal number, so a tool killed by signal 9 gives 137. It
    // stays -1 when nothing ran.
    int status = -1;
    std::string output;
};

/// Runs a program found on PATH with these arguments (no shell), its output
/// kept; status -1 when it could not be started.
ToolRun RunTool(const std::vector<std::string>& args)
{
    // One fixed name in the current folder, so two runs at the same time in one folder would mix
    // their output.
    const fs::path output = fs::current_path() / ".tool-output";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order they are added. Standard output has to
    // point at the file before standard error is made a copy of it, or errors would go to the
    // test's own output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The pointers refer to the strings in args, which outlive the call. The cast is there because
    // the spawn interface takes non-const pointers, though it does not change the texts.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // The null pointer marks the end of the arguments for the spawned program.
    argv.push_back(nullptr);
    pid_t pid = -1;
    ToolRun run;
    // The call returns an error number and 0 for success. After a failure there is no child to
    // wait for.
    if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
    {
        int status = 0;
        // A signal may interrupt the wait. Without the retry, status would still be 0 and read as
        // a clean exit.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // The child has ended by now, so the file is complete. It is removed afterwards so that tests
    // counting files do not see it.
    run.output = ReadFileBytes(output);
    fs::remove(output);
    return run;
}

class DesktopEntryTest : public TempWorkDirTest
{
};

TEST_F(DesktopEntryTest, KeysAreReadFromTheirOwnGroupOnly)
{
    struct Case
    {
        std::string text;
        std::string key;
        std::string value;
    };
    // The Path case shows the escapes: a doubled backslash becomes one, \s a blank and \n a line
    // break, while the unknown \q keeps its backslash. Blanks around the equals sign and a
    // carriage return at the line's end are dropped. Name[id] is a key of its own, so asking for
    // Name finds nothing there. Exec comes back with its quotes, as Get does not undo argument
    // quoting.
    const std::vector<Case> cases = {
        {"[Desktop Entry]\nName=TIKO Pro\n", "Name", "TIKO Pro"},
        {"[Desktop Entry]\nName = TIKO Pro \n", "Name", "TIKO Pro"},
        {"[Desktop Entry]\r\nName=TIKO Pro\r\n", "Name", "TIKO Pro"},
        {"# made by hand\n[Desktop Entry]\nIcon=/a/b.ico", "Icon", "/a/b.ico"},
        {"[Desktop Entry]\nPath=C:\\\\x\\sy\\n\\q\n", "Path", "C:\\x y\n\\q"},
        {"[Desktop Entry]\nName[id]=Tiko\n", "Name", ""},
        {"[Desktop Entry]\n#Name=old\nName=new\n", "Name", "new"},
        {"[Desktop Action x]\nName=Other\n[Desktop Entry]\nType=Application\n", "Name", ""},
        {"[Desktop Entry]\nType=Application\n[Desktop Action x]\nName=Other\n", "Name", ""},
        {"[Desktop Entry]\nExec=\"/a b/p\"\n", "Exec", "\"/a b/p\""},
    };
    for (const Case& c : cases)
    {
        // Parse may give no entry, so this is asserted before the entry is used.
        const auto entry = DesktopEntry::Parse(c.text);
        ASSERT_TRUE(entry) << c.text;
        EXPECT_EQ(entry->Get(c.key), c.value) << c.text;
    }
}

TEST_F(DesktopEntryTest, WhatIsNoEntryDoesNotLoad)
{
    EXPECT_FALSE(DesktopEntry::Load("missing.desktop"));
    fs::create_directory("folder.desktop");
    EXPECT_FALSE(DesktopEntry::Load("folder.desktop"));
    // The group header is required and must match in full. Byte 0xff never occurs in UTF-8, and
    // 0xc0 0xaf is an overlong form of the slash. The last text is kMaxSize plus the 16 bytes of
    // its header line, so it is over the limit.
    const std::vector<std::string> texts = {
        "",
        "Name=TIKO Pro\n",
        "[Desktop Action]\nName=TIKO Pro\n",
        "[Desktop Entry]\nName=T\xff\n",
        "[Desktop Entry]\nName=\xc0\xaf\n",
        "[Desktop Entry]\n" + std::string(DesktopEntry::kMaxSize, '#'),
    };
    for (const std::string& text : texts)
    {
        WriteFileBytes("entry.desktop", text);
        EXPECT_FALSE(DesktopEntry::Load("entry.desktop")) << text.substr(0, 40);
    }
    // The same path loads once its text is good, so the refusals above came from the contents.
    WriteFileBytes("entry.desktop", "[Desktop Entry]\nName=T\n");
    ASSERT_TRUE(DesktopEntry::Load("entry.desktop"));
    EXPECT_EQ(DesktopEntry::Load("entry.desktop")->Get("Name"), "T");
}

TEST_F(DesktopEntryTest, SetReplacesItsLineAndKeepsEveryOther)
{
    // The second Icon line is there to be dropped: Set writes the first and removes the repeat.
    // Terminal is new and goes after the group's last key, before the blank line, so it does not
    // land in the action group. That group's Name and the translated Name[id] must stay.
    auto entry = DesktopEntry::Parse("# ours\n"
                                     "[Desktop Entry]\n"
                                     "Name=Old\n"
                                     "Name[id]=Lama\n"
                                     "Icon=/old.ico\n"
                                     "Icon=/older.ico\n"
                                     "Actions=x;\n"
                                     "\n"
                                     "[Desktop Action x]\n"
                                     "Name=Other\n");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->Set("Name", "TIKO Pro"));
    EXPECT_TRUE(entry->Set("Icon", "/new.ico"));
    EXPECT_TRUE(entry->Set("Terminal", "false"));
    EXPECT_EQ(entry->ToText(), "# ours\n"
                               "[Desktop Entry]\n"
                               "Name=TIKO Pro\n"
                               "Name[id]=Lama\n"
                               "Icon=/new.ico\n"
                               "Actions=x;\n"
                               "Terminal=false\n"
                               "\n"
                               "[Desktop Action x]\n"
                               "Name=Other\n");

    // An entry that was never parsed gets its group header by itself, and its keys keep the order
    // in which they were set.
    DesktopEntry fresh;
    EXPECT_TRUE(fresh.Set("Type", "Application"));
    EXPECT_TRUE(fresh.Set("Name", "TIKO Pro"));
    EXPECT_EQ(fresh.ToText(), "[Desktop Entry]\nType=Application\nName=TIKO Pro\n");
}

TEST_F(DesktopEntryTest, ValuesComeBackAsTheyWereSet)
{
    // Parsing trims blanks around a value and reads a backslash as an escape, so Set has to write
    // outer blanks and backslashes in escaped form for these to return unchanged.
    const std::vector<std::string> values = {
        "C:\\temp\\x", " leading", "trailing ", "a=b", "#no comment", "Büro 100% \"q\" $HOME `x`", ""};
    for (const std::string& value : values)
    {
        DesktopEntry entry;
        ASSERT_TRUE(entry.Set("Path", value)) << value;
        const auto read = DesktopEntry::Parse(entry.ToText());
        ASSERT_TRUE(read) << value;
        EXPECT_EQ(read->Get("Path"), value) << entry.ToText();
    }
}

TEST_F(DesktopEntryTest, AValueTheFileCannotHoldIsRefusedAndChangesNothing)
{
    // The length 4 keeps the zero byte in the string, where the bare literal would stop after
    // "/a". The last two are the encoding of a surrogate, U+D800, and of U+110000, one past the
    // highest code point.
    const std::vector<std::string> values = {
        "/a\nb",  "/a\rb",      "/a\tb",          std::string("/a\0b", 4), "/a\x7f",
        "/a\xff", "/a\xc0\xaf", "/a\xed\xa0\x80", "/a\xf4\x90\x80\x80"};
    for (const std::string& value : values)
    {
        DesktopEntry entry;
        // Path already has a value and Icon and Exec have none, so a refusal is shown both to keep
        // an old line and to add no new one.
        ASSERT_TRUE(entry.Set("Path", "/kept"));
        const std::string before = entry.ToText();
        EXPECT_FALSE(entry.Set("Path", value));
        EXPECT_FALSE(entry.Set("Icon", value));
        EXPECT_FALSE(entry.SetExec(value));
        EXPECT_EQ(entry.ToText(), before);
    }
}

TEST_F(DesktopEntryTest, ExecQuotesTheProgramAsOneArgument)
{
    // Two layers of escaping add up. A quote in the path becomes \" for the argument, then the
    // file format doubles the backslash, giving two before the quote. A backslash in the path thus
    // ends up as four. A percent sign is doubled, and such a program is passed to env as an
    // argument instead of standing first.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/opt/tiko/QUIRTALauncher", "Exec=\"/opt/tiko/QUIRTALauncher\""},
        {"/home/u/TIKO Pro/QUIRTALauncher", "Exec=\"/home/u/TIKO Pro/QUIRTALauncher\""},
        {"/a\"b`c$d/p", "Exec=\"/a\\\\\"b\\\\`c\\\\$d/p\""},
        {"/a\\b/p", "Exec=\"/a\\\\\\\\b/p\""},
        {"/100%/p", "Exec=env \"/100%%/p\""},
    };
    for (const auto& [program, line] : cases)
    {
        DesktopEntry entry;
        ASSERT_TRUE(entry.SetExec(program));
        EXPECT_EQ(entry.ToText(), "[Desktop Entry]\n" + line + "\n") << program;
    }
    // Called directly, only the argument layer is applied, so each special character has a single
    // backslash in front.
    EXPECT_EQ(QuoteExecArgument("a b%\"$`\\"), "\"a b%%\\\"\\$\\`\\\\\"");
}

// The desktop's own tools read what was written: the validator accepts it,
// and GLib (which GNOME's and other GTK menus use) starts the program from
// a folder whose name holds every character that needs care.
TEST_F(DesktopEntryTest, TheDesktopStartsTheProgramOfASavedEntry)
{
    const std::vector<std::string> folders = {"TIKO Pro", "100% sure", "we ird \"q\" $HOME `x` \\b 'a' #;"};
    for (const std::string& name : folders)
    {
        const fs::path folder = fs::current_path() / name;
        fs::create_directory(folder);
        const fs::path program = folder / "program";
        // Renamed into place: the test waits for the file and must not read
        // it between its creation and the write.
        WriteFileBytes(program,
                       "#!/bin/sh\nprintf '%s' \"$0\" > started.part && mv started.part started.txt\n");
        // The launcher has to execute the script, which needs the execute bit.
        fs::permissions(program, fs::perms::owner_all);

        DesktopEntry entry;
        ASSERT_TRUE(entry.Set("Type", "Application"));
        ASSERT_TRUE(entry.Set("Name", "TIKO Pro"));
        // The script writes to a relative name, so started.txt appears in this folder only if the
        // launcher honoured Path.
        ASSERT_TRUE(entry.Set("Path", folder.string()));
        ASSERT_TRUE(entry.SetExec(program));
        // Save returns an error code, which is false on success.
        ASSERT_FALSE(entry.Save("tiko-pro.desktop"));

        const ToolRun validated = RunTool({"desktop-file-validate", "tiko-pro.desktop"});
        EXPECT_EQ(validated.status, 0) << name << ": " << validated.output;
        EXPECT_EQ(validated.output.find("error"), std::string::npos) << validated.output;
        const ToolRun launched =
            RunTool({"gio", "launch", (fs::current_path() / "tiko-pro.desktop").string()});
        EXPECT_EQ(launched.status, 0) << name << ": " << launched.output << "\n" << entry.ToText();
        // The program runs apart from gio, so its file may appear only after gio has returned.
        EXPECT_TRUE(WaitFor([&] { return fs::exists(folder / "started.txt"); })) << name;
        // The script wrote its own $0. Equality with the path shows that the launcher undid each
        // layer of quoting exactly.
        EXPECT_EQ(ReadFileBytes(folder / "started.txt"), program.string());
    }
}

TEST_F(DesktopEntryTest, SaveReplacesTheWholeFileReadableByAll)
{
    WriteFileBytes("tiko-pro.desktop", "[Desktop Entry]\nName=Old and longer than the new one\n");
    // The old file is readable by its owner alone, so the 0644 below cannot be carried over from
    // it.
    fs::permissions("tiko-pro.desktop", fs::perms::owner_read | fs::perms::owner_write);
    struct stat before
    {
    };
    ASSERT_EQ(::stat("tiko-pro.desktop", &before), 0);

    // This mask would cut 0644 down to 0600, so the mode has to be set regardless of it. The mask
    // belongs to the whole process and is put back before the checks.
    const mode_t mask = ::umask(077);
    DesktopEntry entry;
    ASSERT_TRUE(entry.Set("Name", "New"));
    const std::error_code error = entry.Save("tiko-pro.desktop");
    ::umask(mask);

    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(ReadFileBytes("tiko-pro.desktop"), "[Desktop Entry]\nName=New\n");
    EXPECT_EQ(ModeOf("tiko-pro.desktop"), 0644u);
    struct stat after
    {
    };
    ASSERT_EQ(::stat("tiko-pro.desktop", &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "renamed into place, never written over";
    EXPECT_EQ(FilesIn("."), 1);
}

TEST_F(DesktopEntryTest, AFailedSaveGivesTheReasonAndLeavesTheOldFile)
{
    DesktopEntry entry;
    ASSERT_TRUE(entry.Set("Name", "New"));

    // The parent of the target is a plain file, so no temporary file can be made there.
    WriteFileBytes("applications", "a file where the folder should be");
    EXPECT_EQ(entry.Save("applications/tiko-pro.desktop"), std::make_error_code(std::errc::not_a_directory));

    // A file cannot be renamed over a directory, so this save fails only at its final step and has
    // a temporary file to clear away.
    fs::create_directories("taken.desktop/inside");
    EXPECT_EQ(entry.Save("taken.desktop"), std::make_error_code(std::errc::is_a_directory));
    EXPECT_TRUE(fs::is_directory("taken.desktop/inside"));
    // The two are the plain file and the directory made by the test.
    EXPECT_EQ(FilesIn("."), 2) << "no temporary file left";
}

TEST_F(DesktopEntryTest, TheApplicationsFolderFollowsTheUsersDataFolder)
{
    struct Case
    {
        const char* data;
        const char* home;
        fs::path folder;
    };
    // An empty or relative data folder counts as unset and HOME takes over. HOME is not needed
    // when the data folder is absolute. With neither usable the result is an empty path, not one
    // relative to the working folder.
    const std::vector<Case> cases = {
        {"/tmp/data home", "/home/u", "/tmp/data home/applications"},
        {nullptr, "/home/u", "/home/u/.local/share/applications"},
        {"", "/home/u", "/home/u/.local/share/applications"},
        {"relative/data", "/home/u", "/home/u/.local/share/applications"},
        {"/tmp/data", nullptr, "/tmp/data/applications"},
        {nullptr, nullptr, ""},
        {"relative/data", "relative/home", ""},
    };
    for (const Case& c : cases)
    {
        // A null value unsets the variable. Both settings end with the loop body, so no case sees
        // the one before it.
        const ScopedEnv data("XDG_DATA_HOME", c.data);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(UserApplicationsFolder(), c.folder)
            << (c.data ? c.data : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}
} // namespace desktop_entry_test
