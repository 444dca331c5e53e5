// The ETF order dialog and the ETF order list, built for real against the
// simulated broker and its stream: the mode keys, the forecast ladder and
// its estimate, the entry's refusals, the order sent byte for byte and its
// answers; the list's holds, its three linked grids, the withdrawal's rules
// and the cancel of an open primary order, and closing with other lists open.
#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceData.h"
#include "engine/requests/Replies.h"
#include "engine/stream/StreamConnection.h"
#include "engine/stream/TopicColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "orders/ETFBuyOrderDlg.h"
#include "orders/ETFOrderListDlg.h"
#include "stream/EtfOrderRecord.h"
#include "tables/DataTable.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TypedNumbers.h"
#include "ui/CustomGrid.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"

namespace etf_order_dialogs_test
{
/// demo08's ETF account.
constexpr const char* kAccount = "0088E010";
// Shown only when the broker's answer is a plain 0 with status 200.
constexpr const char* kSent = "Order Sent. Please refresh your order list.";
// Shown when the answer leaves the order's fate open: an empty body, an unknown number, a page of
// HTML, an error status or a dropped connection.
constexpr const char* kCheck = "Please Refresh and Check Your Order List";
/// The id column of every grid of the list.
constexpr int kIdColumn = 1;

// Runs the real dialogs on a logged-in engine against a simulated broker. Message boxes land in
// m_Capture and confirmations in m_Confirmations, while the simulator keeps the requests it
// received, so a test can compare what the customer was told with what was sent. Dialogs delete
// themselves, which is why tests that wait for their end hold them by wxWeakRef.
class EtfOrderDialogsTest : public ::testing::Test
{
protected:
    // Each step needs the one before: login, account list, PIN, ETF list, then the stream. An
    // ASSERT that fails here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_EQ(LogInOnSim(m_Engine, m_Sim, "demo08", "Tickora#08", "d2c4e6f8-0a1b-4c3d-8e5f-a7b9c1d3e5f7",
                             std::chrono::seconds(20)),
                  1);
        ASSERT_EQ(m_Engine.LoadAccList(), 1);
        ASSERT_EQ(m_Engine.StorePin(kAccount, "975310"), 1);
        ASSERT_GT(m_Engine.InitETFList2(), 0);
        // The simulator's port is known only at run time, so the address is set before the stream
        // thread starts and tries to connect.
        m_Engine.GetStream().SetServer("127.0.0.1", std::to_string(m_Sim.StreamPort()));
        ASSERT_TRUE(m_Engine.StartThread());
        ASSERT_TRUE(PumpUntil([&] { return m_Engine.GetStream().IsConnected(); }, std::chrono::seconds(30)));
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                std::string text;
                // The loop keeps overwriting text, so with several labels the last one found is
                // what gets recorded.
                for (const wxWindow* child : Descendants(dialog))
                    if (const auto* label = dynamic_cast<const wxStaticText*>(child))
                        text = label->GetLabel().utf8_string();
                m_Confirmations.push_back(text);
                // Queued answers are used up one per dialog, and an empty queue means OK. With
                // {wxID_CANCEL} queued, the first confirmation is declined and the next accepted.
                if (!m_ConfirmAnswers.empty())
                {
                    const int answer = m_ConfirmAnswers.front();
                    m_ConfirmAnswers.erase(m_ConfirmAnswers.begin());
                    return answer;
                }
                return static_cast<int>(wxID_OK);
            });
    }

    // Pending events run first, so dialogs already on their way out finish deleting themselves
    // while the stream is still up.
    void TearDown() override
    {
        PumpEvents();
        m_Engine.StopThread();
    }

    // Every dialog of a test draws on the same engine, so two lists share one set of subscriptions
    // and an order sent by one dialog can show in another.
    EtfOrderServices Services(const std::locale& numbers = CommaLocale())
    {
        return {m_Engine.GetSubscriptions(), m_Engine.GetReference(),
                m_Engine.GetAccounts(),      m_Engine.GetServers(),
                m_Engine.GetSession(),       m_Engine.GetReplies(),
                m_Engine.GetRequestJoiner(), numbers};
    }

    // The dialog has no parent and the caller does not delete it: it goes away once its order is
    // answered or it is dismissed. A plain pointer must not be used after that.
    ETFBuyOrderDlg* NewOrder(const std::locale& numbers = CommaLocale())
    {
        auto* dialog = new ETFBuyOrderDlg(nullptr, Services(numbers), kAccount);
        dialog->Show();
        PumpEvents();
        return dialog;
    }

    // The list likewise ends itself, on its Close button or once a withdrawal is answered.
    ETFOrderListDlg* NewList()
    {
        auto* list = new ETFOrderListDlg(nullptr, Services());
        list->Show();
        PumpEvents();
        return list;
    }

    // Delivers the event directly, so the handler has run when this returns, though a broker's
    // answer may still be pending. No mouse or focus moves, so leaving a field is not exercised
    // this way.
    static void Click(wxWindow* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    /// A key through the dialog's char hook while `focus` has the focus.
    static void Hook(wxDialog& dialog, int key, wxWindow* focus)
    {
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = key;
        // The focused control is named as the source, so the dialog sees the key as coming from
        // that field.
        press.SetEventObject(focus);
        dialog.GetEventHandler()->ProcessEvent(press);
    }

    /// A pick of `text` in the list's account picker, as the picker tells its parent.
    static void Pick(ETFOrderListDlg& list, const std::string& text)
    {
        list.m_AccountCombo->SetValue(wxString::FromUTF8(text));
        // Setting the text alone does not stand for a pick; the queued event does, and the pump
        // below delivers it before the helper returns.
        QueueTIKOProComboEvent(*list.m_AccountCombo, 1);
        PumpEvents();
    }

    /// The grid row showing order `id`, -1 for none.
    static int RowOf(CustomGrid& grid, const std::string& id)
    {
        for (int row = 0; row < grid.GetNumberRows(); ++row)
            if (grid.GetCellValue(row, kIdColumn).utf8_string() == id)
                return row;
        // Callers use -1 both to wait for a row to appear and to assert that an order is absent.
        return -1;
    }

    // Ids in row order, so a comparison with a full list also catches extra rows.
    static std::vector<std::string> Ids(CustomGrid& grid)
    {
        std::vector<std::string> ids;
        for (int row = 0; row < grid.GetNumberRows(); ++row)
            ids.push_back(grid.GetCellValue(row, kIdColumn).utf8_string());
        return ids;
    }

    /// Refreshes the list's grids until `grid` shows order `id`.
    static bool Shows(ETFOrderListDlg& list, ETFOrderListDlg::Grid grid, const std::string& id)
    {
        // Refreshes on every poll, because the record may reach the feed only after an earlier
        // refresh. Gives false when the wait runs out.
        return PumpUntil(
            [&]
            {
                list.RefreshGrids();
                return RowOf(*list.GetGrid(grid), id) >= 0;
            });
    }

    /// A left click on the row of `id` in `grid`, as the grid reports it.
    static void ClickRow(ETFOrderListDlg& list, ETFOrderListDlg::Grid grid, const std::string& id)
    {
        CustomGrid* cells = list.GetGrid(grid);
        const int row = RowOf(*cells, id);
        // A failed ASSERT in a helper leaves only the helper: the test is marked failed, but its
        // next lines still run.
        ASSERT_GE(row, 0) << id;
        wxGridEvent click(cells->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, cells, row, kIdColumn);
        cells->GetEventHandler()->ProcessEvent(click);
    }

    // Waits for either state. With held true it ends when the topic is listed; with held false a
    // listed topic gives false and the wait goes on until it is gone.
    bool SimHolds(const std::string& key, bool held = true)
    {
        return PumpUntil(
            [&]
            {
                for (const std::string& topic : m_Sim.StreamTopics())
                    if (topic == key)
                        return held;
                return !held;
            });
    }

    // Message boxes only; the texts of confirmation dialogs are kept apart in m_Confirmations.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxCapture::Message& message : m_Capture.Messages())
            texts.push_back(message.text);
        return texts;
    }

    // Bodies in the order the simulator reports them, exactly as received, so tests can check
    // field order and spelling.
    std::vector<std::string> Bodies(const std::string& request) const
    {
        std::vector<std::string> bodies;
        for (const SimRequest& received : m_Sim.Received(request))
            bodies.push_back(received.body);
        return bodies;
    }

    /// The status of order `id` in the engine's feed of the account.
    std::string FeedStatus(const std::string& id)
    {
        for (const TopicTablePtr& topic : m_Engine.GetSubscriptions().Topics(StreamTopicId::EtfOrders))
            if (topic->Key == kAccount)
            {
                // The stream updates the table while the test runs, so the row is found and its
                // status turned into a string before the lock is released.
                DataTable::ScopedLock lock(topic->Table);
                const DataRow* row = topic->Table.FindRow(id);
                return row == nullptr ? "(no row)" : row->GetCell(EtfOrderColumn::OrderStatus).ToString();
            }
        // Differs from "(no row)": here no topic for the account exists in the engine at all,
        // which is what a released last hold leaves behind.
        return "(no feed)";
    }

    /// Slow ticks: the broker's own demo batch stays open for minutes.
    SimProcess m_Sim{{"--tick-ms", "3000"}};
    // Declared after m_Sim and so destroyed before it: the engine never outlives the broker it
    // talks to.
    TIKOProClass m_Engine;
    MessageBoxCapture m_Capture;
    // One text per confirmation shown, in order, over the whole test.
    std::vector<std::string> m_Confirmations;
    // Answers for the coming confirmations, front first; left empty, every confirmation is
    // accepted.
    std::vector<int> m_ConfirmAnswers;
};

