#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/TopicTable.h"

class Servers;
class Session;

/// The user's personal watch lists: named lists of stock codes, each kept in
/// a file "<folder>/<name>.lst" (one line of codes joined by ",", CR LF,
/// UTF-8 without a byte-order mark) and, on the trading server, under the
/// same name ("personalStockQuoteList", "...Load", "...Delete", "...Save":
/// form posts with the session's cookies to the fixed path
/// "/tk2/tickoraData").
///
/// The lists are TopicTables in the user's order, each with one text key
/// column "STOCK", and names compared byte for byte. One lock guards the
/// sequence; each list's table guards its rows, and the sequence's lock is
/// never taken while a table's is held. A name that could leave the folder
/// (a separator, "..", a control character, a leading "." or empty) is never
/// listed, read, written or deleted (IsValidName).
///
/// Any thread; the operations that ask the server block and take a stop
/// flag that ends their transfer.
class WatchLists
{
public:
    /// The path every watch-list request goes to, whatever the data path says.
    static constexpr const char* ServicePath = "/tk2/tickoraData";

    /// Whether `name` is a list name that stays inside the lists' folder.
    static bool IsValidName(std::string_view name);
    /// The codes of a list file's text: every non-empty line (CR LF, LF or
    /// CR ends, an optional byte-order mark) split at ",", pieces kept as
    /// they are, empty pieces dropped.
    static std::vector<std::string> ReadCodes(std::string_view text);
    /// The file's text for the line `codes` ("AAAA,BBBB"): the line and CR LF.
    static std::string FileText(std::string_view codes);

    /// The bodies of the four requests, values percent-encoded.
    static std::string ListBody();
    static std::string LoadBody(const std::string& name);
    static std::string DeleteBody(const std::string& name);
    static std::string SaveBody(const std::string& name, const std::string& codes);

    /// LoadStocks found the list's file holding no text it can read.
    static constexpr int UnreadableFile = -2;

    explicit WatchLists(std::filesystem::path folder = "PQList");

    /// The path of the list file of `name` (valid or not).
    std::filesystem::path FileOf(const std::string& name) const;

    const std::filesystem::path& GetFolder() const { return m_Folder; }

    /// The names in the user's order.
    std::vector<std::string> GetNames() const;
    /// The list's codes in row order, read while the sequence's lock keeps a
    /// delete from freeing it; nullopt when there is no such list.
    std::optional<std::vector<std::string>> GetCodes(const std::string& name) const;
    /// Appends an empty list unless the name is known or invalid; true when
    /// the name is listed now.
    bool Add(const std::string& name);

    /// The local half of the merge: makes the folder (0777) when missing and
    /// appends the names of its "*.lst" files not yet known, sorted by name
    /// (a directory's own order is arbitrary).
    void MergeLocalFiles();
    /// The server half: appends the names of a "personalStockQuoteList" reply
    /// not yet known, in reply order. 1 when the reply was read to its end,
    /// -1 when it had no lists ("false\r\n", empty) or a line was not JSON
    /// (the names before it are kept).
    int MergeServerNames(const std::string& reply);
    /// Both halves with the list request in between; a failed transfer or a
    /// status other than 200 reads as a reply without lists. Blocks.
    int LoadLists(const Servers& servers, const Session& session, const std::atomic<bool>* stop = nullptr);

    /// Writes the list file of `name` with the line `codes` through a
    /// temporary file, listing the name when new. False, with no file
    /// changed, for an invalid name or a failed write.
    bool Save(const std::string& name, const std::string& codes);
    /// Sends the server its copy of the list ("personalStockQuoteSave"); true
    /// when a status-200 reply begins with "true". Blocks.
    bool SaveOnServer(const Servers& servers, const Session& session, const std::string& name,
                      const std::string& codes, const std::atomic<bool>* stop = nullptr);
    /// Empties the list and fills it from its file (UTF-8, or UTF-16 after
    /// its mark). A file without a code, or a list known only from the
    /// server, fetches the server copy, whose reply may fill another list it
    /// names. -1 when the codes came from the file or nothing could be
    /// loaded, 1 when a server reply was read, UnreadableFile when the file
    /// is no such text (nothing loaded, nothing asked). Blocks.
    int LoadStocks(const Servers& servers, const Session& session, const std::string& name,
                   const std::atomic<bool>* stop = nullptr);
    /// Fills lists from a "personalStockQuoteLoad" reply: each object names
    /// its list ("workspaceName") and its codes ("stockList"). Reading stops
    /// at a line "false", a line that is not JSON or a null; lines of another
    /// shape are skipped.
    void ReadServerStocks(const std::string& reply);
    /// Removes the list and deletes its file when there is one (-1);
    /// otherwise asks the server to delete its copy (1). Blocks.
    int Delete(const Servers& servers, const Session& session, const std::string& name,
               const std::atomic<bool>* stop = nullptr);

private:
    struct List
    {
        std::string name;
        TopicTablePtr topic;
    };

    /// The list of that name, under the caller's hold of m_Lock; null when none.
    const List* FindHeld(const std::string& name) const;
    /// The table of that name's list (kept alive past the lock); null when none.
    TopicTablePtr Table(const std::string& name) const;

    const std::filesystem::path m_Folder;
    mutable std::mutex m_Lock;
    std::vector<List> m_Lists;
};
