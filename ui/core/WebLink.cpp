#include "ui/core/WebLink.h"

#include <algorithm>
#include <cctype>
#include <string_view>

bool IsWebLink(const std::string& url)
{
    // A space or control character has no place in a URL; letting one through
    // would hand the browser (or its launcher) something other than an address.
    if (std::any_of(url.begin(), url.end(),
                    [](char c)
                    {
                        const auto byte = static_cast<unsigned char>(c);
                        return byte <= 0x20 || byte == 0x7F;
                    }))
        return false;

    const auto separator = url.find("://");
    if (separator == std::string::npos)
        return false;
    std::string scheme = url.substr(0, separator);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (scheme != "http" && scheme != "https")
        return false;

    const std::string_view rest = std::string_view(url).substr(separator + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Without a host the browser would fall back to guessing what was meant.
    const auto at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}
