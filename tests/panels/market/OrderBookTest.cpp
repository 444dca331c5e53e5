// The order-book ladder on a real display against the simulated broker: the
// simulator's best levels, real clicks on prices, the pop-up menu and its
// "Order &Queue", and what the simulator receives while the ladder switches
// stocks and goes.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "panels/market/OrderBook.h"
#include "panels/market/OrderBookGridTableDT.h"
#include "panels/market/OrderEntryOpener.h"
#include "panels/market/OrderQueueOpener.h"
#include "stream/StreamRecordType.h"
#include "tables/DataTable.h"
#include "tests/panels/market/OrderBookTables.h"
#include "tests/panels/market/SimPanelTest.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SentSubscriptions.h"
#include "tests/support/SimProcess.h"
#include "ui/CustomGrid.h"
#include "ui/MenuPopup.h"
#include "ui/PriceSelectEvent.h"
#include "ui/UltimateGrid.h"

namespace order_book_test
{
/// The window that embeds the ladder: keeps every price it is handed.
class LadderOwner : public wxPanel
{
public:
    explicit LadderOwner(wxWindow* parent) : wxPanel(parent, wxID_ANY)
    {
        Bind(EVT_PRICE_SELECT, [this](PriceSelectEvent& event) { m_Prices.push_back(event.GetPrice()); });
    }
    std::vector<int> m_Prices;
};

class RecordingOpener : public OrderQueueOpener
{
public:
    bool CanOpenOrderQueue() const override { return m_CanOpen; }
    void OpenOrderQueue(const std::string& param) override { m_Opened.push_back(param); }

    bool m_CanOpen = true;
    std::vector<std::string> m_Opened;
};

/// The order form as the ladder opens it: each opening as "side account code board price".
class RecordingEntry : public OrderEntryOpener
{
public:
    explicit RecordingEntry(TIKOProClass& engine) : m_Engine(engine) {}
    Accounts& GetAccounts() override { return m_Engine.GetAccounts(); }
    const Servers& GetServers() override { return m_Engine.GetServers(); }
    const Session& GetSession() override { return m_Engine.GetSession(); }
    void OpenOrderEntry(int side, const std::string& account, const std::string& code,
                        const std::string& board, double price) override
    {
        m_Opened.push_back(std::to_string(side) + " " + account + " " + code + " " + board);
        m_Prices.push_back(price);
    }

    TIKOProClass& m_Engine;
    std::vector<std::string> m_Opened;
    std::vector<double> m_Prices;
};

/// One subscribe or unsubscribe the simulator received on the order book's type.
struct BookRequest
{
    int action = 0;
    std::string code;
    bool operator==(const BookRequest& other) const = default;
};

class OrderBookTest : public sim_panel_test::SimPanelTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartEngine("demo01"));
        ASSERT_TRUE(PumpUntil([&] { return m_Sim.StreamConnections() == 1; }));

        m_Frame = new wxFrame(nullptr, wxID_ANY, "Ladder", wxPoint(40, 40), wxSize(480, 360));
        m_Owner = new LadderOwner(m_Frame);
        m_Book = new OrderBook(m_Owner, m_Engine.GetSubscriptions(), std::locale::classic());
        m_Book->SetOrderQueueOpener(&m_Opener);
        auto* inner = new wxBoxSizer(wxVERTICAL);
        inner->Add(m_Book, 1, wxEXPAND);
        m_Owner->SetSizer(inner);
        auto* outer = new wxBoxSizer(wxVERTICAL);
        outer->Add(m_Owner, 1, wxEXPAND);
        m_Frame->SetSizer(outer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }

    CustomGrid& Grid() { return *m_Book->m_grid->GetGrid(); }

    /// The order-book requests the simulator received, in order.
    std::vector<BookRequest> BookRequests() const
    {
        std::vector<BookRequest> requests;
        for (const SentSubscription& sent :
             SentSubscriptions(m_Sim.StreamReceived(), {StreamRecordType::OrderBook}))
            requests.push_back({sent.Record.Action, sent.Record.StockCode});
        return requests;
    }

    /// The best bid and offer of the bound topic, as the ladder files them.
    std::pair<double, double> BestLevels()
    {
        DataTable* table = m_Book->GetTable().GetLadder().GetDataTable();
        double bid = 0;
        double offer = 0;
        if (table == nullptr)
            return {0, 0};
        DataTable::ScopedLock lock(*table);
        for (int i = 0; i < table->GetRowCount(); ++i)
        {
            const DataRow* row = table->GetRow(i);
            float price = 0;
            double bidVolume = 0;
            double offerVolume = 0;
            int bidFrequency = 0;
            int offerFrequency = 0;
            row->GetFloat(0, price);
            row->GetDouble(1, bidVolume);
            row->GetInt(2, bidFrequency);
            row->GetDouble(3, offerVolume);
            row->GetInt(4, offerFrequency);
            if (price > 0 && bidVolume > 0 && bidFrequency > 0)
                bid = std::max(bid, static_cast<double>(price));
            if (price > 0 && offerVolume > 0 && offerFrequency > 0 && (offer == 0 || price < offer))
                offer = price;
        }
        return {bid, offer};
    }

    /// The centre of a cell on the screen.
    wxPoint CellOnScreen(int row, int col) { return ::CellOnScreen(Grid(), row, col); }

    /// The shown ladder; a real stream, so wait for rows.
    bool ShowsLevels(int rows)
    {
        return PumpUntil([&]
                         { return Grid().GetNumberRows() >= rows && !Grid().GetCellValue(0, 2).empty(); });
    }

    LadderOwner* m_Owner = nullptr;
    OrderBook* m_Book = nullptr;
    RecordingOpener m_Opener;
};

