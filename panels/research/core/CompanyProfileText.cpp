/*
 * Reads a company profile reply into a model of texts, writes that model out as five tabs, and
 * builds the two request URLs. Read takes the plain fields of the first "data" element first and
 * then lets the nested IDXIC and IPO entries override some of them, so that order matters. Write
 * sends a finished model to a CompanyProfileWriter in reading order, each tab between one Begin
 * and one End. The model is all that passes from Read to Write.
 */
#include "panels/research/core/CompanyProfileText.h"

#include <rapidjson/document.h>

#include <optional>
#include <utility>

#include "panels/research/core/CorporateJson.h"
#include "transport/HttpTransport.h"
#include "ui/core/NumberText.h"

namespace
{
using Json = rapidjson::Value;

using CorporateJson::Text;

/// The number under `key` with 2 decimals in `numbers`, or empty.
std::string Number(const Json& object, const char* key, const std::locale& numbers)
{
    // A missing number becomes an empty text rather than a formatted zero, and Write then leaves
    // out its line.
    const std::optional<double> value = CorporateJson::Number(object, key);
    return value ? FormatNumber(numbers, 2, *value) : std::string();
}

/// The array under `key`, or nullptr when it is missing or no array.
const Json* Array(const Json& object, const char* key)
{
    // The pointer leads into the parsed document and is good only as long as that document lives.
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsArray() ? &found->value : nullptr;
}

/// `text` replaced by `replacement` when that is not empty.
void Replace(std::string& text, std::string replacement)
{
    // The test is what keeps the top-level value when the nested entry lacks the field or gives it
    // as another type.
    if (!replacement.empty())
        text = std::move(replacement);
}

void ReadIdxic(const Json& data, CompanyProfileModel& m)
{
    const Json* idxic = Array(data, "IDXIC");
    if (idxic == nullptr)
        return;
    // The order of the targets is the meaning of the positions: entry 0 is the sector and entry 3
    // the subindustry.
    std::string* const targets[] = {&m.sector, &m.subSector, &m.industry, &m.subIndustry};
    // Entries past the fourth are ignored. One that is not an object leaves its own target alone
    // without shifting the others, so a null followed by an object with a "Name" sets only the
    // subsector.
    for (rapidjson::SizeType i = 0; i < idxic->Size() && i < std::size(targets); ++i)
        if ((*idxic)[i].IsObject())
            Replace(*targets[i], Text((*idxic)[i], "Name"));
}

void ReadIpo(const Json& data, CompanyProfileModel& m, const std::locale& numbers)
{
    const Json* ipo = Array(data, "IPO");
    // The emptiness test must precede the [0], since rapidjson asserts on an index out of range.
    if (ipo == nullptr || ipo->Empty() || !(*ipo)[0].IsObject())
        return;
    const Json& first = (*ipo)[0];
    // Fields found only in this entry are assigned directly; the listing date and listed shares
    // already hold top-level values and go through Replace. Price and Nominal are read as text, so
    // a JSON number there counts as missing.
    m.ipoPrice = Text(first, "Price");
    m.nominal = Text(first, "Nominal");
    Replace(m.listingDate, Text(first, "ListingDate"));
    Replace(m.listedShare, Text(first, "ListedShares"));
    m.outstandingShares = Text(first, "IPOOutstandingShares");
    m.pctShareListed = Number(first, "PctShareListed", numbers);
    m.underwriter = Text(first, "Underwriter");
    m.securitiesBureau = Text(first, "SecuritiesAdministrationBureau");
}

// Collects the objects of the array under `key`, each converted by `fill`, in reply order.
// Elements that are not objects are skipped, and a missing array gives an empty list. Entry must
// be named by the caller, as it cannot be deduced from the arguments.
template <typename Entry, typename Fill>
std::vector<Entry> ReadList(const Json& data, const char* key, Fill fill)
{
    std::vector<Entry> list;
    if (const Json* array = Array(data, key))
        for (const Json& element : array->GetArray())
            if (element.IsObject())
                list.push_back(fill(element));
    return list;
}

// Writes label and value pairs to a writer it only refers to, so the writer must outlive it.
class TabLines
{
public:
    explicit TabLines(CompanyProfileWriter& writer) : m_Writer(writer) {}
    void Line(std::string_view label, const std::string& value)
    {
        // An empty value drops its label and newline too, so no bare label appears.
        if (value.empty())
            return;
        m_Writer.Write(label);
        m_Writer.Write(value);
        m_Writer.Write("\n");
    }

private:
    CompanyProfileWriter& m_Writer;
};
} // namespace