TEST_F(EtfOrderDialogsTest, F4TurnsABuyGreenAndTheOrderGoesOutAsASellOfTheTypedUnits)
{
    // A list open beside the dialog shows the order once the broker has it.
    ETFOrderListDlg* list = NewList();
    Pick(*list, kAccount);
    list->BindGrids();
    wxWeakRef<ETFBuyOrderDlg> dialog = NewOrder();
    EXPECT_EQ(dialog->GetTitle(), "ETF");
    EXPECT_EQ(dialog->GetMode(), 0);
    // Mode 0 is a buy on red; mode 1, below, is a sell on green.
    EXPECT_EQ(dialog->m_Panel->GetBackgroundColour(), wxColour(255, 66, 66));
    // The Unit field has the focus: its key-down never reaches the dialog.
    dialog->m_UnitText->SetFocus();
    Hook(*dialog, WXK_F4, dialog->m_UnitText);
    EXPECT_EQ(dialog->GetMode(), 1);
    EXPECT_EQ(dialog->m_Panel->GetBackgroundColour(), wxColour(66, 255, 66));
    EXPECT_EQ(dialog->m_OuterBox->GetLabel(), "ETF Buy Order") << "the labels stay as opened";
    EXPECT_EQ(dialog->m_OrderBox->GetLabel(), "ETF Buy Order");
    // F2 leads back to a buy. The F4 after it makes the order a sell again, so the order below
    // also proves that switching back and forth leaves no trace.
    Hook(*dialog, WXK_F2, dialog->m_UnitText);
    EXPECT_EQ(dialog->GetMode(), 0);
    Hook(*dialog, WXK_F4, dialog->m_UnitText);

    dialog->m_EtfCombo->SetValue("XIIT");
    dialog->m_UnitText->SetValue("5");
    Click(dialog->m_SendButton);
    EXPECT_EQ(m_Confirmations, std::vector<std::string>{"Do you really want to send this ETF Order?\r\n"
                                                        "Sell XIIT: 5 units, account 0088E010\r\n"})
        << "the order named";
    // The state is 0 as soon as the order is confirmed and on its way; it stays -1 for an order
    // that was refused or declined.
    EXPECT_EQ(dialog->GetResultState(), 0);
    // The answer arrives later through the event loop, and the dialog then deletes itself, which
    // empties the weak reference.
    ASSERT_TRUE(PumpUntil([&] { return !dialog; })) << "the answered dialog is gone";
    EXPECT_EQ(Texts(), std::vector<std::string>{kSent});
    const std::vector<std::string> bodies = Bodies("etfNewOrder");
    ASSERT_EQ(bodies.size(), 1u);
    // A pattern because refId differs from order to order; everything else is fixed. command=1 is
    // the sell, and navLimit=0 goes out because the limit is not ticked.
    EXPECT_TRUE(std::regex_match(bodies[0], std::regex("request=etfNewOrder&brokerAccountId=0088E010&source=5"
                                                       "&command=1&etfCode=XIIT&navLimit=0&creation=5"
                                                       "&refId=[0-9]{15,19}")))
        << bodies[0];
    ASSERT_TRUE(Shows(*list, ETFOrderListDlg::OrderGrid, "E810001"));
    CustomGrid& orders = *list->GetGrid(ETFOrderListDlg::OrderGrid);
    // The row is looked up by id, since the account's other records share this grid and may come
    // before it.
    const int row = RowOf(orders, "E810001");
    EXPECT_EQ(orders.GetCellValue(row, 2), "PRIMARY");
    EXPECT_EQ(orders.GetCellValue(row, 3), "S");
    EXPECT_EQ(orders.GetCellValue(row, 4), "XIIT");
    // O is the open status, the state in which a primary order can still be withdrawn.
    EXPECT_EQ(orders.GetCellValue(row, 11), "O");
    Click(list->m_CloseButton);
}

