// The company profile's reply read into its fields and written into its
// five tabs through a writer that records every call.
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/research/core/CompanyProfileText.h"

namespace
{
// Supplies the separators from code, so the expected texts do not depend on which locales the
// machine has installed.
class CommaPunct : public std::numpunct<char>
{
protected:
    char do_thousands_sep() const override { return ','; }
    char do_decimal_point() const override { return '.'; }
    // This is one byte of value 3, not the digit '3'. The last group size repeats, so 1234567 is
    // written as 1,234,567.
    std::string do_grouping() const override { return "\3"; }
};

// The locale owns the facet and deletes it with the last locale that uses it, so the bare new
// needs no delete. Everything but the number punctuation stays as in the classic locale.
const std::locale kComma(std::locale::classic(), new CommaPunct);

/// Every call as one text: "[tab spacing size bold]", "{size bold}", the
/// written text itself, and "." for the end of a tab.
class RecordingWriter : public CompanyProfileWriter
{
public:
    void Begin(std::string_view tab, int spacingAfter, int fontSize, bool bold) override
    {
        m_Calls.push_back("[" + std::string(tab) + " " + std::to_string(spacingAfter) + " " +
                          std::to_string(fontSize) + (bold ? " bold]" : "]"));
    }
    void SetFont(int fontSize, bool bold) override
    {
        m_Calls.push_back("{" + std::to_string(fontSize) + (bold ? " bold}" : "}"));
    }
    void Write(std::string_view text) override { m_Calls.emplace_back(text); }
    // Tab() stops at this mark, so a written text that is itself just "." would be taken for the
    // end of the tab.
    void End() override { m_Calls.emplace_back("."); }

    /// The text of one tab, its calls joined.
    std::string Tab(const std::string& tab) const
    {
        std::string text;
        bool in = false;
        for (const std::string& call : m_Calls)
        {
            // Searching backwards from position 0 can match only at the start of the call. The
            // space after the name keeps a tab from matching a longer name that begins with it.
            if (call.rfind("[" + tab + " ", 0) == 0)
                in = true;
            else if (in && call == ".")
                return text;
            else if (in)
                text += call;
        }
        // Reached when the tab was not begun, which gives an empty text, or when it was begun but
        // not ended, which gives what was written so far.
        return text;
    }

    // Public, so that a test can also check the order of calls across tabs, which Tab() does not
    // show.
    std::vector<std::string> m_Calls;
};

CompanyProfileModel ReadModel(const std::string& body)
{
    const CompanyProfileReply reply = CompanyProfileText::Read(body, kComma);
    // A failed expectation does not stop here: the model is returned anyway and the caller's own
    // checks still run. The body is printed to tell which reply it was.
    EXPECT_EQ(reply.outcome, CompanyProfileReply::Outcome::Read) << body;
    return reply.model;
}
} // namespace

