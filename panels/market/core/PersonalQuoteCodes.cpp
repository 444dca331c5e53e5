/*
 * Sorts a watch list's codes into those kept, those to subscribe and those unknown, then words a
 * notice from the result. SortPersonalQuoteCodes fills the counts and lists that
 * PersonalQuoteLoadNotice reads, and both need the same `limit` for the notice to be true.
 */
#include "panels/market/core/PersonalQuoteCodes.h"

#include <unordered_set>

#include <fmt/format.h>

namespace
{
/// Codes named in the notice before the rest is only counted.
constexpr std::size_t kNamedUnknown = 10;
} // namespace

PersonalQuoteCodes SortPersonalQuoteCodes(const std::vector<std::string>& codes, std::size_t limit,
                                          const std::function<bool(std::string_view)>& isStock)
{
    PersonalQuoteCodes sorted;
    // Holds views into `codes`, which outlives the set. Views into `sorted.listed` would dangle
    // once that vector grew and moved its strings.
    std::unordered_set<std::string_view> seen;
    for (const std::string& code : codes)
    {
        if (code.empty() || seen.count(code) > 0)
            continue;
        // Comes after the test for repeats, so a repeat of a listed code is not counted as left
        // out: with limit 2, the codes A, B, A, C list A and B and leave out 1.
        if (sorted.listed.size() == limit)
        {
            ++sorted.leftOut;
            continue;
        }
        seen.insert(code);
        sorted.listed.push_back(code);
        (isStock(code) ? sorted.stocks : sorted.unknown).push_back(code);
    }
    return sorted;
}

std::string PersonalQuoteLoadNotice(std::string_view name, const PersonalQuoteCodes& codes, std::size_t limit)
{
    std::string notice;
    if (!codes.unknown.empty())
    {
        std::string named;
        for (std::size_t i = 0; i < codes.unknown.size() && i < kNamedUnknown; ++i)
        {
            if (i > 0)
                named += ", ";
            named += codes.unknown[i];
        }
        // With 12 unknown codes, ten are named and " and 2 more" follows.
        if (codes.unknown.size() > kNamedUnknown)
            named += fmt::format(" and {} more", codes.unknown.size() - kNamedUnknown);
        notice +=
            codes.unknown.size() == 1
                ? fmt::format("The list \"{}\" names {}, which is no listed stock: it gets no quotes.", name,
                              named)
                : fmt::format("The list \"{}\" names {} codes that are no listed stocks: {}. They get no "
                              "quotes.",
                              name, codes.unknown.size(), named);
    }
    if (codes.leftOut > 0)
    {
        // The blank line is needed only when the unknown codes have already been reported.
        if (!notice.empty())
            notice += "\n\n";
        notice +=
            fmt::format("The list \"{}\" holds {} codes, more than the {} a list can hold: the first {} are "
                        "kept, and its file is left as it is (Save List As keeps these under a name).",
                        name, codes.listed.size() + codes.leftOut, limit, codes.listed.size());
    }
    return notice;
}