TEST_F(OrderBookTest, ShowsTheSimulatorsBestLevelsAndHandsAClickedBidToItsOwner)
{
    // The owner gives the skin, as the book windows will.
    m_Book->m_grid->ApplyTheme("Dark");
    m_Book->SetStock("OB.BBCA.RG", true);
    EXPECT_EQ(m_Book->GetKey(), "OB.BBCA.RG");
    ASSERT_TRUE(ShowsLevels(5));
    // The market moves: the top row follows the table's best levels.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            const auto [bid, offer] = BestLevels();
            return bid > 0 && offer > bid &&
                   Grid().GetCellValue(0, 2) == std::to_string(static_cast<int>(bid)) &&
                   Grid().GetCellValue(0, 3) == std::to_string(static_cast<int>(offer));
        }));
    SaveScreenshot(m_Frame, "order-book-ladder");

    // A real click on the best bid: its price reaches the owner, queued.
    wxUIActionSimulator mouse;
    mouse.MouseMove(CellOnScreen(0, 2));
    PumpEvents();
    mouse.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return !m_Owner->m_Prices.empty(); }));
    ASSERT_EQ(m_Owner->m_Prices.size(), 1u);
    EXPECT_GT(m_Owner->m_Prices[0], 0);
    EXPECT_EQ(m_Owner->m_Prices[0] % 25, 0) << "BBCA moves in steps of 25";
    // The ladder took the click: the grid selected nothing.
    EXPECT_TRUE(Grid().GetSelectedRows().empty());
}

TEST_F(OrderBookTest, ClicksOnCellsSelectPricesOnlyFromTheBidAndOfferColumns)
{
    m_Book->SetStock("OB.BBCA.RG", false);
    ASSERT_TRUE(ShowsLevels(5));
    m_Book->SetStock("", false);
    ASSERT_TRUE(PumpUntil([&] { return Grid().GetNumberRows() == 0; }));
    // A fixed book for exact prices: 2 bids, 3 offers.
    const auto table = order_book_tables::PriceKeyedBook({{1250.75f, 100, 1, 0, 0},
                                                          {1245, 300, 1, 0, 0},
                                                          {1255, 0, 0, 200, 2},
                                                          {1260, 0, 0, 400, 2},
                                                          {1265, 0, 0, 500, 2}});
    Grid().PauseRefresh();
    m_Book->GetTable().GetLadder().SetDataTable(table);
    Grid().ResumeRefresh();
    Grid().StartRefresh();
    ASSERT_TRUE(PumpUntil([&] { return Grid().GetNumberRows() == 3; }));
    EXPECT_EQ(Grid().GetCellValue(2, 2), "");

    const struct
    {
        int row;
        int col;
        std::vector<int> prices;
    } cases[] = {
        {0, 2, {1250}},                                              // cut toward zero
        {1, 2, {1245}}, {0, 3, {1255}}, {2, 3, {1265}}, {2, 2, {0}}, // no bid level in the third row
        {0, 0, {}},     {0, 1, {}},     {0, 4, {}},     {0, 5, {}},
    };
    for (const auto& c : cases)
    {
        m_Owner->m_Prices.clear();
        wxGridEvent click(Grid().GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &Grid(), c.row, c.col);
        Grid().GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(m_Owner->m_Prices.empty()) << "queued, not sent at once";
        PumpEvents();
        EXPECT_EQ(m_Owner->m_Prices, c.prices) << c.row << "," << c.col;
    }
    // A double click does nothing yet.
    wxGridEvent twice(Grid().GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, &Grid(), 0, 2);
    Grid().GetEventHandler()->ProcessEvent(twice);
    PumpEvents();
    EXPECT_TRUE(m_Owner->m_Prices.empty());
    EXPECT_TRUE(Grid().GetSelectedRows().empty());

    // Switched off order actions leave the left click working.
    m_Book->m_AllowOrderActions = false;
    wxGridEvent click(Grid().GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &Grid(), 1, 3);
    Grid().GetEventHandler()->ProcessEvent(click);
    PumpEvents();
    EXPECT_EQ(m_Owner->m_Prices, std::vector<int>{1260});
}

