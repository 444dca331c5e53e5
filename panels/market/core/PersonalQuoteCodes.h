#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// What a watch list's codes become in its window: the codes listed, in the
/// list's order and each once, at most a list's size; those of them that
/// are stocks, which the window subscribes; those that are not, which it
/// names and never subscribes; and how many codes did not fit.
struct PersonalQuoteCodes
{
    std::vector<std::string> listed;
    std::vector<std::string> stocks;
    std::vector<std::string> unknown;
    /// Codes after the first `limit` distinct ones, left out.
    std::size_t leftOut = 0;
};

/// Sorts `codes` (a list file's or the server's, in order) with `isStock`
/// telling the codes of the stock list. Empty codes are dropped, a repeated
/// code is listed once. Linear in the codes; `isStock` runs once for each
/// code listed. Any thread.
PersonalQuoteCodes SortPersonalQuoteCodes(const std::vector<std::string>& codes, std::size_t limit,
                                          const std::function<bool(std::string_view)>& isStock);

/// What the customer is told once a list `name` is loaded: the codes that
/// are no stocks, the first few by name; the limit, when codes were left out
/// (the file is then left as it is). "" when there is nothing to tell.
std::string PersonalQuoteLoadNotice(std::string_view name, const PersonalQuoteCodes& codes,
                                    std::size_t limit);
