/*
 * Starts a program through posix_spawn and reports the outcome as a DetachedStart. StartDetached
 * first refuses files that are missing or not programs, then has SpawnRecords prepare the child's
 * input, session and signal state, and spawns with the caller's environment. Errors from preparing
 * and from spawning both become text through SpawnFailure.
 */
#include "platform/DetachedStart.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "platform/ProgramNames.h"

extern char** environ;

namespace
{
/// Releases the spawn records on every path.
class SpawnRecords
{
public:
    SpawnRecords()
    {
        // Each result is remembered separately, since the destructor may destroy only a record
        // that was initialised.
        m_actionsReady = ::posix_spawn_file_actions_init(&m_actions) == 0;
        m_attributesReady = ::posix_spawnattr_init(&m_attributes) == 0;
    }
    ~SpawnRecords()
    {
        if (m_actionsReady)
            ::posix_spawn_file_actions_destroy(&m_actions);
        if (m_attributesReady)
            ::posix_spawnattr_destroy(&m_attributes);
    }
    // A copy would destroy the same records a second time.
    SpawnRecords(const SpawnRecords&) = delete;
    SpawnRecords& operator=(const SpawnRecords&) = delete;

    /// Standard input from /dev/null, a new session, every signal at its
    /// default and none blocked: nothing of the starter's state reaches the program.
    int Prepare()
    {
        if (!m_actionsReady || !m_attributesReady)
            return ENOMEM;
        if (const int error =
                ::posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0))
            return error;
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        if (const int error = ::posix_spawnattr_setsigmask(&m_attributes, &none))
            return error;
        if (const int error = ::posix_spawnattr_setsigdefault(&m_attributes, &all))
            return error;
        // The signal mask and default set stored above take effect only with their flags set here;
        // POSIX_SPAWN_SETSID gives the child its own session.
        return ::posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                             POSIX_SPAWN_SETSIGDEF);
    }

    const posix_spawn_file_actions_t* Actions() const { return &m_actions; }
    const posix_spawnattr_t* Attributes() const { return &m_attributes; }

private:
    posix_spawn_file_actions_t m_actions{};
    posix_spawnattr_t m_attributes{};
    bool m_actionsReady = false;
    bool m_attributesReady = false;
};

std::string SpawnFailure(int error)
{
    std::string reason = "it could not be started: ";
    reason += std::strerror(error);
    return reason;
}
} // namespace

DetachedStart StartDetached(const std::filesystem::path& program)
{
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone is not reported as
    // missing here but goes on to IsProgramFile.
    if (std::filesystem::symlink_status(program, error).type() == std::filesystem::file_type::not_found)
        return {false, "the file does not exist"};
    if (!IsProgramFile(program))
        return {false, "it is not a program of this system"};

    SpawnRecords records;
    if (const int failed = records.Prepare())
        return {false, SpawnFailure(failed)};
    std::string name = program.string();
    // The argument list holds the program's own path as its first entry and must end with a null
    // pointer. It points into `name`, which therefore has to outlive the spawn call.
    char* const arguments[] = {name.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so errno is not consulted. The pid is not
    // passed on to the caller.
    if (const int failed =
            ::posix_spawn(&pid, name.c_str(), records.Actions(), records.Attributes(), arguments, environ))
        return {false, SpawnFailure(failed)};
    return {true, {}};
}
