/*
 * Checks that running programs are listed by the path of their executable, first with this process
 * and then with a child started from a copy of sleep. The child must outlive the deletion of its
 * file, so it is killed and reaped only at the end.
 */
#include <algorithm>
#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/ProcessList.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WaitFor.h"

extern char** environ;

namespace fs = std::filesystem;

namespace
{
bool Listed(const std::string& path)
{
    const std::vector<std::string> programs = ListRunningExecutables();
    return std::find(programs.begin(), programs.end(), path) != programs.end();
}
} // namespace

class ProcessListTest : public TempWorkDirTest
{
};

TEST_F(ProcessListTest, ListsRunningProgramsByTheirFileEvenOnceDeleted)
{
    EXPECT_TRUE(Listed(fs::read_symlink("/proc/self/exe").string()));

    // A program started from this folder under the trading program's name.
    const fs::path program = fs::current_path() / "Tickora";
    fs::copy_file("/bin/sleep", program);
    fs::permissions(program, fs::perms::owner_all);
    std::string name = program.string();
    std::string seconds = "600";
    char* argv[] = {name.data(), seconds.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(::posix_spawn(&pid, name.c_str(), nullptr, nullptr, argv, environ), 0);

    // Polled, as the child may not be listed yet when the spawn returns.
    EXPECT_TRUE(WaitFor([&] { return Listed(name); }));
    // Replaced or deleted while it runs: still the program running from there.
    fs::remove(program);
    // Linux adds " (deleted)" to the exe link of such a process; the listed path must still equal
    // the original one.
    EXPECT_TRUE(Listed(name));

    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}
