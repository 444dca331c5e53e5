#pragma once

#include <string>
#include <vector>

#include <wx/datetime.h>

class DataTable;

/// What the Research panel makes of the engine's research tables, without a
/// window: its own copy of a list, the preview text of an article, its date
/// text and which links it opens. Any thread.
namespace ResearchRows
{
/// One engine row as the panel takes it.
struct Article
{
    int id = 0;
    /// Invalid when the engine row has no date.
    wxDateTime date;
    std::string title;
    std::string notes;
    std::string links;
};

/// The rows of an engine research table, in its row order, read in one hold
/// of its lock; rows with a negative id are left out; a row without cells
/// reads as id 0, one without a date cell as no date.
std::vector<Article> ReadRows(const DataTable& engine);
/// Writes `articles` into a panel research table, in one hold of its lock,
/// by id: added or updated, never removed. DATE is always written (no date
/// empties it), "\n" in TITLE and NOTES becomes a blank, LINKS as it is.
void WriteRows(const std::vector<Article>& articles, DataTable& panel);
/// ReadRows, then WriteRows: the two tables' locks are never held together.
void Copy(const DataTable& engine, DataTable& panel);

/// The notes without their first image tag: from the first "<img" up to
/// and including the next ">"; unchanged without "<img" or without a ">" after it.
std::string WithoutFirstImage(const std::string& notes);

/// "%d %B %Y" in local time ("05 March 2026"); empty for an invalid date.
std::string DateText(const wxDateTime& date);

/// Whether an article link may go to the browser: an https address whose
/// host (and port) is exactly the chart base's ("https://" + host). The
/// link is the base with a downloaded file name appended as it stands, so a
/// name such as "@evil.example/x" or ".evil.example/x" would name another host.
bool IsChartLink(const std::string& link, const std::string& chartBase);
} // namespace ResearchRows
