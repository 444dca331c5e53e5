// The account lists of a main window's crowded page against the simulated
// broker, with demo01's 0011D0001 (trades of the day, earlier trades, cash
// withdrawals, rights): a reply the program cannot read (a gateway's page
// answered with status 200) is said in the list's failure line, never shown
// as an account without rows, and an empty reply stays silent.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "panels/account/TradeHistory.h"
#include "panels/account/TradeList.h"
#include "panels/account/WDList.h"
#include "products/rights/RightsRequestList.h"
#include "tables/DataTable.h"
#include "tests/app/MainFormAccountWindows.h"
#include "transport/FetchFailure.h"
#include "transport/HttpTransport.h"
#include "ui/CustomButton.h"
#include "ui/ListFailureLine.h"

namespace account_lists_failures_test
{
constexpr const char* Regular = "0011D0001";
constexpr const char* Pin = "246810";
// Goes out with status 200, so the status tells nothing and only the body can make the read fail.
constexpr const char* GatewayPage =
    "<html><head><title>503</title></head><body>Service temporarily unavailable</body></html>\n";

class AccountListsFailuresTest : public MainFormAccountWindows
{
protected:
    AccountListsFailuresTest() : MainFormAccountWindows("demo01", "Tickora#01", {Regular}, Pin) {}