TEST(CompanyProfileTextTest, TheFirstElementIsReadWithReplacementsAndNumbersInTheLocale)
{
    // The body mixes the cases checked below: a second element that must be ignored, numbers where
    // texts belong (phone, Nominal), a bare 7 among the holders, and people with and without the
    // optional keys.
    const CompanyProfileModel m = ReadModel(R"({"data":[{
        "stock":"BBCA","name":"Bank Central Asia Tbk","address":"Menara BCA, Jakarta","fax":"021-23588300",
        "annualDividend":1234.5,"sector":"Finance","subSector":"Bank","phone":12345,
        "IDXIC":[{"Name":"Financials"}],
        "listingDate":"2000-05-31","listedShare":"24,655,010,000",
        "IPO":[{"Price":"1400","ListedShares":"662,400,000","PctShareListed":22.5,"Nominal":500}],
        "StockHolders":[{"Name":"PT Dwimuria Investama Andalan","Amount":"67,729,950,000","Percentage":"54.94"},7],
        "Directors":[{"Name":"Jahja Setiaatmadja","Role":"Presiden Direktur"},
                     {"Name":"Armand Hartono","Role":"Wakil Presiden Direktur","Affiliated":"Ya"}],
        "Commissioners":[{"Name":"Djohan Emir Setijoso","Role":"Presiden Komisaris","Independent":"Tidak"}]},
        {"stock":"BBRI"}]})");
    EXPECT_EQ(m.stock, "BBCA");
    // A JSON number is written with two decimals and the locale's grouping, so 1234.5 becomes
    // 1,234.50. Values that arrive as texts, such as the Price "1400", are kept as they are.
    EXPECT_EQ(m.annualDividend, "1,234.50");
    EXPECT_EQ(m.phone, "") << "a number where a text belongs counts as missing";
    // One IDXIC name: only the sector is replaced.
    EXPECT_EQ(m.sector, "Financials");
    EXPECT_EQ(m.subSector, "Bank");
    EXPECT_EQ(m.industry, "");
    // An IPO without ListingDate keeps the top-level date, its ListedShares replace the other.
    EXPECT_EQ(m.listingDate, "2000-05-31");
    EXPECT_EQ(m.listedShare, "662,400,000");
    EXPECT_EQ(m.pctShareListed, "22.50");
    // Nominal arrives as the number 500 and is treated like phone above, whereas PctShareListed is
    // expected as a number and gets formatted.
    EXPECT_EQ(m.nominal, "");
    ASSERT_EQ(m.holders.size(), 1U) << "elements that are no object are skipped";
    EXPECT_EQ(m.holders[0].holdingType, "");
    ASSERT_EQ(m.directors.size(), 2U);
    EXPECT_EQ(m.directors[0].affiliated, "");

    RecordingWriter writer;
    CompanyProfileText::Write(m, writer);
    EXPECT_EQ(writer.m_Calls.front(), "[Profile 20 16 bold]");
    // An empty field leaves out its whole line, label included: there is none for the phone or the
    // industry. The size 16 bold font covers just the line with stock and name, then {10} switches
    // to the plain one.
    EXPECT_EQ(writer.Tab("Profile"), "BBCA Bank Central Asia Tbk\n{10}Alamat:\t\t\t\tMenara BCA, Jakarta\n"
                                     "Fax:\t\t\t\t\t021-23588300\nAnnual Dividend:\t\t\t1,234.50\n"
                                     "Sector:\t\t\t\tFinancials\nSubsector:\t\t\t\tBank\n");
    EXPECT_EQ(writer.Tab("IPO"), "IPO Price:\t\t\t\t1400\nListing Date:\t\t\t\t2000-05-31\n"
                                 "Listed Shares:\t\t\t662,400,000\nPct Shares Listed:\t\t\t22.50\n");
    // A blank line closes each entry. The holding type is empty, so it has no line, and the
    // skipped 7 leaves no trace.
    EXPECT_EQ(writer.Tab("Stock Holders"), "Name:\t\t\t\tPT Dwimuria Investama Andalan\n"
                                           "Amount:\t\t\t\t67,729,950,000\nPercentage:\t\t\t\t54.94\n\n");
    EXPECT_EQ(writer.Tab("Directors"), "Name:\t\t\t\tJahja Setiaatmadja\nRole:\t\t\t\t\tPresiden Direktur\n\n"
                                       "Name:\t\t\t\tArmand Hartono\nRole:\t\t\t\t\tWakil Presiden Direktur\n"
                                       "Affiliated:\t\t\t\tYa\n\n");
    EXPECT_EQ(writer.Tab("Commissioners"),
              "Name:\t\t\t\tDjohan Emir Setijoso\nRole:\t\t\t\t\tPresiden Komisaris\n"
              "Independent:\t\t\tTidak\n\n");
    // The tabs have to begin in this order, and Profile alone starts in bold.
    const std::vector<std::string> begins = {"[Profile 20 16 bold]", "[IPO 20 10]", "[Stock Holders 10 10]",
                                             "[Directors 10 10]", "[Commissioners 10 10]"};
    std::vector<std::string> seen;
    for (const std::string& call : writer.m_Calls)
        if (call.front() == '[')
            seen.push_back(call);
    EXPECT_EQ(seen, begins);
}

