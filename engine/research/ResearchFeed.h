#pragma once

#include <array>
#include <atomic>
#include <string>
#include <string_view>

class DataRow;
class DataTable;
class Servers;

/// The chart host's four research lists, in the Research panel's page order.
enum class ResearchKind
{
    DailyTechnical,
    SargaNews,
    TradingIdea,
    InDepth,
};

/// Every kind, in that order.
inline constexpr std::array<ResearchKind, 4> kResearchKinds = {
    ResearchKind::DailyTechnical, ResearchKind::SargaNews, ResearchKind::TradingIdea, ResearchKind::InDepth};

/// Columns of a research table (engine and panel alike), by position.
namespace ResearchColumn
{
constexpr int Id = 0;    ///< int, the key
constexpr int Date = 1;  ///< date-time, the day at 00:00 local
constexpr int Title = 2; ///< text
constexpr int Notes = 3; ///< text, an HTML fragment
constexpr int Links = 4; ///< text, the article file's address on the chart host
} // namespace ResearchColumn

/// A research list as the chart host serves it: a GET of the chart base +
/// the kind's path, without the session's cookies. The reply is one JSON
/// document per line; each {"result":[...]} names articles by "id",
/// "article_date", "title", "notes" and "filename".
namespace ResearchFeed
{
/// "/api/v1/news/dailyTechnical", "/api/v1/news/sargaNews",
/// "/api/v1/news/tradingIdea" or "/api/v1/news/inDepth".
std::string_view Path(ResearchKind kind);

/// Merges the reply's articles into `table` (a research table the caller
/// holds no lock of), keyed by id, added or updated, never removed: ID is
/// an integer "id" else 0; DATE the day "article_date" starts with, written
/// only when it reads as a date; TITLE and NOTES the texts or empty; LINKS
/// FileLink(`base`, "filename"), or empty. 1 when every line was read
/// (an empty reply too); -1 at the first line that is not JSON, the articles
/// of the lines before it merged. Each article is looked up and committed in
/// one hold of the table's lock.
int MergeReply(const std::string& reply, const std::string& base, DataTable& table);

/// The address of file `name` on the chart host at `base` ("https://" and
/// the host): the two joined by exactly one "/", whatever slashes `base`
/// ends with or `name` begins with.
std::string FileLink(std::string_view base, std::string_view name);

/// The row of article `id` in a research table, or a new row begun with that
/// id (DataTable::BeginRow), to be written and committed under the caller's
/// one hold of the table's lock.
DataRow* ArticleRow(DataTable& table, int id);

/// Asks the chart host for the kind's list and merges a completed status-200
/// reply into `table`; a failed transfer or another status is -1 with the
/// table unchanged. Blocks for the transfer: worker threads only; `stop`,
/// when given, ends it once set.
int Load(const Servers& servers, ResearchKind kind, DataTable& table,
         const std::atomic<bool>* stop = nullptr);
} // namespace ResearchFeed