    // Counts under the table's lock, which is given back on return. Each poll of a wait takes it
    // anew, so none is held while events are pumped.
    static int Rows(const DataTable& table)
    {
        DataTable::ScopedLock lock(table);
        return table.GetRowCount();
    }
};

TEST_F(AccountListsFailuresTest, AReplyThatDoesNotReadIsSaidAndAnEmptyOneStaysSilent)
{
    TIKOProClass& engine = m_Host.m_Engine;
    // Entered before the withdrawal list opens, so that its first fetch brings the two rows which
    // the wait below and the "Cash Withdraw List" case count on.
    for (const char* amount : {"1000000", "2500000"})
        ASSERT_EQ(engine.ProcessCashWithdraw(Regular, "2026-12-21", amount, "872000110001", "001900110001",
                                             "Satu Juta"),
                  1);
    IFMWorkspacePanel& page = Page();
    page.AddTradeList(Regular);
    TradeList& trades = Newest<TradeList>();
    page.AddTradeHistory(Regular);
    TradeHistory& history = Newest<TradeHistory>();
    page.AddCashWithdrawList(Regular);
    WDList& withdrawals = Newest<WDList>();
    page.AddRightsRequestList(Regular);
    RightsRequestList& rights = Newest<RightsRequestList>();
    // Every list must be filled before the first bad reply: the 3 trades and 2 withdrawals
    // expected to stay are the ones fetched here, and a first fetch still out could take a reply
    // meant for a refresh. GetRequests() is tested before its table is read, since it may still be
    // null.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return Rows(trades.GetTradeTable()) == 3 && Rows(history.GetHistoryTable()) == 31 &&
                   withdrawals.GetRequests() && Rows(withdrawals.GetRequests()->Table) == 2 &&
                   !rights.IsLoading() && Rows(rights.GetAvailableTable()) > 0;
        }));

    // Two wordings: a list that keeps its earlier rows adds Stale, one left without rows does not.
    // The trade list keeps 3 rows and says `stale`; the history drops to 0 and says `unreadable`.
    const std::string unreadable = std::string(ListFailureLine::Lead) + " " + FetchFailure::Unreadable();
    const std::string stale = unreadable + " " + ListFailureLine::Stale;
    // One window, how to refresh it and what must follow. `lines` and `said` run in parallel, so
    // an entry added to one needs its partner at the same index in the other.
    struct Case
    {
        const char* what;
        std::vector<std::string> requests;
        wxWindow* refresh;
        std::vector<const ListFailureLine*> lines;
        /// What each line says after the gateway's page.
        std::vector<std::string> said;
        // A function and not a number, because the count is taken after each reply; the
        // withdrawals' GetRequests() is asked afresh each time too.
        std::function<int()> rows;
        /// The rows shown after the gateway's page, and after an empty reply.
        int rowsAfterPage;
        // The empty reply comes second and so meets what the page left: 3 trades still there, a
        // history already at 0.
        int rowsAfterEmpty;
    };
    // The rights window alone has two requests and two lines, and they differ: the available
    // rights go to 0 rows and say `unreadable`, while the requests' line adds Stale. `rows` counts
    // the available rights only.
    const std::vector<Case> cases = {
        {"Trade List",
         {"viewTradeDone"},
         trades.m_RefreshButton,
         {&trades.GetFailureLine()},
         {stale},
         [&] { return Rows(trades.GetTradeTable()); },
         3,
         3},
        {"Trade History",
         {"viewHistoryTrade"},
         history.m_RefreshButton,
         {&history.GetFailureLine()},
         {unreadable},
         [&] { return Rows(history.GetHistoryTable()); },
         0,
         0},
        {"Cash Withdraw List",
         {"wdList"},
         withdrawals.m_RefreshButton,
         {&withdrawals.GetFailureLine()},
         {stale},
         [&] { return Rows(withdrawals.GetRequests()->Table); },
         2,
         2},
        {"Rights Request List",
         {"rightsAvailable", "rightsList"},
         rights.m_RefreshButton,
         {&rights.GetAvailableFailure(), &rights.GetRequestsFailure()},
         {unreadable, stale},
         [&] { return Rows(rights.GetAvailableTable()); },
         0,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The order matters: the page puts the failure up, and the empty reply must then take it
        // down. The other way round, the check for a silent line would pass on a line that had
        // never failed.
        for (const char* body : {GatewayPage, ""})
        {
            SCOPED_TRACE(body[0] == '\0' ? "an empty reply" : "a gateway's page");
            std::vector<std::size_t> sent;
            // Replies are queued and the counts taken before the click, which may send at once.
            // With 1 request sent so far the target is 2, and the wait below wants exactly that.
            for (const std::string& request : c.requests)
            {
                m_Sim.NextReply(request, 200, body);
                sent.push_back(Sent(request, Regular) + 1);
            }
            Click(*c.refresh);
            ASSERT_TRUE(PumpUntil(
                [&]
                {
                    // A request that has reached the broker is not yet a reply handled, so the
                    // wait also needs all four windows to be idle.
                    for (std::size_t i = 0; i < c.requests.size(); ++i)
                        if (Sent(c.requests[i], Regular) != sent[i])
                            return false;
                    return !m_Form->IsTradeListOut() && !rights.IsLoading() && !withdrawals.IsListing() &&
                           !history.IsFetching();
                }));
            for (std::size_t i = 0; i < c.lines.size(); ++i)
            {
                const ListFailureLine& line = *c.lines[i];
                if (body[0] == '\0')
                {
                    EXPECT_TRUE(PumpUntil([&] { return !line.IsFailing(); })) << line.GetLabel();
                    continue;
                }
                // The first line is on the page in front; the others on pages behind it.
                ASSERT_TRUE(PumpUntil([&] { return i == 0 ? line.IsShownOnScreen() : line.IsFailing(); }))
                    << "line " << i;
                // Compared whole, so a missing or an added Stale fails here as well as a wrong
                // reason.
                EXPECT_EQ(line.GetLabel().utf8_string(), c.said[i]);
            }
            EXPECT_EQ(c.rows(), body[0] == '\0' ? c.rowsAfterEmpty : c.rowsAfterPage);
        }
    }
    // Covers the whole test: four windows with two replies each, eight refreshes without a message
    // box.
    EXPECT_TRUE(m_Capture.Messages().empty()) << "said in the lists, not in boxes";
}