TEST(CompanyProfileTextTest, WithoutANameTheFirstLineFollowsTheBoldStock)
{
    // The first four IDXIC names fill sector, subsector, industry and subindustry in that order;
    // the fifth, "More", must appear nowhere.
    const CompanyProfileModel m = ReadModel(
        R"({"data":[{"stock":"GOTO","address":"Jakarta","generalInformation":"Teknologi",
        "IDXIC":[{"Name":"Technology"},{"Name":"Software"},{"Name":"Online"},{"Name":"Apps"},{"Name":"More"}]}]})");
    RecordingWriter writer;
    CompanyProfileText::Write(m, writer);
    // The line break after the name is missing together with the name, so "Alamat:" follows the
    // stock directly. The general information stands on a line of its own below its label.
    EXPECT_EQ(writer.Tab("Profile"), "GOTO{10}Alamat:\t\t\t\tJakarta\nSector:\t\t\t\tTechnology\n"
                                     "Subsector:\t\t\t\tSoftware\nIndustry:\t\t\t\tOnline\n"
                                     "Subindustry:\t\t\t\tApps\nGeneral Information:\nTeknologi\n");
    EXPECT_EQ(writer.Tab("Directors"), "") << "a missing array leaves its tab empty";
}

TEST(CompanyProfileTextTest, RepliesThatChangeNothing)
{
    struct Case
    {
        const char* body;
        CompanyProfileReply::Outcome outcome;
    };
    // A cut-off object counts as NotJson just like plain text. Unusable is for valid JSON in which
    // "data" is not an array that starts with an object.
    const Case cases[] = {
        {"", CompanyProfileReply::Outcome::Empty},
        {"Couldn't connect to server", CompanyProfileReply::Outcome::NotJson},
        {"{\"data\":", CompanyProfileReply::Outcome::NotJson},
        {"[]", CompanyProfileReply::Outcome::Unusable},
        {"{}", CompanyProfileReply::Outcome::Unusable},
        {"{\"data\":{}}", CompanyProfileReply::Outcome::Unusable},
        {"{\"data\":[]}", CompanyProfileReply::Outcome::Unusable},
        {"{\"data\":[\"BBCA\"]}", CompanyProfileReply::Outcome::Unusable},
    };
    for (const Case& c : cases)
    {
        const CompanyProfileReply reply = CompanyProfileText::Read(c.body, kComma);
        EXPECT_EQ(reply.outcome, c.outcome) << c.body;
        // The parse error must be non-zero for NotJson and zero for the other outcomes, the empty
        // body included.
        EXPECT_EQ(reply.parseError != 0, c.outcome == CompanyProfileReply::Outcome::NotJson) << c.body;
    }
}

TEST(CompanyProfileTextTest, BothAddressesEncodeTheCodeAndTheHoldersShareTheProfilesHost)
{
    EXPECT_EQ(CompanyProfileText::ProfileUrl("https://h:9443/api/v1/corporate/profile", "BBCA"),
              "https://h:9443/api/v1/corporate/profile?stock=BBCA");
    // The & and = in the code have to be encoded, or the code would split into further query
    // parameters. A space becomes %20, not +.
    EXPECT_EQ(CompanyProfileText::ProfileUrl("https://h/p", "A&B=C D"), "https://h/p?stock=A%26B%3DC%20D");
    // Scheme, host and port are taken from the profile's address, while its path and query are
    // replaced. An address without a path works as well, and the + in the code becomes %2B.
    const struct
    {
        const char* profileUrl;
        const char* url;
    } cases[] = {
        {"https://127.0.0.1:9443/api/v1/corporate/profile",
         "https://127.0.0.1:9443/api/v1/corporate/stockholder-aggregate?code=X%2BY"},
        {"http://report.example", "http://report.example/api/v1/corporate/stockholder-aggregate?code=X%2BY"},
        {"https://report.example/other/profile?x=1",
         "https://report.example/api/v1/corporate/stockholder-aggregate?code=X%2BY"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompanyProfileText::StockHolderUrl(c.profileUrl, "X+Y"), c.url) << c.profileUrl;
}
