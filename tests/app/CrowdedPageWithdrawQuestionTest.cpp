// The question before a withdraw from the menu of the GTC and trailing order
// lists, on a crowded workspace page with real right clicks and the menu
// chosen on the screen: it names the order right-clicked, and that order is
// the one withdrawn whatever a reload under the question brings to its row;
// one that a reload shows no longer open is not sent, and the customer is told.
// The conditional order list's Delete, which asks nothing, takes the order
// right-clicked whatever a reload under the menu puts on its row.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "orders/ConditionalOrderList.h"
#include "orders/GTCOrderList.h"
#include "orders/TrailingOrderList.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MenuChoice.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/PanelFactories.h"

namespace crowded_page_withdraw_question_test
{
constexpr const char* kRegular = "0011D0001";

/// One kind of held-order list and the orders its server's replies carry.
struct HeldKind
{
    PanelKind kind;
    const char* list;
    const char* cancel;
    /// The open order right-clicked first and what its question says before the price.
    const char* clicked;
    const char* named;
    int priceColumn;
    /// A reply bringing a new open order that sorts above it, and one saying the new order matched.
    const char* newId;
    const char* newNamed;
    const char* newOrder;
    const char* newOrderMatched;
};

const HeldKind kKinds[] = {
    {PanelKind::GTCOrderList, "gtcOrderList", "cancelGTCOrder", "G1001", "Buy ICBP at ", 7, "G0999",
     "Buy BBRI at ",
     R"([{"GTCancelId":"G0999","CustId":"0011D0001","BS":0,"StockCode":"BBRI","MarketCode":"RG",)"
     R"("SessionId":1,"Price":4600,"OVolume":10,"TVolume":0,"SubscribeTime":"2026-12-24 16:00:00",)"
     R"("InputUser":"demo01","SourceId":1,"EffectiveDate":"2026-12-28","DueDate":"2026-12-30",)"
     R"("AutoPriceStep":0,"SubscribeStatus":1,"CancelUser":"","ExecNote":""}])",
     R"([{"GTCancelId":"G0999","CustId":"0011D0001","BS":0,"StockCode":"BBRI","MarketCode":"RG",)"
     R"("SessionId":1,"Price":4600,"OVolume":10,"TVolume":10,"SubscribeTime":"2026-12-24 16:00:00",)"
     R"("InputUser":"demo01","SourceId":1,"EffectiveDate":"2026-12-28","DueDate":"2026-12-30",)"
     R"("AutoPriceStep":0,"SubscribeStatus":2,"CancelUser":"","ExecNote":"Matched at the open"}])"},
    {PanelKind::TrailingOrderList, "trailingOrderList", "cancelTrailingOrder", "T1001", "Sell UNVR, trigger ",
     6, "T0999", "Sell BBRI, trigger ",
     R"([{"OrderId":"T0999","CustId":"0011D0001","BS":1,"StockCode":"BBRI","Board":"RG","TriggerPrice":4600,)"
     R"("StopPrice":4500,"ExecutedPrice":0,"Volume":10,"InputUser":"demo01","SourceId":"1",)"
     R"("StartDate":"2026-12-24","DueDate":"2026-12-24","AutoPriceStep":0,"Status":1,)"
     R"("Description":"Sell 2.00% below the highest price, at the best bid","ResultNote":""}])",
     R"([{"OrderId":"T0999","CustId":"0011D0001","BS":1,"StockCode":"BBRI","Board":"RG","TriggerPrice":4600,)"
     R"("StopPrice":4500,"ExecutedPrice":4490,"Volume":10,"InputUser":"demo01","SourceId":"1",)"
     R"("StartDate":"2026-12-24","DueDate":"2026-12-24","AutoPriceStep":0,"Status":2,)"
     R"("Description":"Sell 2.00% below the highest price, at the best bid","ResultNote":"Executed"}])"},
};

class CrowdedPageWithdrawQuestionTest : public SimBrokerTest
{
protected:
    void SetUp() override
    {
        TIKOProClass& engine = m_Host.m_Engine;
        ASSERT_TRUE(LogInWithAccountsOnSim(engine, m_Sim, "demo01", "Tickora#01"));
        // Verified on the broker too, which withdraws only for a verified account.
        ASSERT_EQ(engine.StorePin(kRegular, "246810"), 1);
        const auto services = [&engine]
        {
            return HeldOrderListServices::Of(engine, {}, {});
        };
        PanelFactories& factories = m_Crowd.Workspaces().GetPanelFactories();
        factories.Register(PanelKind::GTCOrderList,
                           [services](PanelContext& context) -> CustomPanel*
                           { return new GTCOrderList(context.parent, services()); });
        factories.Register(PanelKind::TrailingOrderList,
                           [services](PanelContext& context) -> CustomPanel*
                           { return new TrailingOrderList(context.parent, services()); });
        factories.Register(PanelKind::ConditionalOrderList,
                           [&engine](PanelContext& context) -> CustomPanel*
                           {
                               return new ConditionalOrderList(
                                   context.parent,
                                   {engine.GetServers(), engine.GetSession(), engine.GetAccounts(),
                                    engine.GetAccountData(), engine.GetRequestJoiner(),
                                    engine.GetDisplay().GetNumberLocale(),
                                    [](wxWindow&, const ConditionalOrderPreset&,
                                       const ConditionalOrderList::OnOrder&) -> std::unique_ptr<wxDialog>
                                    { return nullptr; },
                                    []
                                    {
                                        return true;
                                    }});
                           });
    }

    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    CrowdedWorkspacePage m_Crowd{m_Host, m_Sim};
};

TEST_F(CrowdedPageWithdrawQuestionTest,
       TheMenusWithdrawNamesAndSendsTheOrderRightClickedWhateverAReloadBrings)
{
    for (const HeldKind& k : kKinds)
    {
        SCOPED_TRACE(k.list);
        HeldOrderListPanel* list = m_Crowd.Open<HeldOrderListPanel>(k.kind, kRegular);
        ASSERT_NE(list, nullptr);
        CustomGrid& grid = *list->GetGrid();
        GridRowView& rows = grid.GetGridTable()->GetRowView();
        const auto rowOf = [&](const std::string& id)
        {
            grid.StartRefresh();
            for (int row = 0; row < static_cast<int>(rows.GetShownRows().size()); ++row)
                if (rows.GetCellText(row, 1) == id)
                    return row;
            return -1;
        };
        ASSERT_TRUE(PumpUntil([&] { return !list->IsBusy() && rowOf(k.clicked) == 0; }));
        const auto withdraw = [&](int row)
        {
            MenuChoice choice("Withdraw");
            CustomerInput::RightClickAt(CellOnScreen(grid, row, 4));
            EXPECT_TRUE(PumpUntil([&] { return choice.Chosen() && !list->IsBusy(); }));
        };
        const std::string question = "Are you sure?\nOrder " + std::string(k.clicked) + ": " + k.named +
                                     rows.GetCellText(0, k.priceColumn);

        // Each question asked is noted; while it is up, the list reloads with `reply` until `moved` holds.
        std::vector<std::string> asked;
        const auto reloadUnderQuestion = [&](const char* reply, std::function<bool()> moved)
        {
            m_Capture.WhileShown(
                [&, reply, moved](const MessageBoxCapture::Message& message)
                {
                    if (message.text.rfind("Are you sure?", 0) != 0)
                        return;
                    asked.push_back(message.text);
                    m_Sim.NextReply(k.list, 200, reply);
                    list->RefreshOrders();
                    EXPECT_TRUE(PumpUntil(moved));
                });
        };

        // While the question is up, a reload brings a new open order to the row right-clicked.
        reloadUnderQuestion(k.newOrder, [&] { return rowOf(k.newId) == 0 && rowOf(k.clicked) == 1; });
        const std::size_t told = m_Capture.Messages().size();
        withdraw(0);
        EXPECT_EQ(asked, std::vector<std::string>{question});
        std::vector<SimRequest> cancels = m_Sim.Received(k.cancel);
        ASSERT_EQ(cancels.size(), 1u);
        // Put together piece by piece: g++ 12 at -O3 warns of an overflow in
        // "\"" + std::string(...) that cannot happen.
        std::string quoted = "\"";
        quoted += k.clicked;
        quoted += '"';
        EXPECT_NE(cancels[0].body.find(quoted), std::string::npos) << cancels[0].body;
        ASSERT_EQ(m_Capture.Messages().size(), told + 2);
        EXPECT_EQ(m_Capture.Messages()[told + 1].text, "Request Sent Successfully");

        // The new order, asked about, matches under the question: it is not sent, and the customer is told.
        ASSERT_EQ(rowOf(k.newId), 0);
        reloadUnderQuestion(k.newOrderMatched,
                            [&] { return !list->IsBusy() && rows.GetCellText(0, 13) != "Open"; });
        const std::string id = k.newId;
        const std::string newQuestion =
            "Are you sure?\nOrder " + id + ": " + k.newNamed + rows.GetCellText(0, k.priceColumn);
        withdraw(0);
        EXPECT_EQ(asked, (std::vector<std::string>{question, newQuestion}));
        EXPECT_EQ(m_Capture.Messages().back().text,
                  "Order " + id + " Is No Longer Open And Was Not Withdrawn");
        EXPECT_EQ(m_Sim.Received(k.cancel).size(), 1u);
        m_Capture.WhileShown({});
    }
}
TEST_F(CrowdedPageWithdrawQuestionTest,
       TheConditionalMenusDeleteTakesTheOrderRightClickedWhateverAReloadPutsOnItsRow)
{
    auto* list = m_Crowd.Open<ConditionalOrderList>(PanelKind::ConditionalOrderList, kRegular);
    ASSERT_NE(list, nullptr);
    CustomGrid& grid = *list->GetGrid();
    GridRowView& rows = grid.GetGridTable()->GetRowView();
    const auto stockAt = [&](int row)
    {
        grid.StartRefresh();
        return row < static_cast<int>(rows.GetShownRows().size()) ? rows.GetCellText(row, 3) : std::string();
    };
    // Order 101, BMRI, waits first in the order of creation.
    ASSERT_TRUE(PumpUntil(
        [&] { return !list->IsBusy() && rows.GetShownRows().size() == 5u && stockAt(0) == "BMRI"; }));

    // While the menu is up, a reload brings an order created before it to its row.
    const auto reload = [&]
    {
        m_Sim.NextReply(
            "viewOrderConditional", 200,
            R"([100,"12-18-2026 15:59:10","","0011D0001","BBRI","RG",10,4600,"0","0110",4575,0,"Not Executed","","1",)"
            R"("12-18-2026 15:59:10"])"
            "\n"
            R"([101,"12-18-2026 16:01:10","","0011D0001","BMRI","RG",10,6550,"0","0110",6525,0,"Not Executed","","1",)"
            R"("12-18-2026 16:01:10"])"
            "\n");
        list->RefreshList();
        EXPECT_TRUE(
            PumpUntil([&] { return !list->IsBusy() && stockAt(0) == "BBRI" && stockAt(1) == "BMRI"; }));
    };
    MenuChoice choice("Delete", reload);
    CustomerInput::RightClickAt(CellOnScreen(grid, 0, 3));
    ASSERT_TRUE(PumpUntil([&] { return choice.Chosen() && !list->IsBusy(); }));
    EXPECT_EQ(choice.Labels(), (std::vector<std::string>{"Deactivate", "Edit", "Delete", "Clone Order"}));

    const std::vector<SimRequest> deletes = m_Sim.Received("deleteConditional");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].body, "request=deleteConditional&brokerAccountId=0011D0001&id=101");
    ASSERT_FALSE(m_Capture.Messages().empty());
    EXPECT_EQ(m_Capture.Messages().back().text, "OK");
}
} // namespace crowded_page_withdraw_question_test