TEST_F(EtfOrderDialogsTest, ForecastShowsTheLadderOfTheTypedCodeAndTheUnitsEstimate)
{
    ETFBuyOrderDlg* dialog = NewOrder();
    // Typed in lower case on purpose: the forecast must ask for XIIT, as the ladder's key shows
    // below.
    dialog->m_ViewCombo->SetValue("xiit");
    Click(dialog->m_ForecastButton);
    CustomGrid* grid = dialog->m_Grid->GetGrid();
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            // Called by hand on each poll, so the test does not depend on the dialog's own timer.
            dialog->RefreshForecast();
            return grid->GetNumberRows() == 5;
        }))
        << "the upper-cased code's ladder";
    ASSERT_TRUE(dialog->GetLadder());
    EXPECT_EQ(dialog->GetLadder()->Key, "XIIT");
    EXPECT_EQ(grid->GetColLabelValue(3), "Unit");
    EXPECT_EQ(dialog->m_EstimateText->GetValue(), "0") << "no units typed";

    // The first rung in row order the units reach: UNIT 1 of 1 to 5. The
    // stream moves the NAVs: each is read just before the units that use it.
    const auto firstRung = [&](int column)
    {
        double nav = 0;
        DataTable& ladder = dialog->GetLadder()->Table;
        // The stream writes to this table, so the row is read under its lock.
        DataTable::ScopedLock lock(ladder);
        ladder.GetRow(0)->GetDouble(column, nav);
        return nav;
    };
    dialog->m_EtfCombo->SetValue("XIIT");
    const double buyNav = firstRung(EtfNavColumn::BuyNav);
    dialog->m_UnitText->SetValue("7");
    // Units times NAV times 1000 times 100, cut to a whole number: 7 units at a NAV of 500 would
    // give 350000000. The factors stand in this order so that floating-point rounding cannot make
    // the two sides differ.
    EXPECT_EQ(dialog->m_EstimateText->GetValue().utf8_string(),
              std::to_string(static_cast<long long>(7 * buyNav * 1000.0 * 100.0)));
    PumpEvents();
    SaveScreenshot(dialog, "etf-order");
    Hook(*dialog, WXK_F4, dialog->m_UnitText);
    // After F4 the estimate must use the sell NAV of the rung instead of the buy NAV.
    const double sellNav = firstRung(EtfNavColumn::SellNav);
    dialog->m_UnitText->SetValue("2");
    const wxString estimate = dialog->m_EstimateText->GetValue();
    EXPECT_EQ(estimate.utf8_string(), std::to_string(static_cast<long long>(2 * sellNav * 1000.0 * 100.0)));
    dialog->m_UnitText->SetValue("2x");
    EXPECT_EQ(dialog->m_EstimateText->GetValue(), estimate)
        << "a typing that is no number keeps the estimate";
    dialog->RefreshForecast();
    EXPECT_EQ(dialog->m_EstimateText->GetValue(), "0") << "the timer's refresh writes 0";

    // The entry's refusals, in their order; nothing is sent, the dialog stays.
    struct Case
    {
        std::string units;
        std::string etf;
        // Whether the limit box is ticked; the limit text is judged only when it is.
        bool ticked;
        std::string nav;
        std::string message;
    };
    // Each row spoils one entry and keeps the rest good, so the message can have one cause only.
    // An empty limit asks to be filled while 0.0 is invalid, and lower-case xiit is refused here
    // although the forecast accepts it.
    const Case cases[] = {
        {"0", "XIIT", false, "", "Invalid Unit Creation amount!"},
        {"", "XIIT", false, "", "Invalid Unit Creation amount!"},
        {"5abc", "XIIT", false, "",
         "Unit: \"5abc\" is not a number this field can read. Type a whole number like: 1,500,000"},
        {"5", "XIIT", true, "", "Please Fill Limit NAV"},
        {"5", "XIIT", true, "0.0", "Invalid NAV Limit!"},
        {"5", "XIIT", true, "1&2",
         "Limit NAV: \"1&2\" is not a number this field can read. Type it like: 1,500,000.4"},
        {"5", "xiit", false, "", "Invalid ETF Code!"},
    };
    for (const Case& c : cases)
    {
        // All four entries are set each time, so a tick or limit from the row before cannot leak
        // into this one.
        dialog->m_UnitText->SetValue(wxString::FromUTF8(c.units));
        dialog->m_EtfCombo->SetValue(wxString::FromUTF8(c.etf));
        dialog->m_LimitCheck->SetValue(c.ticked);
        dialog->m_LimitText->SetValue(wxString::FromUTF8(c.nav));
        Click(dialog->m_SendButton);
        // Stops the test before back() would be called on an empty list.
        ASSERT_FALSE(m_Capture.Messages().empty());
        EXPECT_EQ(m_Capture.Messages().back().text, c.message) << c.units << ' ' << c.etf << ' ' << c.nav;
    }
    // A declined confirmation sends nothing either.
    dialog->m_UnitText->SetValue("3");
    dialog->m_EtfCombo->SetValue("XIIT");
    dialog->m_LimitCheck->SetValue(true);
    dialog->m_LimitText->SetValue("512.5");
    // Declines just the next confirmation; the second press of Send finds the queue empty and is
    // accepted.
    m_ConfirmAnswers = {wxID_CANCEL};
    Click(dialog->m_SendButton);
    // A count of 1 also proves that none of the seven refusals above got as far as a confirmation.
    EXPECT_EQ(m_Confirmations.size(), 1u);
    EXPECT_EQ(dialog->GetResultState(), -1);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(Bodies("etfNewOrder").empty());

    // Accepted, the ticked limit goes as the limit field's text.
    wxWeakRef<ETFBuyOrderDlg> sent = dialog;
    Click(dialog->m_SendButton);
    ASSERT_TRUE(PumpUntil([&] { return !sent; }));
    ASSERT_EQ(Bodies("etfNewOrder").size(), 1u);
    // The dialog is still in sell mode from the earlier F4, hence command=1. The limit goes out as
    // typed, 512.5.
    EXPECT_NE(Bodies("etfNewOrder")[0].find("&command=1&etfCode=XIIT&navLimit=512.5&creation=3&"),
              std::string::npos)
        << Bodies("etfNewOrder")[0];
}

