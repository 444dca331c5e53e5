/*
 * Keeps named lists of stock codes in memory and joins them with files in a folder and copies on a
 * server. LoadLists gathers names only; LoadStocks fills one list with codes, from its file when
 * that yields some and otherwise from the server. Names enter the sequence through Add, which
 * applies the name check, and codes enter a table through AddCodes. Requests go out through Post,
 * and JSON replies are read line by line, one value to a line. m_Lock is released before file or
 * network work, and a table found under it lives on through its shared pointer.
 */
#include "engine/watchlists/WatchLists.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include <rapidjson/document.h>

#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "platform/AtomicFile.h"
#include "platform/ByteOrderMark.h"
#include "tables/ColumnSchema.h"
#include "transport/HttpTransport.h"

namespace
{
/// The server's answer for "nothing there".
constexpr std::string_view kNothing = "false\r\n";
// NewList adds its only column first, so that column has index 0; one added before it would break
// the key and the reads of codes.
constexpr int kCodeColumn = 0;

TopicTablePtr NewList(const std::string& name)
{
    auto topic = std::make_shared<TopicTable>();
    topic->Key = name;
    topic->Table.AddColumn(ColumnType::Text, "STOCK", "", true, 60);
    // The key is what lets a commit refuse a repeated code, so it is set before rows can arrive.
    topic->Table.SetKeyColumn(kCodeColumn);
    return topic;
}

void AddCodes(DataTable& table, const std::vector<std::string>& codes)
{
    // Held over the whole batch, so GetCodes, which takes the same lock, sees all of this call's
    // codes or none.
    DataTable::ScopedLock lock(table);
    for (const std::string& code : codes)
    {
        DataRow* row = table.BeginRow();
        row->SetString(kCodeColumn, code);
        // A code already listed, or an empty one, is refused by the commit.
        table.CommitRow();
    }
}

/// The file's text; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
    // Binary mode leaves line ends and UTF-16 bytes as they are for DecodeTextFile to judge.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reply is handed back unjudged; callers that use it check completed and status themselves.
HttpReply Post(const Servers& servers, const Session& session, const std::string& body,
               const std::atomic<bool>* stop)
{
    const ServerSettings settings = servers.Get();
    return HttpPost(settings.SecureUrl(WatchLists::ServicePath), body, session.GetCookies(),
                    servers.GetTransfer(), stop);
}

// Hands visit the pieces between line feeds until it returns false. Only '\n' is cut off, so lines
// of a CR LF reply keep their '\r', which JSON parsing skips as white space. For "a\nb\n" visit
// sees "a" and "b"; start is then 4, the text's size, so the last line feed adds no empty line.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit)
{
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (!visit(text.substr(start, end - start)))
            return;
        start = end + 1;
    }
}
} // namespace

bool WatchLists::IsValidName(std::string_view name)
{
    // The ".." test matches anywhere in the name, so "a..b" is refused too.
    if (name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos)
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c)
                        {
                            // Where char is signed, UTF-8 bytes from 0x80 up would be negative and
                            // count as control characters without this cast.
                            const auto byte = static_cast<unsigned char>(c);
                            return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
                        });
}

std::vector<std::string> WatchLists::ReadCodes(std::string_view text)
{
    text = WithoutByteOrderMark(text);
    std::vector<std::string> codes;
    std::size_t start = 0;
    while (start <= text.size())
    {
        // npos is the largest value of its type, so min gives the nearer line end, or npos when
        // neither is left.
        const std::size_t end = std::min(text.find('\r', start), text.find('\n', start));
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        std::size_t piece = 0;
        // "AAAA,,BBBB" gives pieces starting at 0, 5 and 6, the second empty and dropped. After a
        // trailing comma piece equals the line's size, which substr still accepts, giving one last
        // empty piece.
        while (piece <= line.size())
        {
            const std::size_t comma = line.find(',', piece);
            const std::string_view code =
                line.substr(piece, comma == std::string_view::npos ? comma : comma - piece);
            if (!code.empty())
                codes.emplace_back(code);
            if (comma == std::string_view::npos)
                break;
            piece = comma + 1;
        }
        if (end == std::string_view::npos)
            break;
        // Steps over one character, so CR LF counts as two line ends; the empty line between them
        // yields no code.
        start = end + 1;
    }
    return codes;
}

std::string WatchLists::FileText(std::string_view codes)
{
    return std::string(codes) + "\r\n";
}

std::string WatchLists::ListBody()
{
    return "request=personalStockQuoteList";
}

