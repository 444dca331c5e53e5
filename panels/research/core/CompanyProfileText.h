#pragma once

#include <locale>
#include <string>
#include <string_view>
#include <vector>

/// One company's profile as the profile reply gives it, every field a text
/// (empty when the reply lacks it or gives another JSON type).
struct CompanyProfileModel
{
    struct Holder
    {
        std::string name, holdingType, amount, percentage;
    };
    struct Director
    {
        std::string name, role, affiliated;
    };
    struct Commissioner
    {
        std::string name, role, independent;
    };

    std::string stock, name, address, websiteUrl, phone, fax, companyEmail, exchangeAdministration,
        foundingDate, representativeName, npwp, annualDividend, sector, subSector, industry, subIndustry,
        generalInformation;
    std::string ipoPrice, nominal, listingDate, listedShare, outstandingShares, pctShareListed, underwriter,
        securitiesBureau;
    std::vector<Holder> holders;
    std::vector<Director> directors;
    std::vector<Commissioner> commissioners;
};

/// What reading a profile reply came to.
struct CompanyProfileReply
{
    enum class Outcome
    {
        Empty,    ///< no body: nothing to say, nothing to change
        NotJson,  ///< `parseError` holds the parser's code
        Unusable, ///< no "data" array with an object first: nothing changes
        Read,
    };
    Outcome outcome = Outcome::Empty;
    int parseError = 0;
    CompanyProfileModel model;
};

/// Where the profile's tabs are written to: the rich-text pages on screen, a
/// recording writer in tests. Calls come in the order the text reads.
class CompanyProfileWriter
{
public:
    virtual ~CompanyProfileWriter() = default;
    /// Starts one tab afresh (its text cleared): paragraph spacing after
    /// (before is 0), font size, bold.
    virtual void Begin(std::string_view tab, int spacingAfter, int fontSize, bool bold) = 0;
    /// The size and weight of the text that follows on the same tab.
    virtual void SetFont(int fontSize, bool bold) = 0;
    virtual void Write(std::string_view text) = 0;
    /// The tab is complete.
    virtual void End() = 0;
};

namespace CompanyProfileText
{
/// The tabs written, in order.
inline constexpr std::string_view kTabs[] = {"Profile", "IPO", "Stock Holders", "Directors", "Commissioners"};

/// Reads a profile reply: only "data"[0]; a field of the wrong type counts
/// as missing; "IDXIC" names 0 to 3 replace sector and subsector and give
/// industry and subindustry; "IPO"[0]'s "ListingDate" and "ListedShares"
/// replace the top-level ones. The two numbers are written with 2 decimals
/// in `numbers`.
CompanyProfileReply Read(std::string_view body, const std::locale& numbers);

/// The profile of `stock` at the profile service `profileUrl`: "?stock="
/// and the code, percent-encoded.
std::string ProfileUrl(std::string_view profileUrl, std::string_view stock);
/// The holders of 1 % or more of `stock`, asked on the scheme and host (with
/// its port) of `profileUrl`: "/api/v1/corporate/stockholder-aggregate?code="
/// and the code, percent-encoded.
std::string StockHolderUrl(std::string_view profileUrl, std::string_view stock);

/// Writes the five tabs of `model`: a line (label, value, newline) only for
/// a value that is not empty; the heading of "Profile" bold at 16, the rest
/// at 10; an empty line after each holder, director and commissioner.
void Write(const CompanyProfileModel& model, CompanyProfileWriter& writer);
} // namespace CompanyProfileText
