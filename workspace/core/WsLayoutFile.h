#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "workspace/core/WsPlacement.h"

class WsComponent;
class WsPage;

/// What a layout file keeps of one window: its window type (-1 none) and its
/// parameter text (UTF-8).
struct WsWindowRecord
{
    int type = -1;
    std::string param;
};

/// The accounts the reader may give account windows: the engine's account
/// table as the reader sees it.
class WsAccountList
{
public:
    virtual ~WsAccountList() = default;
    virtual size_t GetAccountCount() const = 0;
    /// The first account's identifier; only asked while there is one.
    virtual std::string GetFirstAccountId() const = 0;
    /// True when an account's key is exactly `id`.
    virtual bool HasAccount(const std::string& id) const = 0;
};

/// What the reader asks of the page while it rebuilds windows.
class WsLayoutRestorer
{
public:
    virtual ~WsLayoutRestorer() = default;
    /// Rebuilds a window of `type` with `param`, docks it into `target` by
    /// `description` (`WsPlacement::DockRestored`) and returns the tabbed
    /// panel holding it; null when nothing was docked.
    virtual WsComponent* RestoreWindow(int type, const std::string& param,
                                       const WsChildDescription& description, WsComponent* target) = 0;
    /// Opens the "Invalid Menu" placeholder the way a creator would, outside
    /// the panel being rebuilt: an account window that has no account.
    virtual void AddInvalidMenu() = 0;
    /// The pause after some account windows, waited in place by `WsLayoutFile::Read`
    /// (a reader in steps, `WsLayoutReader`, leaves the waiting to its caller).
    virtual void Pause() {}
};

/// What the reader does with one saved window.
struct WsRestoreDecision
{
    enum class Action
    {
        Restore,     ///< rebuild it with `param`
        InvalidMenu, ///< an account window without accounts: a placeholder instead
        Skip,        ///< leave it out
        NotOwned     ///< an account window of an account the user lacks: left out, `param` names the account
    };
    Action action = Action::Skip;
    std::string param;
    bool pauseAfter = false;
};

/// How a load ended.
struct WsLoadResult
{
    enum class Status
    {
        Loaded,
        OpenFailed, ///< the file could not be opened or read
        ParseError, ///< a line is not JSON: the lines before it stay rebuilt
        Refused,    ///< a record lacks a member, has one of another type or cannot stand where it is
        Aborted     ///< rebuilding a window threw: the load stopped there
    };
    Status status = Status::Loaded;
    int parseError = 0; ///< the parser's error code for `ParseError`
    size_t records = 0; ///< records rebuilt
    /// The file's line (from 1) where the load stopped, 0 when it did not stop at one.
    size_t line = 0;
    /// What in that line could not be read, or what stopped the load, in words.
    std::string detail;
    /// The accounts, each once, whose saved windows were left out: the user has none of them.
    std::vector<std::string> notOwnedAccounts;

    /// The text to show the user; empty when the load went through and
    /// left no window out. One line each for a failure and for the windows
    /// of accounts the user lacks.
    std::string Message(const std::string& path) const;
};

/// The workspace layout file (".kxw"): a codec over the page model.
///
/// The file is a sequence of records, each one compact JSON object on a line
/// of its own followed by an empty line ("\n\n"): one per top container from
/// the top of the page, then one per floating window; "{}" for one without
/// children. Texts are UTF-8. Files written by other systems' builds of the
/// program read the same, members in the same order. Headless; GUI thread
/// in the program, like the model.
class WsLayoutFile
{
public:
    /// The file's bytes for `page`; `window` gives each tab's record.
    static std::string Write(const WsPage& page, const std::function<WsWindowRecord(PanelHandle)>& window);

    /// Rebuilds `text` into `page` (adding to what it holds). Each line is
    /// checked whole before anything of it is built: a line that is not
    /// JSON ends the load (ParseError), a record with a missing or mistyped
    /// member, a value out of range or a tabbed panel with no container to
    /// go into ends it too (Refused); the records before it stay. Lines
    /// ending in "\r\n" read as "\n".
    static WsLoadResult Read(std::string_view text, WsPage& page, const WsAccountList& accounts,
                             WsLayoutRestorer& restorer);
    /// The whole file at `path`; none when it cannot be read or is too
    /// large to be a layout file.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    /// Reads the whole file at `path` and rebuilds it (`Read`); OpenFailed
    /// when it cannot be read. Never writes.
    static WsLoadResult Load(const std::filesystem::path& path, WsPage& page, const WsAccountList& accounts,
                             WsLayoutRestorer& restorer);
    /// Writes `bytes` to a temporary file beside `path` and renames it over
    /// `path`; false, with the old file as it was, when any step fails.
    static bool Save(const std::filesystem::path& path, std::string_view bytes);
    /// The same; on failure `error` says why.
    static bool Save(const std::filesystem::path& path, std::string_view bytes, std::error_code& error);

    /// What the reader does with a saved window of `type` and `param`.
    static WsRestoreDecision Decide(int type, const std::string& param, const WsAccountList& accounts);
};