std::string WatchLists::LoadBody(const std::string& name)
{
    // Encoding keeps a '&' or '=' in the name from being read as the start of another form field.
    return "request=personalStockQuoteLoad&workspaceName=" + PercentEncode(name);
}

std::string WatchLists::DeleteBody(const std::string& name)
{
    return "request=personalStockQuoteDelete&workspaceName=" + PercentEncode(name);
}

std::string WatchLists::SaveBody(const std::string& name, const std::string& codes)
{
    return "request=personalStockQuoteSave&workspaceName=" + PercentEncode(name) +
           "&stockCodeList=" + PercentEncode(codes) + "&default=false";
}

WatchLists::WatchLists(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

std::vector<std::string> WatchLists::GetNames() const
{
    const std::lock_guard lock(m_Lock);
    std::vector<std::string> names;
    names.reserve(m_Lists.size());
    for (const List& list : m_Lists)
        names.push_back(list.name);
    return names;
}

std::optional<std::vector<std::string>> WatchLists::GetCodes(const std::string& name) const
{
    const std::lock_guard lock(m_Lock);
    const List* list = FindHeld(name);
    if (list == nullptr)
        return std::nullopt;
    std::vector<std::string> codes;
    const DataTable& table = list->topic->Table;
    // Taken while m_Lock is held. Code taking the two locks in the opposite order could deadlock
    // with this.
    DataTable::ScopedLock rows(table);
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        std::string code;
        table.GetRow(i)->GetString(kCodeColumn, code);
        codes.push_back(std::move(code));
    }
    return codes;
}

bool WatchLists::Add(const std::string& name)
{
    if (!IsValidName(name))
        return false;
    // Lookup and append share one hold, so two threads adding the same name cannot both append it.
    // A known name keeps its table and rows.
    const std::lock_guard lock(m_Lock);
    if (FindHeld(name) == nullptr)
        m_Lists.push_back(List{name, NewList(name)});
    return true;
}

