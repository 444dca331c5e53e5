// The holders page against the simulated market-data host on a real
// display: the holders of a stock numbered as shown, a repeated id once,
// nothing without a session, and a stock picked while the former load is
// held showing only its own holders.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include "panels/research/StockOwnership.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"
#include "ui/CustomGrid.h"

namespace stock_ownership_test
{
// Kept without a query because the simulator's hold, release and request log are addressed by the
// bare path. Url adds the stock code.
constexpr const char* kAggregatePath = "/api/v1/corporate/stockholder-aggregate";

// Logs in to the simulated host first, then builds the page. Tests pass the cookies and transfer
// settings to each Load themselves, which lets one of them leave the session out.
class StockOwnershipTest : public SimBrokerTest
{
protected:
    void SetUp() override
    {
        // A reference, so the CA file set here also serves the loads made later with m_Transfer.
        TransferSettings& transfer = m_Transfer;
        transfer.caBundle = m_Sim.CaFile();
        HttpRequest login;
        login.method = HttpMethod::JsonPost;
        login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
        login.body = R"({"user":"demo01","password":"Tickora#01"})";
        login.captureCookies = true;
        m_Cookies = PerformTransfer(login, transfer).cookies;
        // A failure here leaves SetUp before the frame exists and the test body is skipped.
        // TearDown still runs, which is why it checks m_Frame for null.
        ASSERT_FALSE(m_Cookies.empty());

        m_Frame = new wxFrame(nullptr, wxID_ANY, "Stock Ownership", wxPoint(40, 40), wxSize(760, 360));
        m_Page = new StockOwnership(m_Frame, "ownership", std::locale::classic());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Page, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }

    void TearDown() override
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
    }

    // Url("GOTO") asks for the aggregate path followed by "?code=GOTO". The code is appended as it
    // stands, without encoding.
    std::string Url(const std::string& code) const
    {
        std::string path = kAggregatePath;
        path += "?code=";
        path += code;
        return m_Sim.Url(path);
    }

    // Reads column 1 from the top, so an index into the result is also a grid row.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < m_Page->GetGrid()->GetNumberRows(); ++row)
            names.push_back(m_Page->GetGrid()->GetCellValue(row, 1).utf8_string());
        return names;
    }

    TransferSettings m_Transfer;
    CookieList m_Cookies;
    wxFrame* m_Frame = nullptr;
    // A child of m_Frame and deleted with it.
    StockOwnership* m_Page = nullptr;
};

TEST_F(StockOwnershipTest, TheHoldersOfAStockNumberedOncePerId)
{
    CustomGrid* grid = m_Page->GetGrid();
    EXPECT_EQ(grid->GetNumberCols(), 7);
    EXPECT_EQ(grid->GetColLabelValue(3), "Local/Foreign");
    EXPECT_EQ(grid->GetNumberRows(), 0);

    m_Page->Load(Url("GOTO"), m_Cookies, m_Transfer);
    ASSERT_TRUE(PumpUntil([&] { return grid->GetNumberRows() == 3; }));
    EXPECT_FALSE(m_Page->IsLoading());
    const std::vector<std::string> names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "SVF GT Subco (Singapore) Pte Ltd"), 1);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(grid->GetCellValue(row, 0), std::to_string(row + 1));
    // The repeated holder keeps its later figure.
    const auto svf = std::find(names.begin(), names.end(), "SVF GT Subco (Singapore) Pte Ltd");
    // Without this stop a missing name would give index 3, one past the last row.
    ASSERT_NE(svf, names.end());
    EXPECT_EQ(grid->GetCellValue(static_cast<int>(svf - names.begin()), 5), "8.00");

    // Without the session's cookies the host refuses: the grid empties.
    m_Page->Load(Url("GOTO"), {}, m_Transfer);
    // The grid held three rows before this load, so the wait cannot succeed on its starting state.
    ASSERT_TRUE(PumpUntil([&] { return grid->GetNumberRows() == 0; }));
    std::vector<std::string> cookies;
    for (const SimRequest& request : m_Sim.Received())
        if (request.path == kAggregatePath)
            cookies.push_back(request.Header("Cookie"));
    // One request per Load. The log compares the path without its query, so both GOTO requests
    // match.
    ASSERT_EQ(cookies.size(), 2U);
    EXPECT_NE(cookies[0], "");
    EXPECT_EQ(cookies[1], "");
}

TEST_F(StockOwnershipTest, AStockPickedWhileALoadIsHeldShowsOnlyItsOwnHolders)
{
    // Set before the load, so that the GOTO request is the one held.
    m_Sim.HoldNext(kAggregatePath);
    m_Page->Load(Url("GOTO"), m_Cookies, m_Transfer);
    // Loading BBCA before GOTO is held could put the hold on the wrong request.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kAggregatePath) == 1; }));
    m_Page->Load(Url("BBCA"), m_Cookies, m_Transfer);
    // Both stocks have three holders, so the row count cannot tell them apart and the names have
    // to be compared at the end.
    ASSERT_TRUE(PumpUntil([&] { return m_Page->GetGrid()->GetNumberRows() == 3 && !m_Page->IsLoading(); }));
    m_Sim.Release(kAggregatePath);
    // The released GOTO reply arrives at a request nobody waits for: two
    // requests answered, and still BBCA's holders only.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kAggregatePath) == 0; }));
    // Names reads the cells of the grid, so the grid is refreshed and given time to settle before
    // the comparison.
    m_Page->RefreshNow();
    PumpUntil([&] { return !m_Page->GetGrid()->IsRefreshBusy(); });
    EXPECT_EQ(Names(), (std::vector<std::string>{"PT Dwimuria Investama Andalan", "Robert Budi Hartono",
                                                 "Bambang Hartono"}));
}
} // namespace stock_ownership_test