CompanyProfileReply CompanyProfileText::Read(std::string_view body, const std::locale& numbers)
{
    CompanyProfileReply reply;
    if (body.empty())
        return reply;
    rapidjson::Document document;
    // The length is passed because a string_view need not end in a zero byte.
    document.Parse(body.data(), body.size());
    if (document.HasParseError())
    {
        reply.outcome = CompanyProfileReply::Outcome::NotJson;
        reply.parseError = static_cast<int>(document.GetParseError());
        return reply;
    }
    // Set ahead of the checks so that each early return below reports Unusable; only reaching the
    // end changes it to Read.
    reply.outcome = CompanyProfileReply::Outcome::Unusable;
    if (!document.IsObject())
        return reply;
    const Json* list = Array(document, "data");
    if (list == nullptr || list->Empty() || !(*list)[0].IsObject())
        return reply;
    const Json& data = (*list)[0];
    CompanyProfileModel& m = reply.model;
    m.stock = Text(data, "stock");
    m.name = Text(data, "name");
    m.address = Text(data, "address");
    m.websiteUrl = Text(data, "websiteUrl");
    m.phone = Text(data, "phone");
    m.fax = Text(data, "fax");
    m.companyEmail = Text(data, "companyEmail");
    m.exchangeAdministration = Text(data, "exchangeAdministration");
    m.foundingDate = Text(data, "foundingDate");
    m.representativeName = Text(data, "representativeName");
    m.npwp = Text(data, "npwp");
    m.annualDividend = Number(data, "annualDividend", numbers);
    m.sector = Text(data, "sector");
    m.subSector = Text(data, "subSector");
    m.generalInformation = Text(data, "generalInformation");
    m.listingDate = Text(data, "listingDate");
    m.listedShare = Text(data, "listedShare");
    // These two calls must follow the assignments above, which would otherwise overwrite the
    // nested values with the top-level ones.
    ReadIdxic(data, m);
    ReadIpo(data, m, numbers);
    // The entries are filled by position, here and in the two lists below, so the order of the
    // Text calls must match the order of the struct's members.
    m.holders = ReadList<CompanyProfileModel::Holder>(data, "StockHolders",
                                                      [](const Json& e)
                                                      {
                                                          return CompanyProfileModel::Holder{
                                                              Text(e, "Name"), Text(e, "HoldingType"),
                                                              Text(e, "Amount"), Text(e, "Percentage")};
                                                      });
    m.directors = ReadList<CompanyProfileModel::Director>(
        data, "Directors",
        [](const Json& e) {
            return CompanyProfileModel::Director{Text(e, "Name"), Text(e, "Role"), Text(e, "Affiliated")};
        });
    m.commissioners = ReadList<CompanyProfileModel::Commissioner>(
        data, "Commissioners",
        [](const Json& e) {
            return CompanyProfileModel::Commissioner{Text(e, "Name"), Text(e, "Role"),
                                                     Text(e, "Independent")};
        });
    reply.outcome = CompanyProfileReply::Outcome::Read;
    return reply;
}

std::string CompanyProfileText::ProfileUrl(std::string_view profileUrl, std::string_view stock)
{
    // The query is appended as it stands, so `profileUrl` must not carry one of its own.
    std::string url(profileUrl);
    url += "?stock=";
    url += PercentEncode(stock);
    return url;
}

std::string CompanyProfileText::StockHolderUrl(std::string_view profileUrl, std::string_view stock)
{
    const size_t scheme = profileUrl.find("://");
    // The search for the path starts behind "://" so that the scheme's own slashes are not taken
    // for it: with "http" the mark is at 4 and the host starts at 7. Without a scheme the host
    // starts at 0.
    const size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const size_t path = profileUrl.find('/', hostStart);
    // Without a slash after the host, `path` is npos and the whole text is kept; otherwise the
    // path and any query behind it are cut off and the port stays.
    std::string url(profileUrl.substr(0, path));
    url += "/api/v1/corporate/stockholder-aggregate?code=";
    url += PercentEncode(stock);
    return url;
}

