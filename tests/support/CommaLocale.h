#pragma once

#include <locale>
#include <string>

namespace comma_locale_detail
{
class CommaPunct : public std::numpunct<char>
{
protected:
    char do_thousands_sep() const override { return ','; }
    char do_decimal_point() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class DotPunct : public std::numpunct<char>
{
protected:
    char do_thousands_sep() const override { return '.'; }
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};
} // namespace comma_locale_detail

/// Groups thousands by three with "," and points with ".", whatever locales
/// the machine has.
inline const std::locale& CommaLocale()
{
    static const std::locale locale(std::locale::classic(), new comma_locale_detail::CommaPunct);
    return locale;
}

/// Groups thousands by three with "." and points with ",", as Indonesian does.
inline const std::locale& DotLocale()
{
    static const std::locale locale(std::locale::classic(), new comma_locale_detail::DotPunct);
    return locale;
}