// Types with real key presses under two number formats and follows each entry to the confirmation,
// which uses the customer's format, and to the request, which uses plain digits with a point.
TEST_F(EtfOrderDialogsTest, TheUnitsAndTheLimitTypedKeyByKeyAreTheOnesSent)
{
    using typed_numbers::TypedCase;
    struct Case
    {
        // The number format, the keys typed and the value expected in the request; no value means
        // the entry must be refused.
        TypedCase typed;
        /// The Unit field, else the NAV limit (ticked).
        bool units;
        /// The order's line of the confirmation, as the customer reads numbers.
        const char* confirmed = "";
    };
    // The same keys can differ by format: 512,5 is 512.5 under id but refused under en, where the
    // comma groups thousands. A fraction such as 1,5 under id is refused for units, which must be
    // whole.
    const Case cases[] = {
        {{"id", "1.000", "1000"}, true, "Buy XIIT: 1.000 units, account 0088E010"},
        {{"id", "1500", "1500"}, true, "Buy XIIT: 1.500 units, account 0088E010"},
        {{"id", "1,5", std::nullopt}, true},
        {{"en", "1,000", "1000"}, true, "Buy XIIT: 1,000 units, account 0088E010"},
        {{"en", "12500", "12500"}, true, "Buy XIIT: 12,500 units, account 0088E010"},
        {{"en", "1.5", std::nullopt}, true},
        {{"id", "512,5", "512.5"}, false, "Buy XIIT: 3.000 units, account 0088E010, NAV limit 512,5"},
        {{"en", "512,5", std::nullopt}, false},
        {{"id", "1.200,5", "1200.5"}, false, "Buy XIIT: 3.000 units, account 0088E010, NAV limit 1.200,5"},
        {{"en", "1,200.5", "1200.5"}, false, "Buy XIIT: 3,000 units, account 0088E010, NAV limit 1,200.5"},
        {{"id", "1200", "1200"}, false, "Buy XIIT: 3.000 units, account 0088E010, NAV limit 1.200"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(typed_numbers::Named(c.typed));
        // A new dialog for each case, since a sent order ends its dialog and the number format is
        // given at construction.
        wxWeakRef<ETFBuyOrderDlg> dialog = NewOrder(typed_numbers::NumberFormat(c.typed.format));
        ASSERT_TRUE(ShowOnScreen(*dialog));
        const bool id = std::string(c.typed.format) == "id";
        EXPECT_EQ(dialog->m_LimitText->GetValue(), id ? "0,0" : "0.0")
            << "written as the customer reads numbers";
        dialog->m_EtfCombo->SetValue("XIIT");
        // The View ETF box's NAV looks a price up; it is never the order's limit.
        dialog->m_NavText->ChangeValue(id ? "1.150" : "1,150");
        if (!c.units)
        {
            // Ticked with the mouse, as a customer does, then on to the field beside the tick.
            const wxRect tick = dialog->m_LimitCheck->GetScreenRect();
            CustomerInput::ClickAt(wxPoint(tick.GetRight() - 8, tick.y + tick.height / 2));
            ASSERT_TRUE(PumpUntil([&] { return dialog->m_LimitCheck->GetValue(); }));
            // A limit case still needs valid units; these 3000 appear as 3.000 or 3,000 in the
            // confirmation.
            ASSERT_TRUE(typed_numbers::TypeAndLeave(*dialog->m_UnitText, "3000"));
        }
        // Confirmations, requests and messages pile up over all cases, so each case compares with
        // the counts taken just before it acts.
        const std::size_t confirmed = m_Confirmations.size();
        const std::size_t before = Bodies("etfNewOrder").size();
        const std::size_t told = m_Capture.Messages().size();
        ASSERT_TRUE(
            typed_numbers::TypeAndLeave(c.units ? *dialog->m_UnitText : *dialog->m_LimitText, c.typed.keys));
        // A real mouse click, unlike the fixture's Click(), so focus moves as it would for a
        // customer.
        CustomerInput::Click(*dialog->m_SendButton);
        if (c.typed.sent)
        {
            ASSERT_TRUE(PumpUntil([&] { return !dialog; })) << "the answered dialog is gone";
            // The newest request is the last one, so back() belongs to this case.
            EXPECT_EQ(
                typed_numbers::SentValues(m_Sim, "etfNewOrder", c.units ? "creation" : "navLimit").back(),
                *c.typed.sent);
            // For a units case the limit is unticked and goes out as 0, whatever its field or the
            // View ETF box shows.
            EXPECT_EQ(typed_numbers::SentValues(m_Sim, "etfNewOrder", "navLimit").back(),
                      c.units ? "0" : *c.typed.sent);
            ASSERT_EQ(m_Confirmations.size(), confirmed + 1);
            EXPECT_EQ(m_Confirmations.back(),
                      "Do you really want to send this ETF Order?\r\n" + std::string(c.confirmed) + "\r\n");
            continue;
        }
        // Only messages after the first `told` count, so a refusal from an earlier case cannot
        // satisfy this one.
        EXPECT_TRUE(PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, c.typed.keys); }));
        EXPECT_EQ(dialog->GetResultState(), -1) << "nothing asked, nothing out";
        EXPECT_EQ(Bodies("etfNewOrder").size(), before);
        // A refused entry leaves the dialog open, so the test has to end it before the next case
        // opens its own.
        dialog->Dismiss();
        ASSERT_TRUE(PumpUntil([&] { return !dialog; }));
    }
}