void CompanyProfileText::Write(const CompanyProfileModel& m, CompanyProfileWriter& writer)
{
    TabLines lines(writer);

    // The names given to Begin repeat the entries of kTabs, in the same order, so renaming a tab
    // means changing both.
    writer.Begin("Profile", 20, 16, true);
    writer.Write(m.stock);
    if (!m.name.empty())
    {
        writer.Write(" " + m.name);
        writer.Write("\n");
    }
    // Begin set the heading's font, so the lines that follow on this tab need their own; the other
    // tabs start at size 10 and need no such call.
    writer.SetFont(10, false);
    // The tabs that place the value are part of each label, so a longer or shorter label may need
    // a different number of them.
    lines.Line("Alamat:\t\t\t\t", m.address);
    lines.Line("Website:\t\t\t\t", m.websiteUrl);
    lines.Line("Phone:\t\t\t\t", m.phone);
    lines.Line("Fax:\t\t\t\t\t", m.fax);
    lines.Line("Email:\t\t\t\t\t", m.companyEmail);
    lines.Line("Exchange Administration:\t\t", m.exchangeAdministration);
    lines.Line("Founding Date:\t\t\t", m.foundingDate);
    lines.Line("Representative:\t\t\t", m.representativeName);
    lines.Line("NPWP:\t\t\t\t", m.npwp);
    lines.Line("Annual Dividend:\t\t\t", m.annualDividend);
    lines.Line("Sector:\t\t\t\t", m.sector);
    lines.Line("Subsector:\t\t\t\t", m.subSector);
    lines.Line("Industry:\t\t\t\t", m.industry);
    lines.Line("Subindustry:\t\t\t\t", m.subIndustry);
    // This label ends in a newline instead of tabs, which puts the text on a line of its own.
    lines.Line("General Information:\n", m.generalInformation);
    writer.End();

    writer.Begin("IPO", 20, 10, false);
    lines.Line("IPO Price:\t\t\t\t", m.ipoPrice);
    lines.Line("Nominal:\t\t\t\t", m.nominal);
    lines.Line("Listing Date:\t\t\t\t", m.listingDate);
    lines.Line("Listed Shares:\t\t\t", m.listedShare);
    lines.Line("Outstanding Shares:\t\t", m.outstandingShares);
    lines.Line("Pct Shares Listed:\t\t\t", m.pctShareListed);
    lines.Line("Underwriter:\t\t\t\t", m.underwriter);
    lines.Line("Sec. Adm. Bureau:\t\t\t", m.securitiesBureau);
    writer.End();

    // Begin and End are called even when there are no holders, so the tab is still cleared of an
    // earlier company's text; the same goes for the two lists below.
    writer.Begin("Stock Holders", 10, 10, false);
    for (const CompanyProfileModel::Holder& h : m.holders)
    {
        lines.Line("Name:\t\t\t\t", h.name);
        lines.Line("HoldingType:\t\t\t\t", h.holdingType);
        lines.Line("Amount:\t\t\t\t", h.amount);
        lines.Line("Percentage:\t\t\t\t", h.percentage);
        // Written outside Line, so the separator appears even after a holder whose fields are all
        // empty.
        writer.Write("\n");
    }
    writer.End();

    writer.Begin("Directors", 10, 10, false);
    for (const CompanyProfileModel::Director& d : m.directors)
    {
        lines.Line("Name:\t\t\t\t", d.name);
        lines.Line("Role:\t\t\t\t\t", d.role);
        lines.Line("Affiliated:\t\t\t\t", d.affiliated);
        writer.Write("\n");
    }
    writer.End();

    writer.Begin("Commissioners", 10, 10, false);
    for (const CompanyProfileModel::Commissioner& c : m.commissioners)
    {
        lines.Line("Name:\t\t\t\t", c.name);
        lines.Line("Role:\t\t\t\t\t", c.role);
        lines.Line("Independent:\t\t\t", c.independent);
        writer.Write("\n");
    }
    writer.End();
}