TEST_F(AccountListsFailuresTest, TheRightsListsSayAServerErrorInsteadOfShowingNothing)
{
    Page().AddRightsRequestList(Regular);
    RightsRequestList& rights = Newest<RightsRequestList>();
    ASSERT_TRUE(PumpUntil([&] { return !rights.IsLoading() && Rows(rights.GetAvailableTable()) > 0; }));
    for (const int status : {500, 502})
    {
        SCOPED_TRACE(status);
        // Both bodies are well-formed empty lists. If the status were passed over they would read
        // as an account without rights, so only the status can bring up the failure.
        m_Sim.NextReply("rightsAvailable", status, "{\"actions\":[]}");
        m_Sim.NextReply("rightsList", status, "{\"items\":[]}");
        const std::size_t sent = Sent("rightsList", Regular);
        Click(*rights.m_RefreshButton);
        ASSERT_TRUE(
            PumpUntil([&] { return Sent("rightsList", Regular) == sent + 1 && !rights.IsLoading(); }));
        const std::string said = std::string(ListFailureLine::Lead) + " " + FetchFailure::Status(status);
        for (const ListFailureLine* line : {&rights.GetAvailableFailure(), &rights.GetRequestsFailure()})
        {
            ASSERT_TRUE(PumpUntil([&] { return line->IsFailing(); }));
            // Only the start is compared, as the line may go on after the reason. In the round of
            // 502 the line may still be failing from 500, and it is the status in the text that
            // tells the two apart.
            EXPECT_EQ(line->GetLabel().utf8_string().rfind(said, 0), 0u) << line->GetLabel();
        }
        EXPECT_EQ(Rows(rights.GetAvailableTable()), 0);
    }
}
TEST_F(AccountListsFailuresTest, ALostConnectionIsSaidInTheProgramsWordsWholeOnANarrowList)
{
    IFMWorkspacePanel& page = Page();
    page.AddTradeList(Regular);
    TradeList& trades = Newest<TradeList>();
    page.AddCashWithdrawList(Regular);
    WDList& withdrawals = Newest<WDList>();
    ASSERT_TRUE(PumpUntil([&] { return Rows(trades.GetTradeTable()) == 3 && withdrawals.GetRequests(); }));
    // The main window at its least width: the list is narrower than the line's text.
    m_Form->SetSize(m_Form->GetMinSize());
    // Lets the new size reach the list before its widths are measured.
    PumpEvents();
    // A request that may have arrived is not sent again, and says so.
    const std::string said =
        std::string(ListFailureLine::Lead) + " " + NotSentAgainError() + " " + ListFailureLine::Stale;
    // The second round shows that a line taken down by a good fetch comes back with the same
    // words, over the same 3 rows.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        const std::size_t sent = Sent("viewTradeDone", Regular);
        m_Sim.CloseNext("viewTradeDone");
        Click(*trades.m_RefreshButton);
        const ListFailureLine& line = trades.GetFailureLine();
        ASSERT_TRUE(PumpUntil([&] { return Sent("viewTradeDone", Regular) > sent && line.IsFailing(); }));
        EXPECT_EQ(line.GetLabel().utf8_string(), said);
        // The whole text is on the screen: wider than the list, it wraps
        // within the line's width onto lines of its own.
        const wxSize whole = line.GetTextExtent(line.GetLabel());
        // Without this the height check would prove nothing, as a text that fits has no need to
        // wrap. For a text 16 high the bound is 16 * 3 / 2 = 24: one line stays under it, two
        // lines of 32 pass.
        ASSERT_GT(whole.x, line.GetSize().x) << "the list is narrower than its failure";
        EXPECT_TRUE(PumpUntil([&] { return line.GetSize().y > whole.y * 3 / 2; }))
            << line.GetSize().y << " high, " << line.GetSize().x << " wide";
        EXPECT_LE(line.GetBestSize().x, line.GetSize().x) << "no line of it is cut at the edge";
        EXPECT_EQ(Rows(trades.GetTradeTable()), 3);
        // A second window on the page: the line goes after a fetch that succeeds.
        Click(*trades.m_RefreshButton);
        // The line must be down before the next round, whose wait for IsFailing() would otherwise
        // be met in part by this round's failure.
        ASSERT_TRUE(PumpUntil([&] { return !line.IsFailing(); }));
    }
}
} // namespace account_lists_failures_test