TEST_F(OrderBookTest, RightClickRecordsTheCellAndOrderQueueOpensItsLevel)
{
    int popups = 0;
    std::vector<bool> enabled;
    MenuPopup::ScopedHandler popup(
        [&](wxWindow&, wxMenu& menu, const wxPoint&)
        {
            ++popups;
            enabled = {menu.IsEnabled(ComponentUI3::OrderQueueId), menu.IsEnabled(ComponentUI3::BuyId),
                       menu.IsEnabled(ComponentUI3::SellId)};
        });
    const auto chooseOrderQueue = [&]
    {
        wxCommandEvent command(wxEVT_MENU, ComponentUI3::OrderQueueId);
        command.SetEventObject(m_Book);
        m_Book->GetEventHandler()->ProcessEvent(command);
    };

    m_Book->SetStock("OB.BBCA.RG", false);
    ASSERT_TRUE(ShowsLevels(3));
    // Before any right click on a cell, the recorded position is above the
    // first row: the command does nothing.
    chooseOrderQueue();
    EXPECT_TRUE(m_Opener.m_Opened.empty());

    // A real right click on the second bid.
    wxUIActionSimulator mouse;
    mouse.MouseMove(CellOnScreen(1, 2));
    PumpEvents();
    mouse.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return popups == 1; }));
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false}));
    EXPECT_NE(m_Book->m_ClickPos, wxPoint(0, 0));
    double price = 0;
    m_Book->GetTable().GetCellPrice(1, 2, &price);
    ASSERT_GT(price, 0);
    chooseOrderQueue();
    ASSERT_EQ(m_Opener.m_Opened.size(), 1u);
    EXPECT_EQ(m_Opener.m_Opened[0], "BBCA.RG.B." + std::to_string(static_cast<int>(price)));
    EXPECT_TRUE(Grid().GetSelectedRows().empty());

    // Without a page that can open it, the command is disabled and does nothing.
    m_Opener.m_CanOpen = false;
    wxGridEvent right(Grid().GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, &Grid(), 1, 3, m_Book->m_ClickPos.x,
                      m_Book->m_ClickPos.y);
    Grid().GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(popups, 2);
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false}));
    chooseOrderQueue();
    EXPECT_EQ(m_Opener.m_Opened.size(), 1u);
    m_Opener.m_CanOpen = true;

    // Order actions off: no menu, nothing recorded, commands do nothing.
    m_Book->m_AllowOrderActions = false;
    const wxPoint recorded = m_Book->m_ClickPos;
    wxGridEvent elsewhere(Grid().GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, &Grid(), 0, 3, recorded.x + 40,
                          recorded.y);
    Grid().GetEventHandler()->ProcessEvent(elsewhere);
    EXPECT_EQ(popups, 2);
    EXPECT_EQ(m_Book->m_ClickPos, recorded);
    chooseOrderQueue();
    EXPECT_EQ(m_Opener.m_Opened.size(), 1u);

    // The grid panel's own right press opens the menu anyway, recording nothing.
    wxMouseEvent press(wxEVT_RIGHT_DOWN);
    press.SetEventObject(m_Book->m_grid);
    m_Book->m_grid->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(popups, 3);
    EXPECT_EQ(m_Book->m_ClickPos, recorded);
}

