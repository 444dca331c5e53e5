/*
 * Starts a program with posix_spawn, sends its output to a file and later collects its exit
 * status. m_Pid is the shared state: it is positive only while there is a child to signal or reap,
 * and -1 after a failed start or a collected exit, which turns Signal and the destructor's kill
 * into no-ops.
 */
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <system_error>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TempWorkDir.h"
#include "tests/support/WaitFor.h"

extern char** environ;

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::filesystem::path& folder, std::filesystem::path output)
    : m_Output(std::move(output))
{
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    // Pointers are taken only once argv is complete, since growing it could move the strings.
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Actions run in the order added, so the output file is opened after the directory change.
    // Pass an absolute output path: the child would resolve a relative one in folder, the parent
    // in its own directory.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_Output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&m_Pid, pointers[0], &actions, nullptr, pointers.data(), environ) != 0)
        m_Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess()
{
    if (m_Pid > 0)
    {
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, nullptr, 0);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove(m_Output, error);
}

void ChildProcess::Signal(int signal) const
{
    if (m_Pid > 0)
        ::kill(m_Pid, signal);
}

int ChildProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    int result = -1;
    WaitFor(
        [&]
        {
            if (m_Pid <= 0)
                return true;
            int status = 0;
            if (::waitpid(m_Pid, &status, WNOHANG) != m_Pid)
                return false;
            // The pid is reaped and may be reused by the system, so it is forgotten here; a second
            // WaitForExit returns -1 at once.
            m_Pid = -1;
            result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        },
        timeout);
    return result;
}

std::string ChildProcess::Output() const
{
    return ReadFileBytes(m_Output);
}
