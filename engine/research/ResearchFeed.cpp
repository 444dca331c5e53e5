/*
 * Downloads a list of research articles and merges it into a table, updating rows by article id.
 * Load fetches the body, MergeReply walks its JSON lines and collects articles through
 * ReadArticle, and CommitArticles then writes them all under one hold of the table's lock. Parsing
 * finishes before the lock is taken, so other users of the table do not wait for it.
 */
#include "engine/research/ResearchFeed.h"

#include <utility>
#include <vector>

#include <rapidjson/document.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "engine/servers/Servers.h"
#include "tables/DataTable.h"
#include "transport/HttpTransport.h"
#include "transport/JsonLines.h"

namespace
{
// Holds its own copies of the strings, so nothing points into a JSON line once that line has been
// handled.
struct ResearchArticle
{
    // Stays 0 when "id" is missing or is not an integer within 32 bits.
    int id = 0;
    /// Invalid when "article_date" held no date: the row keeps what it has.
    wxDateTime date;
    std::string title;
    std::string notes;
    std::string links;
};

// A missing key and a value of another type both come back as an empty string; `object` must be a
// JSON object.
std::string TextMember(const rapidjson::Value& object, const char* key)
{
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString())
        return {};
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

// Only the day counts: the time of day and the zone after it are ignored,
// and the article is dated that day at midnight local time.
wxDateTime ReadArticleDate(const rapidjson::Value& object)
{
    const auto member = object.FindMember("article_date");
    if (member == object.MemberEnd() || !member->value.IsString())
        return {};
    const wxString text = wxString::FromUTF8(member->value.GetString(), member->value.GetStringLength());
    wxDateTime date;
    wxString::const_iterator end;
    // ParseDate reads the date at the front and reports in `end` where it stopped; the rest of the
    // text is left unread.
    if (!date.ParseDate(text, &end) || !date.IsValid())
        return {};
    return date.ResetTime();
}

ResearchArticle ReadArticle(const rapidjson::Value& object, const std::string& base)
{
    ResearchArticle article;
    const auto id = object.FindMember("id");
    if (id != object.MemberEnd() && id->value.IsInt())
        article.id = id->value.GetInt();
    article.date = ReadArticleDate(object);
    article.title = TextMember(object, "title");
    article.notes = TextMember(object, "notes");
    const auto file = object.FindMember("filename");
    // Without a file name the link stays empty; calling FileLink anyway would give the bare base
    // and a slash, which looks like a link but names no file.
    if (file != object.MemberEnd() && file->value.IsString())
        article.links = ResearchFeed::FileLink(
            base, std::string_view(file->value.GetString(), file->value.GetStringLength()));
    return article;
}

void CommitArticles(DataTable& table, const std::vector<ResearchArticle>& articles)
{
    // One hold for the lookup, the writes and the commit of each article: the
    // table has one row buffer, and another panel's worker may fill it too.
    DataTable::ScopedLock lock(table);
    for (const ResearchArticle& article : articles)
    {
        DataRow* row = ResearchFeed::ArticleRow(table, article.id);
        // Only the date is skipped when absent. A missing title, notes or file name is written as
        // an empty string over what the row held.
        if (article.date.IsValid())
            row->SetDateTime(ResearchColumn::Date, article.date);
        row->SetString(ResearchColumn::Title, article.title);
        row->SetString(ResearchColumn::Notes, article.notes);
        row->SetString(ResearchColumn::Links, article.links);
        // Commits before the next article is looked up, because that lookup may begin a new row in
        // the same buffer.
        table.CommitRow();
    }
}
} // namespace

std::string_view ResearchFeed::Path(ResearchKind kind)
{
    switch (kind)
    {
    case ResearchKind::DailyTechnical:
        return "/api/v1/news/dailyTechnical";
    case ResearchKind::SargaNews:
        return "/api/v1/news/sargaNews";
    case ResearchKind::TradingIdea:
        return "/api/v1/news/tradingIdea";
    case ResearchKind::InDepth:
        break;
    }
    return "/api/v1/news/inDepth";
}

std::string ResearchFeed::FileLink(std::string_view base, std::string_view name)
{
    // The service names files with and without a leading "/"; either way the
    // address takes exactly one between host and name.
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    // A base of "host/" and a name of "//a.pdf" have been cut to "host" and "a.pdf" by now, giving
    // "host/a.pdf".
    std::string link(base);
    link += '/';
    link += name;
    return link;
}

// The caller must hold the table's lock from this call through CommitRow, as CommitArticles does.
// A new row gets its id here; a row that was found already has it.
DataRow* ResearchFeed::ArticleRow(DataTable& table, int id)
{
    DataRow* row = table.FindRowByInt(id);
    if (row == nullptr)
    {
        row = table.BeginRow();
        row->SetInt(ResearchColumn::Id, id);
    }
    return row;
}

int ResearchFeed::MergeReply(const std::string& reply, const std::string& base, DataTable& table)
{
    std::vector<ResearchArticle> articles;
    // A line that is valid JSON but no object, or has no "result" array, is passed over without
    // making the reply a failure.
    const bool whole = ForEachJsonLine(reply,
                                       [&](const rapidjson::Document& line)
                                       {
                                           if (!line.IsObject())
                                               return;
                                           const auto result = line.FindMember("result");
                                           if (result == line.MemberEnd() || !result->value.IsArray())
                                               return;
                                           for (const rapidjson::Value& element : result->value.GetArray())
                                           {
                                               if (element.IsObject())
                                                   articles.push_back(ReadArticle(element, base));
                                           }
                                       });
    // Runs even when `whole` is false, so a result of -1 can still come with articles added or
    // updated.
    CommitArticles(table, articles);
    return whole ? 1 : -1;
}

int ResearchFeed::Load(const Servers& servers, ResearchKind kind, DataTable& table,
                       const std::atomic<bool>* stop)
{
    // Kept apart from the URL because MergeReply needs the bare base again to build the file
    // links.
    const std::string base = servers.Get().m_ChartBase;
    std::string url = base;
    url += Path(kind);
    // The session's cookies belong to the trading server, never the chart host.
    const HttpReply reply = HttpGet(url, {}, servers.GetTransfer(), stop);
    // Returns before MergeReply, so a failed transfer or another status leaves the table as it
    // was.
    if (!reply.completed || reply.status != 200)
        return -1;
    return MergeReply(reply.body, base, table);
}