TEST_F(OrderBookTest, SwitchingReleasesTheFormerStockFirstAndClosingLeavesNoTopic)
{
    const std::vector<std::string> before = m_Sim.StreamTopics();
    m_Book->SetStock("OB.BBCA.RG", false);
    ASSERT_TRUE(ShowsLevels(1));
    m_Book->SetStock("OB.TLKM.RG", false);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.StreamTopics() == std::vector<std::string>{"OB.TLKM.RG"}; }));
    // The same key again goes out again, both ways.
    m_Book->SetStock("OB.TLKM.RG", false);
    ASSERT_TRUE(PumpUntil([&] { return BookRequests().size() == 5; }));
    EXPECT_EQ(BookRequests(),
              (std::vector<BookRequest>{{1, "BBCA"}, {0, "BBCA"}, {1, "TLKM"}, {0, "TLKM"}, {1, "TLKM"}}));
    ASSERT_TRUE(ShowsLevels(1));

    // A key the topic does not read shows nothing and holds nothing.
    m_Book->SetStock("TLKM", false);
    EXPECT_EQ(m_Book->GetKey(), "");
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.StreamTopics() == before; }));
    ASSERT_TRUE(PumpUntil([&] { return Grid().GetNumberRows() == 0; }));

    m_Book->SetStock("OB.ASII.RG", false);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.StreamTopics() == std::vector<std::string>{"OB.ASII.RG"}; }));
    m_Frame->Destroy();
    m_Frame = nullptr;
    PumpEvents();
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.StreamTopics() == before; }));
    EXPECT_EQ(BookRequests().back(), (BookRequest{0, "ASII"}));
}
TEST_F(OrderBookTest, DoubleClicksAndBuySellOpenTheOrderFormOnceThePinIsVerified)
{
    RecordingEntry entry(m_Engine);
    m_Engine.GetAccounts().ReadAccountList("[\"ACC01\",\"R\",\"ACC01 - A\",\"a@example.com\"]\n");
    m_Engine.GetAccounts().SetCurrentAccount("ACC01");
    m_Engine.GetAccounts().SetPinValid("ACC01", 1);
    m_Book->SetOrderEntryOpener(&entry);
    m_Book->SetStock("OB.BBCA.RG", false);
    ASSERT_TRUE(ShowsLevels(3));
    // The stream moves the ladder between events: a price is read just before
    // the event that orders at it.
    const auto priceAt = [&](int row, int col)
    {
        double price = 0;
        m_Book->GetTable().GetCellPrice(row, col, &price);
        return price;
    };
    const auto doubleClick = [&](int row, int col)
    {
        const double shown = priceAt(row, col);
        wxGridEvent twice(Grid().GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, &Grid(), row, col);
        Grid().GetEventHandler()->ProcessEvent(twice);
        PumpEvents();
        return shown;
    };

    const double bid = doubleClick(1, 2);
    const double offer = doubleClick(1, 3);
    ASSERT_GT(bid, 0);
    ASSERT_GT(offer, 0);
    doubleClick(1, 1); // a volume: nothing
    EXPECT_EQ(entry.m_Opened, (std::vector<std::string>{"0 ACC01 BBCA RG", "1 ACC01 BBCA RG"}));
    EXPECT_EQ(entry.m_Prices, (std::vector<double>{bid, offer}));
    EXPECT_EQ(m_Book->GetPendingCommand(), 0);

    // "&Sell" on a bid level sells at the bid.
    int popups = 0;
    std::vector<bool> enabled;
    MenuPopup::ScopedHandler popup(
        [&](wxWindow&, wxMenu& menu, const wxPoint&)
        {
            ++popups;
            enabled = {menu.IsEnabled(ComponentUI3::BuyId), menu.IsEnabled(ComponentUI3::SellId)};
        });
    wxUIActionSimulator mouse;
    mouse.MouseMove(CellOnScreen(1, 2));
    PumpEvents();
    mouse.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return popups == 1; }));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true}));
    wxCommandEvent sell(wxEVT_MENU, ComponentUI3::SellId);
    sell.SetEventObject(m_Book);
    const double bidNow = priceAt(1, 2);
    m_Book->GetEventHandler()->ProcessEvent(sell);
    ASSERT_EQ(entry.m_Opened.size(), 3U);
    EXPECT_EQ(entry.m_Opened[2], "1 ACC01 BBCA RG");
    EXPECT_EQ(entry.m_Prices[2], bidNow);

    // A flag that is neither 0 nor 1 asks nothing and opens nothing; nor does a ladder without order actions.
    m_Engine.GetAccounts().SetPinValid("ACC01", 2);
    doubleClick(1, 2);
    m_Engine.GetAccounts().SetPinValid("ACC01", 1);
    m_Book->m_AllowOrderActions = false;
    doubleClick(1, 2);
    EXPECT_EQ(entry.m_Opened.size(), 3U);
    m_Book->SetOrderEntryOpener(nullptr);
}

} // namespace order_book_test
