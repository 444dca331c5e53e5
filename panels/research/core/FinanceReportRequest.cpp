#include "panels/research/core/FinanceReportRequest.h"

#include <string_view>

#include "transport/HttpTransport.h"

namespace
{
constexpr std::string_view kNameForbidden = "/\\?*[]:";
constexpr size_t kSheetNameLimit = 31;

std::string WithoutForbidden(const std::string& text)
{
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text)
        if (kNameForbidden.find(c) == std::string_view::npos)
            kept += c;
    return kept;
}

/// Cuts `text` to at most `limit` bytes without splitting a UTF-8 character.
std::string CutUtf8(const std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}
} // namespace

namespace FinanceReportRequest
{
std::string ReportUrl(const std::string& base, const std::string& period, const std::string& stock)
{
    std::string url = base;
    url += "/newFR/";
    url += PercentEncode(period);
    url += '/';
    url += PercentEncode(stock);
    return url;
}

std::string PeriodUrl(const std::string& base, const std::string& period, const std::string& stock)
{
    std::string url = base;
    url += "/financeReportByPeriod?period=";
    url += PercentEncode(period);
    url += "&stockcode=";
    url += PercentEncode(stock);
    return url;
}

std::string ComparePeriod(const std::string& year, int quarterChoice)
{
    static constexpr const char* kMonths[] = {"03", "06", "09", "12"};
    if (quarterChoice < 0 || quarterChoice >= 4)
        return year;
    return year + kMonths[quarterChoice];
}

std::string ExportFileName(const std::string& stock)
{
    std::string name = "FinanceReport_";
    name += WithoutForbidden(stock);
    name += ".xlsx";
    return name;
}

std::string ExportSheetName(const std::string& period)
{
    // A sheet name also may not start or end with an apostrophe; the
    // service's period texts never hold one, but a name is never refused.
    std::string name = WithoutForbidden(period);
    while (!name.empty() && name.front() == '\'')
        name.erase(name.begin());
    name = CutUtf8(name, kSheetNameLimit);
    while (!name.empty() && name.back() == '\'')
        name.pop_back();
    return name.empty() ? "Sheet1" : name;
}

std::string FailureText(int status, const std::string& body)
{
    if (status == 200)
        return std::string();
    // Appended, not added to a literal: g++ 12 at -O3 warns falsely there.
    std::string text = "FinanceReport: ";
    if (status < 100)
        text += body;
    else
    {
        text += "HTTP status ";
        text += std::to_string(status);
    }
    return text;
}

std::string ParseFailureText(int code)
{
    std::string text = "FinanceReport: ";
    text += std::to_string(code);
    return text;
}
} // namespace FinanceReportRequest
