/*
 * Carries research articles from the engine's table to a panel's table and prepares their notes,
 * dates and links for display. Articles travel as a vector of copies, so reading and writing each
 * lock only their own table. The text, date and link functions touch no table and can be called in
 * any order.
 */
#include "panels/research/core/ResearchRows.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/research/ResearchFeed.h"
#include "tables/DataTable.h"

namespace
{
// Each line feed becomes one blank, so the length stays the same; carriage returns are kept.
std::string BlankForLineFeed(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of UTF-8 text can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower;
}

/// The scheme (lower case) and the authority of an absolute address; empty
/// authority when it has none.
struct Origin
{
    std::string scheme;
    std::string authority;
};

Origin OriginOf(std::string_view url)
{
    const auto separator = url.find("://");
    if (separator == std::string_view::npos)
        return {};
    const std::string_view rest = url.substr(separator + 3);
    // The authority runs to the first slash, question mark or hash, or to the end without one. A
    // port or user part stays in it and so takes part in the comparison.
    return {Lower(url.substr(0, separator)), Lower(rest.substr(0, rest.find_first_of("/?#")))};
}
} // namespace

std::vector<ResearchRows::Article> ResearchRows::ReadRows(const DataTable& engine)
{
    std::vector<Article> articles;
    DataTable::ScopedLock lock(engine);
    for (int i = 0; i < engine.GetRowCount(); ++i)
    {
        const DataRow& row = *engine.GetRow(i);
        Article article;
        // The cell count is checked first because a row may be shorter than the column list.
        if (row.GetCellCount() > ResearchColumn::Id)
            article.id = row.GetCell(ResearchColumn::Id).ToInt();
        // Articles with a negative id do not reach the panel.
        if (article.id < 0)
            continue;
        if (row.GetCellCount() > ResearchColumn::Date)
            article.date = row.GetCell(ResearchColumn::Date).ToDateTime();
        row.GetString(ResearchColumn::Title, article.title);
        row.GetString(ResearchColumn::Notes, article.notes);
        row.GetString(ResearchColumn::Links, article.links);
        articles.push_back(std::move(article));
    }
    return articles;
}

void ResearchRows::WriteRows(const std::vector<Article>& articles, DataTable& panel)
{
    DataTable::ScopedLock lock(panel);
    for (const Article& article : articles)
    {
        DataRow* row = ResearchFeed::ArticleRow(panel, article.id);
        row->SetDateTime(ResearchColumn::Date, article.date);
        row->SetString(ResearchColumn::Title, BlankForLineFeed(article.title));
        row->SetString(ResearchColumn::Notes, BlankForLineFeed(article.notes));
        // Links keep their line feeds, unlike the title and the notes.
        row->SetString(ResearchColumn::Links, article.links);
        panel.CommitRow();
    }
}

void ResearchRows::Copy(const DataTable& engine, DataTable& panel)
{
    // ReadRows has returned, and released the engine table's lock, before WriteRows locks the
    // panel's table, so the two locks are not held together.
    WriteRows(ReadRows(engine), panel);
}

// The tag runs from its lower-case opening to the next closing bracket; the text on both sides is
// joined with nothing between. Later images stay.
std::string ResearchRows::WithoutFirstImage(const std::string& notes)
{
    const auto open = notes.find("<img");
    if (open == std::string::npos)
        return notes;
    const auto close = notes.find('>', open);
    // An image tag that is never closed leaves the notes whole, where cutting would lose
    // everything after it.
    if (close == std::string::npos)
        return notes;
    return notes.substr(0, open) + notes.substr(close + 1);
}

std::string ResearchRows::DateText(const wxDateTime& date)
{
    // wxDateTime must not be formatted when it is invalid, so such a date gives an empty text.
    if (!date.IsValid())
        return {};
    return date.Format("%d %B %Y").utf8_string();
}

bool ResearchRows::IsChartLink(const std::string& link, const std::string& chartBase)
{
    // A space or control character would hand the browser something else
    // than an address, and browsers read a backslash as a slash.
    if (std::any_of(link.begin(), link.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '\\'; }))
        return false;
    // Only scheme and authority are compared; the path of `chartBase` plays no part, so any path
    // on the same host matches.
    const Origin origin = OriginOf(link);
    const Origin chart = OriginOf(chartBase);
    // The check for an empty authority keeps a base without a host from matching a link without
    // one. Authorities are compared as text, so a link that spells out port 443 differs from a
    // base that omits it.
    return origin.scheme == "https" && chart.scheme == "https" && !chart.authority.empty() &&
           origin.authority == chart.authority;
}