void WatchLists::MergeLocalFiles()
{
    std::error_code error;
    if (!std::filesystem::is_directory(m_Folder, error))
    {
        std::filesystem::create_directories(m_Folder, error);
        std::filesystem::permissions(m_Folder, std::filesystem::perms::all, error);
    }
    std::vector<std::string> names;
    // The error-code forms do not throw on a file system failure: an unreadable folder gives no
    // names, and a failed step ends the walk with the names found so far.
    for (std::filesystem::directory_iterator it(m_Folder, error), end; !error && it != end;
         it.increment(error))
    {
        const std::filesystem::path& path = it->path();
        // "a.b.lst" gives the name "a.b", which FileOf turns back into the same file. The match is
        // case-sensitive, so ".LST" is passed over.
        if (path.extension() == ".lst" && it->is_regular_file(error))
            names.push_back(path.stem().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        Add(name);
}

int WatchLists::MergeServerNames(const std::string& reply)
{
    if (reply.empty() || reply == kNothing)
        return -1;
    int result = 1;
    ForEachLine(reply,
                [this, &result](std::string_view line)
                {
                    rapidjson::Document json;
                    // The length is passed because the line is a view into the reply with no
                    // terminator of its own.
                    json.Parse(line.data(), line.size());
                    // A blank line is a parse error too, so it also ends the reading with -1.
                    if (json.HasParseError())
                    {
                        result = -1;
                        return false;
                    }
                    // The name is the second element: ["x","Tech"] adds Tech. Other values are
                    // skipped and leave the result alone. IsArray comes first because Size and
                    // indexing by position are valid only on an array.
                    if (json.IsArray() && json.Size() >= 2 && json[1].IsString())
                        Add(std::string(json[1].GetString(), json[1].GetStringLength()));
                    return true;
                });
    return result;
}

int WatchLists::LoadLists(const Servers& servers, const Session& session, const std::atomic<bool>* stop)
{
    // Run first, so local names stand ahead of new ones from the server, and they stay listed when
    // the request fails.
    MergeLocalFiles();
    const HttpReply reply = Post(servers, session, ListBody(), stop);
    return MergeServerNames(reply.completed && reply.status == 200 ? reply.body : std::string());
}

bool WatchLists::Save(const std::string& name, const std::string& codes)
{
    if (!IsValidName(name))
        return false;
    // The name stays listed even if the write below fails. The table's rows are not touched here.
    Add(name);
    std::error_code error;
    std::filesystem::create_directories(m_Folder, error);
    return ReplaceFileAtomically(FileOf(name), FileText(codes));
}

bool WatchLists::SaveOnServer(const Servers& servers, const Session& session, const std::string& name,
                              const std::string& codes, const std::atomic<bool>* stop)
{
    if (!IsValidName(name))
        return false;
    const HttpReply reply = Post(servers, session, SaveBody(name, codes), stop);
    // rfind from position 0 can match only at the start, so "true\r\n" passes.
    return reply.completed && reply.status == 200 && reply.body.rfind("true", 0) == 0;
}

int WatchLists::LoadStocks(const Servers& servers, const Session& session, const std::string& name,
                           const std::atomic<bool>* stop)
{
    const TopicTablePtr list = Table(name);
    // Cleared before anything can fail, so a failed load leaves an empty list and not the old
    // codes.
    if (list)
        list->Table.Clear();
    if (!IsValidName(name))
        return -1;
    if (const std::optional<std::string> bytes = ReadFile(FileOf(name)))
    {
        // Bytes that are no text would become codes no stock has.
        const std::optional<std::string> text = DecodeTextFile(*bytes);
        if (!text)
            return UnreadableFile;
        const std::vector<std::string> codes = ReadCodes(*text);
        if (!codes.empty())
        {
            if (list)
                AddCodes(list->Table, codes);
            return -1;
        }
    }
    else if (!list)
    {
        return -1;
    }
    // Reached when the file held no code, whether or not the name is listed, or when a listed name
    // has no file.
    const HttpReply reply = Post(servers, session, LoadBody(name), stop);
    // A failed transfer or an error page reads as a first line that ends the reading.
    if (!reply.completed || reply.status != 200)
        return 1;
    if (reply.body.empty() || reply.body == kNothing)
        return -1;
    ReadServerStocks(reply.body);
    return 1;
}

// Adds codes to what a table already holds. LoadStocks has cleared only the list it was asked for,
// so another list named in the reply keeps its rows and gains the new ones. An object with "Tech"
// and "AAAA,BBBB" offers two codes to Tech; a name that is not listed is passed over.
void WatchLists::ReadServerStocks(const std::string& reply)
{
    ForEachLine(reply,
                [this](std::string_view line)
                {
                    if (line == "false")
                        return false;
                    rapidjson::Document json;
                    json.Parse(line.data(), line.size());
                    if (json.HasParseError() || json.IsNull())
                        return false;
                    // FindMember may be called only on an object, so other values leave here.
                    if (!json.IsObject())
                        return true;
                    const auto name = json.FindMember("workspaceName");
                    const auto stocks = json.FindMember("stockList");
                    if (name == json.MemberEnd() || !name->value.IsString() || stocks == json.MemberEnd() ||
                        !stocks->value.IsString())
                        return true;
                    // Read outside the sequence's lock: never a table's lock under it but in GetCodes.
                    if (const TopicTablePtr list =
                            Table(std::string(name->value.GetString(), name->value.GetStringLength())))
                        AddCodes(list->Table, ReadCodes(std::string_view(stocks->value.GetString(),
                                                                         stocks->value.GetStringLength())));
                    return true;
                });
}

int WatchLists::Delete(const Servers& servers, const Session& session, const std::string& name,
                       const std::atomic<bool>* stop)
{
    {
        // The inner block ends the hold before the disk and network work below.
        const std::lock_guard lock(m_Lock);
        m_Lists.erase(std::remove_if(m_Lists.begin(), m_Lists.end(),
                                     [&name](const List& list) { return list.name == name; }),
                      m_Lists.end());
    }
    if (!IsValidName(name))
        return -1;
    std::error_code error;
    if (std::filesystem::exists(FileOf(name), error))
    {
        std::filesystem::remove(FileOf(name), error);
        return -1;
    }
    // The reply is dropped, so 1 says that the server was asked, not that it deleted anything.
    Post(servers, session, DeleteBody(name), stop);
    return 1;
}

// The pointer goes into m_Lists, where a later append or erase can invalidate it, so it must not
// outlive the caller's hold.
const WatchLists::List* WatchLists::FindHeld(const std::string& name) const
{
    const auto it =
        std::find_if(m_Lists.begin(), m_Lists.end(), [&name](const List& list) { return list.name == name; });
    return it == m_Lists.end() ? nullptr : &*it;
}

TopicTablePtr WatchLists::Table(const std::string& name) const
{
    const std::lock_guard lock(m_Lock);
    const List* list = FindHeld(name);
    return list == nullptr ? nullptr : list->topic;
}

std::filesystem::path WatchLists::FileOf(const std::string& name) const
{
    // The suffix is appended and not set as an extension, which would turn "a.b" into "a.lst".
    return m_Folder / (name + ".lst");
}