TEST_F(EtfOrderDialogsTest, AnAnswerThatIsNoNumberOrNoReplyIsNeverReportedAsSent)
{
    struct Case
    {
        int status;
        std::string body;
        // Drops the connection instead of answering; status and body are then not used.
        bool close;
        std::string message;
    };
    // Only 0 with status 200 counts as sent, and its line end does no harm. The same 0 with status
    // 500 does not, while 9 and -512 both name the trading limit.
    const Case cases[] = {
        {200, "0\r\n", false, kSent},
        {200, "", false, kCheck},
        {200, "9", false, "Not Enough Trading Limit"},
        {200, "-512", false, "Not Enough Trading Limit"},
        {200, "42", false, kCheck},
        {200, "<html>busy</html>", false, kCheck},
        {500, "0", false, kCheck},
        {200, "", true, kCheck},
    };
    for (const Case& c : cases)
    {
        // Arranged before the order is sent, because it applies to the next etfNewOrder request.
        if (c.close)
            m_Sim.CloseNext("etfNewOrder");
        else
            m_Sim.NextReply("etfNewOrder", c.status, c.body);
        wxWeakRef<ETFBuyOrderDlg> dialog = NewOrder();
        dialog->m_EtfCombo->SetValue("XISR");
        dialog->m_UnitText->SetValue("1");
        Click(dialog->m_SendButton);
        // The dialog ends on every kind of answer, a failure or a dropped connection included.
        ASSERT_TRUE(PumpUntil([&] { return !dialog; })) << c.body;
        EXPECT_EQ(m_Capture.Messages().back().text, c.message) << c.status << ' ' << c.body;
    }
}

