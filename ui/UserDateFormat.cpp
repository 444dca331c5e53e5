#include "ui/UserDateFormat.h"

#include <array>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <locale.h>

#include <wx/uilocale.h>

namespace
{
// Every variable the C library reads to resolve a locale's categories.
constexpr std::array<const char*, 14> LocaleVariables = {
    "LC_ALL",     "LANG",         "LC_CTYPE",       "LC_NUMERIC",       "LC_TIME",
    "LC_COLLATE", "LC_MONETARY",  "LC_MESSAGES",    "LC_PAPER",         "LC_NAME",
    "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

std::optional<std::string> LocaleVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

/// The locale the C library gives the time category from the environment.
std::string UserTimeLocale()
{
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"})
        if (const std::optional<std::string> value = LocaleVariable(name))
            return *value;
    return "C";
}

/// The locale variables as they are, put back when it goes.
class SavedLocaleVariables
{
public:
    SavedLocaleVariables()
    {
        for (const char* name : LocaleVariables)
        {
            const char* value = std::getenv(name);
            m_Saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~SavedLocaleVariables()
    {
        for (const auto& [name, value] : m_Saved)
        {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    SavedLocaleVariables(const SavedLocaleVariables&) = delete;
    SavedLocaleVariables& operator=(const SavedLocaleVariables&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_Saved;
};
} // namespace

void UseUserDateFormat()
{
    const std::string time = UserTimeLocale();
    if (time == "C" || time == "POSIX")
        return;
    // A name the machine has no locale for leaves the pickers as they are.
    const locale_t probe = newlocale(LC_TIME_MASK, time.c_str(), static_cast<locale_t>(nullptr));
    if (probe == static_cast<locale_t>(nullptr))
        return;
    freelocale(probe);

    // The toolkit takes its UI locale (the pickers' date format, but also
    // the separators its number filters accept) from the whole environment,
    // and sets the C library's locale to it on the way. The program reads
    // numbers in its own locale and writes protocol texts through the C
    // library: only the time category may change, and only the toolkit's.
    const std::string library = std::setlocale(LC_ALL, nullptr);
    {
        const SavedLocaleVariables saved;
        for (const char* name : LocaleVariables)
            ::unsetenv(name);
        ::setenv("LANG", "C", 1);
        ::setenv("LC_TIME", time.c_str(), 1);
        wxUILocale::UseDefault();
    }
    std::setlocale(LC_ALL, library.c_str());
}
