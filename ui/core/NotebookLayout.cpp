/*
 * Turns a notebook's tab arrangement into one line of text and back. Writing joins the panes and
 * their pages with separators; reading cuts at the first "@", then splits the tab part by "|" and
 * each pane's list by ",". Names go out unescaped, so one holding "|", "=" or "@" does not read
 * back the same.
 */
#include "ui/core/NotebookLayout.h"

#include <charconv>

namespace
{
// The parts are views into `text`, which must outlive them. Empty text gives one empty part, and
// "a," gives "a" and "".
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}
} // namespace

std::string NotebookLayout::ToText() const
{
    std::string text;
    for (std::size_t p = 0; p < panes.size(); ++p)
    {
        if (p > 0)
            text += '|';
        text += panes[p].name;
        text += '=';
        for (std::size_t i = 0; i < panes[p].pages.size(); ++i)
        {
            const Page& page = panes[p].pages[i];
            if (i > 0)
                text += ',';
            // "*" wins over "+": a page that is both selected and active reads back with `active`
            // false.
            if (page.selected)
                text += '*';
            else if (page.active)
                text += '+';
            text += std::to_string(page.index);
        }
    }
    text += '@';
    text += frames;
    return text;
}

NotebookLayout NotebookLayout::Parse(std::string_view text)
{
    NotebookLayout layout;
    const std::size_t at = text.find('@');
    const std::string_view tabs = text.substr(0, at);
    if (at != std::string_view::npos)
        layout.frames = std::string(text.substr(at + 1));

    for (const std::string_view part : Split(tabs, '|'))
    {
        if (part.empty())
            break;
        Pane pane;
        const std::size_t equals = part.find('=');
        pane.name = std::string(part.substr(0, equals));
        const std::string_view list =
            equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1);
        for (std::string_view item : Split(list, ','))
        {
            if (item.empty())
                break;
            Page page;
            if (item.front() == '+' || item.front() == '*')
            {
                page.selected = item.front() == '*';
                page.active = item.front() == '+';
                item.remove_prefix(1);
            }
            unsigned index = 0;
            const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
            // The whole item must be digits that fit an unsigned: "3x" stops after "3", and a lone
            // "*" leaves nothing to read.
            if (ec != std::errc() || end != item.data() + item.size() || item.empty())
                continue;
            page.index = index;
            pane.pages.push_back(page);
        }
        // A pane without "=" or without readable pages is still kept, with no pages.
        layout.panes.push_back(std::move(pane));
    }
    return layout;
}
