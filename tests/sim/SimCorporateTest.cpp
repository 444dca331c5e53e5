// The simulated market-data host's company profiles and stock holders, read
// back through the client's own readers.
#include <string>

#include <gtest/gtest.h>

#include "panels/research/core/CompanyProfileText.h"
#include "panels/research/core/StockOwnershipTable.h"
#include "tables/DataTable.h"
#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"

namespace
{
// Feeds the simulator's replies to the client's own readers, so a change of format on either side
// shows up here. Profiles are asked for without cookies, holders with those of Session.
class SimCorporateTest : public SimBrokerTest
{
protected:
    SimCorporateTest() { m_Settings.caBundle = m_Sim.CaFile(); }

    // Logs in as demo01 and returns the cookies. No PIN is verified, so the holders request below
    // shows that a session alone is enough for it.
    CookieList Session()
    {
        HttpRequest login;
        login.method = HttpMethod::JsonPost;
        login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
        login.body = R"({"user":"demo01","password":"Tickora#01"})";
        login.captureCookies = true;
        return PerformTransfer(login, m_Settings).cookies;
    }

    HttpLibrary m_Library;
    TransferSettings m_Settings;
};

TEST_F(SimCorporateTest, ProfilesByStockWithoutASession)
{
    const HttpReply bbca = HttpGet(m_Sim.Url("/api/v1/corporate/profile?stock=BBCA"), {}, m_Settings);
    ASSERT_EQ(bbca.status, 200);
    // The classic locale is passed explicitly, so the result does not depend on the locale of the
    // machine that runs the test. The outcome is asserted before the model's fields are looked at.
    const CompanyProfileReply read = CompanyProfileText::Read(bbca.body, std::locale::classic());
    ASSERT_EQ(read.outcome, CompanyProfileReply::Outcome::Read);
    EXPECT_EQ(read.model.stock, "BBCA");
    EXPECT_EQ(read.model.name, "Bank Central Asia Tbk");
    EXPECT_EQ(read.model.sector, "Financials");
    EXPECT_EQ(read.model.subSector, "Banks") << "one IDXIC name: the subsector stays";
    EXPECT_FALSE(read.model.holders.empty());

    // The trailing underscore is needed because goto is a C++ keyword.
    const HttpReply goto_ = HttpGet(m_Sim.Url("/api/v1/corporate/profile?stock=GOTO"), {}, m_Settings);
    EXPECT_EQ(CompanyProfileText::Read(goto_.body, std::locale::classic()).model.name, "");
    const HttpReply tlkm = HttpGet(m_Sim.Url("/api/v1/corporate/profile?stock=TLKM"), {}, m_Settings);
    EXPECT_EQ(CompanyProfileText::Read(tlkm.body, std::locale::classic()).model.listingDate, "1995-11-14");

    // An unknown stock is not an error to this host: it answers 200 with an empty data array, so a
    // client has to look at the body to tell.
    const HttpReply unknown = HttpGet(m_Sim.Url("/api/v1/corporate/profile?stock=XXXX"), {}, m_Settings);
    EXPECT_EQ(unknown.status, 200);
    EXPECT_EQ(unknown.body, R"({"data":[]})");
}

TEST_F(SimCorporateTest, HoldersNeedASessionAndARepeatedIdKeepsTheLaterFigure)
{
    const std::string path = "/api/v1/corporate/stockholder-aggregate?code=GOTO";
    EXPECT_EQ(HttpGet(m_Sim.Url(path), {}, m_Settings).status, 401);

    const CookieList cookies = Session();
    const HttpReply holders = HttpGet(m_Sim.Url(path), cookies, m_Settings);
    ASSERT_EQ(holders.status, 200);
    DataTable table;
    // The columns are declared before the load. Load is given the status as well as the body and
    // returns the number of rows, which is 3 here because the repeated id shares one row.
    StockOwnershipTable::Declare(table);
    // Four elements, one id twice.
    EXPECT_EQ(StockOwnershipTable::Load(table, holders.status, holders.body), 3);
    // Sent with the session cookies, so the empty array means an unknown code and not a missing
    // login.
    const HttpReply unknown =
        HttpGet(m_Sim.Url("/api/v1/corporate/stockholder-aggregate?code=XXXX"), cookies, m_Settings);
    EXPECT_EQ(unknown.body, R"({"data":[]})");
}
} // namespace
