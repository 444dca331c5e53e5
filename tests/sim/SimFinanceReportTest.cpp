// The simulated report service: which periods each report choice serves,
// one period of one stock, and "[]" for what it does not know.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"

namespace
{
class SimFinanceReportTest : public SimBrokerTest
{
protected:
    // The base class is complete before this body runs, so m_Sim can already name its CA file.
    // Each request in these tests is sent with these settings.
    SimFinanceReportTest() { m_Settings.caBundle = m_Sim.CaFile(); }

    /// The periods of the reply at `path` under the service, in order; "!"
    /// and the status for a reply that is not a 200 array.
    std::vector<std::string> Periods(const std::string& path) const
    {
        // The path is appended as it stands, so a caller starts it with a slash and may add a
        // query string.
        const HttpReply reply = HttpGet(m_Sim.Url("/api/v1/financereport" + path), {}, m_Settings);
        rapidjson::Document doc;
        // The order matters: the body is parsed only after a completed 200, and IsArray is asked
        // only of a document that parsed.
        if (!reply.completed || reply.status != 200 || doc.Parse(reply.body.c_str()).HasParseError() ||
            !doc.IsArray())
        {
            // A 200 whose body is no array comes back as "!200", which keeps it apart from an
            // empty list of periods.
            std::string failed = "!";
            failed += std::to_string(reply.status);
            return {failed};
        }
        std::vector<std::string> periods;
        for (const rapidjson::Value& period : doc.GetArray())
            periods.emplace_back(period["period"].GetString());
        return periods;
    }

    HttpLibrary m_Library;
    TransferSettings m_Settings;
};

TEST_F(SimFinanceReportTest, EachReportChoiceServesItsPeriodsNewestFirst)
{
    const std::vector<std::string> every = Periods("/newFR/every/BBCA");
    // Three years of four quarters make 12, from 202203 to 202412. The size is asserted first
    // because front and back need a non-empty vector.
    ASSERT_EQ(every.size(), 12u);
    EXPECT_EQ(every.front(), "202412");
    EXPECT_EQ(every.back(), "202203");
    EXPECT_EQ(Periods("/newFR/auto/BBCA"),
              (std::vector<std::string>{"202412", "202409", "202406", "202403"}));
    EXPECT_EQ(Periods("/newFR/3m/TLKM"), (std::vector<std::string>{"202403", "202303", "202203"}));
    EXPECT_EQ(Periods("/newFR/12m/TLKM"), (std::vector<std::string>{"202412", "202312", "202212"}));
    // An unserved choice, an unknown stock and a missing code are all answered with 200 and an
    // empty array; a path outside the service gives 404.
    EXPECT_TRUE(Periods("/newFR/1m/BBCA").empty());
    EXPECT_TRUE(Periods("/newFR/every/XXXX").empty());
    EXPECT_TRUE(Periods("/newFR/every/").empty());
    EXPECT_EQ(Periods("/elsewhere"), (std::vector<std::string>{"!404"}));
}

TEST_F(SimFinanceReportTest, OnePeriodOfOneStockCarriesItsItems)
{
    const HttpReply reply =
        HttpGet(m_Sim.Url("/api/v1/financereport/financeReportByPeriod?period=202309&stockcode=TLKM"), {},
                m_Settings);
    ASSERT_EQ(reply.status, 200);
    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(reply.body.c_str()).HasParseError());
    // The index 0 used below is valid only once this holds.
    ASSERT_EQ(doc.Size(), 1u);
    EXPECT_STREQ(doc[0]["stockCode"].GetString(), "TLKM");
    bool assets = false;
    bool ebitda = false;
    for (const rapidjson::Value& item : doc[0]["data"].GetArray())
    {
        assets = assets || std::string(item["name"].GetString()) == "TOTAL_ASSETS";
        ebitda = ebitda || std::string(item["name"].GetString()) == "EV/EBITDA";
    }
    EXPECT_FALSE(assets) << "this quarter has no total assets";
    EXPECT_TRUE(ebitda);
    // Month 07 ends no quarter, so there is no such period.
    EXPECT_TRUE(Periods("/financeReportByPeriod?period=202307&stockcode=TLKM").empty());
    EXPECT_TRUE(Periods("/financeReportByPeriod?period=202306&stockcode=").empty());
    // The same period with a stock code does find a report, so the empty reply above is due to the
    // missing code.
    EXPECT_EQ(Periods("/financeReportByPeriod?period=202306&stockcode=UNVR").size(), 1u);
}
} // namespace