// Follows one order through two lists to show that a hold belongs to its list: the account stays
// subscribed until the last list holding it has gone.
TEST_F(EtfOrderDialogsTest, TheListLinksItsGridsWithdrawsOnlyOpenPrimariesAndReleasesItsHolds)
{
    // Placed straight through the engine, so the order exists before either list is opened and no
    // order dialog takes part.
    ASSERT_EQ(m_Engine.EtfNewOrder(kAccount, "5", "0", "0", "3", "XIIT"), 1);
    ASSERT_EQ(m_Engine.GetReplies().Get(Replies::EtfOrder), "0\r\n");
    const std::string primary = "E810001";

    // A second list holds the account too, before the first one's picks.
    ETFOrderListDlg* other = NewList();
    Pick(*other, kAccount);
    wxWeakRef<ETFOrderListDlg> list = NewList();
    EXPECT_EQ(list->GetTitle(), "Search Order - 0 Buy Records; 0 Sell Records;");
    EXPECT_EQ(list->GetGrid(ETFOrderListDlg::OrderGrid)->GetNumberRows(), 0) << "nothing before a pick";
    Click(list->m_WithdrawButton);
    EXPECT_TRUE(m_Capture.Messages().empty()) << "nothing selected: nothing happens";

    Pick(*list, "0088e010");
    Pick(*list, kAccount);
    // Both picks count, the lower-case one as the same account. Each is a hold of its own, so
    // ending the list must release two.
    EXPECT_EQ(list->GetHeldAccounts(), (std::vector<std::string>{kAccount, kAccount}));
    ASSERT_TRUE(SimHolds(kAccount));
    list->BindGrids();
    ASSERT_TRUE(Shows(*list, ETFOrderListDlg::OrderGrid, primary));
    CustomGrid& orders = *list->GetGrid(ETFOrderListDlg::OrderGrid);
    EXPECT_EQ(orders.GetColLabelValue(2), "O. Type");
    // Waits for the batch and the account's P row too, so the check below that no underlying order
    // is shown runs on a grid that has filled.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            list->RefreshGrids();
            return RowOf(orders, "B810001") >= 0 && RowOf(orders, "P0088E010") >= 0;
        }));
    EXPECT_EQ(RowOf(orders, "U810001"), -1) << "no underlying order in the order grid";
    EXPECT_EQ(list->GetGrid(ETFOrderListDlg::BatchGrid)->GetNumberRows(), 0) << "nothing clicked yet";

    // PRIMARY -> its batch; that BATCH -> its shares.
    ClickRow(*list, ETFOrderListDlg::OrderGrid, primary);
    // The selected grid decides what Withdraw acts on: 0 for the orders, 1 for the batches, -1
    // after a click among the underlying shares.
    EXPECT_EQ(list->GetSelectedGrid(), 0);
    ASSERT_TRUE(Shows(*list, ETFOrderListDlg::BatchGrid, "B810001"));
    // Compares the whole grid, so a batch belonging to another order would fail here.
    EXPECT_EQ(Ids(*list->GetGrid(ETFOrderListDlg::BatchGrid)), std::vector<std::string>{"B810001"});
    ClickRow(*list, ETFOrderListDlg::BatchGrid, "B810001");
    EXPECT_EQ(list->GetSelectedGrid(), 1);
    ASSERT_TRUE(Shows(*list, ETFOrderListDlg::UnderlyingGrid, "U810001"));
    EXPECT_EQ(Ids(*list->GetGrid(ETFOrderListDlg::UnderlyingGrid)), std::vector<std::string>{"U810001"});
    SaveScreenshot(list, "etf-order-list");

    // A batch is not withdrawn; a click in the underlying grid withdraws nothing.
    Click(list->m_WithdrawButton);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Only Primary Market Orders can be withdrawn!"});
    ClickRow(*list, ETFOrderListDlg::UnderlyingGrid, "U810001");
    EXPECT_EQ(list->GetSelectedGrid(), -1);
    Click(list->m_WithdrawButton);
    // Still the one message from the batch, so this press of Withdraw said nothing.
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_TRUE(m_Confirmations.empty());

    // The open primary is withdrawn; the answer ends the list and its holds.
    ClickRow(*list, ETFOrderListDlg::OrderGrid, primary);
    Click(list->m_WithdrawButton);
    EXPECT_EQ(m_Confirmations, std::vector<std::string>{"Do you really want to cancel this ETF Order?"});
    // The list closes once the broker has answered, not when the confirmation is accepted.
    ASSERT_TRUE(PumpUntil([&] { return !list; }));
    EXPECT_EQ(Texts().back(), kSent);
    EXPECT_EQ(Bodies("etfCancelOrder"),
              std::vector<std::string>{
                  "request=etfCancelOrder&brokerAccountId=0088E010&source=5&etfOrderId=E810001"});
    // The other list's feed runs on and shows it withdrawn.
    EXPECT_TRUE(SimHolds(kAccount));
    // C is the withdrawn status. Waiting for it in the feed comes first, since the refusal below
    // depends on the order no longer being open.
    ASSERT_TRUE(PumpUntil([&] { return FeedStatus(primary) == "C"; }));
    other->BindGrids();
    ASSERT_TRUE(Shows(*other, ETFOrderListDlg::OrderGrid, primary));
    ClickRow(*other, ETFOrderListDlg::OrderGrid, primary);
    Click(other->m_WithdrawButton);
    EXPECT_EQ(Texts().back(), "Cannot Withdraw, order is not Open.");

    // Its Close releases the last hold: the broker's stream drops the account.
    wxWeakRef<ETFOrderListDlg> closing = other;
    Click(other->m_CloseButton);
    ASSERT_TRUE(PumpUntil([&] { return !closing; }));
    // Waits for the topic to disappear, as the broker hears of the release only after the list has
    // closed.
    EXPECT_TRUE(SimHolds(kAccount, false));
    EXPECT_EQ(FeedStatus(primary), "(no feed)");
}

TEST_F(EtfOrderDialogsTest, TotalsSumTheMatchedBatchesOfThePickedAccount)
{
    ETFOrderListDlg* list = NewList();
    // Without a picked account the call must leave the opening texts alone, so the fourth field
    // still reads 0 / 0 rather than a formatted total.
    list->UpdateTotals();
    EXPECT_EQ(list->m_Totals[0]->GetValue(), "0") << "no account picked: the fields stay";
    EXPECT_EQ(list->m_Totals[3]->GetValue(), "0 / 0");
    Pick(*list, kAccount);
    // The subscription must be in place at the broker before records for the account are pushed.
    ASSERT_TRUE(SimHolds(kAccount));
    // The broker's batches are still open; one matched buy and one open are pushed.
    const auto batch = [](const std::string& id, std::uint8_t status, std::int64_t value, std::int64_t volume)
    {
        // Order type 0 and side 0 make the record a buy batch; status 2 is matched and 1 is open.
        EtfOrderRecord record;
        record.CustomerId = kAccount;
        record.OrderId = id;
        record.Status = status;
        record.OrderType = 0;
        record.Side = 0;
        record.TradedValue = value;
        record.OrderedVolume = volume;
        return record.ToBytes();
    };
    m_Sim.PushStreamRecord(EtfOrderRecord::Type, batch("BX1", 2, 1'500'000, 10));
    m_Sim.PushStreamRecord(EtfOrderRecord::Type, batch("BX2", 1, 900'000, 4));
    // BX2 is pushed last, so its arrival serves as the sign that BX1 has been taken in as well.
    ASSERT_TRUE(PumpUntil([&] { return FeedStatus("BX2") == "O"; }));
    list->UpdateTotals();
    // Only BX1 counts. Were the open BX2 added, this field would read 2,400,000.00 and the volume
    // below 14.00.
    EXPECT_EQ(list->m_Totals[0]->GetValue(), "1,500,000.00");
    EXPECT_EQ(list->m_Totals[1]->GetValue(), "0.00");
    EXPECT_EQ(list->m_Totals[2]->GetValue(), "1,500,000.00");
    EXPECT_EQ(list->m_Totals[3]->GetValue(), "10.00");
    EXPECT_EQ(list->m_Totals[4]->GetValue(), "0.00");
    Click(list->m_CloseButton);
}
} // namespace etf_order_dialogs_test

namespace etf_order_dialogs_test
{
// Checks that the refusal comes from leaving the field: no button is pressed in this test.
TEST_F(EtfOrderDialogsTest, ARefusedUnitOrNavIsSaidWhenItsFieldIsLeft)
{
    for (const bool units : {true, false})
    {
        SCOPED_TRACE(units ? "Unit" : "NAV");
        wxWeakRef<ETFBuyOrderDlg> dialog = NewOrder(typed_numbers::NumberFormat("id"));
        ASSERT_TRUE(ShowOnScreen(*dialog));
        dialog->m_EtfCombo->SetValue("XIIT");
        const std::size_t told = m_Capture.Messages().size();
        // Both are wrong under id: 1,5 is a fraction where whole units are needed, and in 512.5
        // the point marks thousands but only one digit follows it.
        const std::string keys = units ? "1,5" : "512.5";
        ASSERT_TRUE(typed_numbers::TypeAndLeave(units ? *dialog->m_UnitText : *dialog->m_LimitText, keys));
        EXPECT_TRUE(PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, keys); }))
            << "said on leaving, before any button";
        // Still -1: the message on leaving the field neither sends anything nor closes the dialog,
        // so it is dismissed by hand.
        EXPECT_EQ(dialog->GetResultState(), -1);
        dialog->Dismiss();
        ASSERT_TRUE(PumpUntil([&] { return !dialog; }));
    }
}
} // namespace etf_order_dialogs_test
