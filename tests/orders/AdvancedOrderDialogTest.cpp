// The advanced order form on a real display against the simulated broker:
// what an order of each side shows, the cash market and a rights issue with
// the topics the simulator then holds, the price field, its stepper and the
// ladder, the keys, the presets, and its two requests: what they send, what
// their replies show, and the replies it drops or keeps out.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/StreamConnection.h"
#include "orders/AdvancedOrderDialog.h"
#include "orders/core/AdvancedOrderSender.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "settings/AppConfig.h"
#include "tables/DataTable.h"
#include "tests/orders/PastedNumber.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TypedNumbers.h"
#include "tests/support/WindowManager.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/InputPinDlg.h"
#include "ui/OrderBoardPanel.h"
#include "ui/OrderBoardPanelEvent.h"
#include "ui/OrderConfirmationDlg.h"
#include "ui/PriceSelectEvent.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"

namespace advanced_order_dialog_test
{
using Form = AdvancedOrderForm;

/// demo07's account: a trading limit of 10,000,000, 5,000,000 cash at T+2
/// (5,921,380 today), fees 0.15 % and 0.25 %; 250 shares of BBRI.
constexpr const char* kAccount = "0077D0009";
// These names serve twice: as the request= value in a body, and as the key by which Bodies(),
// NextReply() and HoldNext() pick a request.
constexpr const char* kLimit = "viewTransactionLimit2";
constexpr const char* kPortfolio = "viewPortfolio";
constexpr const char* kPin = "864200";

/// The main window's order worker as the form sees it: what was handed over,
/// and whether an order is out.
class RecordingSender : public AdvancedOrderSender
{
public:
    // Answers from a flag the test sets, so another order in progress can be played without any
    // worker running.
    bool IsAdvancedOrderOut() const override { return out; }
    // A refused order leaves no trace in either vector, so an empty `sent` proves that nothing was
    // handed over. An accepted one is copied, which lets a test compare it after the form has
    // moved on.
    bool SendAdvancedOrder(const AdvancedOrderArguments& order) override
    {
        if (out)
            return false;
        sent.push_back(order);
        // Whether the customer still sees the confirmation the order leaves on.
        bool shown = false;
        // Looked up during the call itself, because a check after Execute has returned could no
        // longer tell whether the order or the closing of the confirmation came first.
        for (const wxWindow* window : wxTopLevelWindows)
            shown =
                shown || (dynamic_cast<const OrderConfirmationDlg*>(window) != nullptr && window->IsShown());
        confirmationShown.push_back(shown);
        return true;
    }

    // SendAdvancedOrder does not set this itself. Two orders in a row are both accepted unless the
    // test raises the flag between them.
    bool out = false;
    std::vector<AdvancedOrderArguments> sent;
    // Grows by one entry with each accepted order, alongside `sent`. A test that clears `sent`
    // alone leaves the older entries here.
    std::vector<bool> confirmationShown;
};

// Logs in on a simulator of its own for each test, waits for the stock list and opens the form on
// the current account. The tests then drive the form through its events and controls, and compare
// three things: what the controls show, what the simulator received after the first m_Seen
// requests, and what m_Sender was handed. The message boxes and modal dialogs end up in m_Capture.
class AdvancedOrderDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(LogInOnSim(m_Engine, m_Sim, "demo07", "Tickora#07", "d2c4e6f8-0a1b-4c3d-8e5f-a7b9c1d3e5f7",
                             std::chrono::seconds(20)),
                  1);
        m_Engine.GetAccounts().ReadAccountList(
            "[\"0077D0009\",\"R\",\"0077D0009 - WULAN SARI\",\"wulan.sari@example.co.id\"]\n");
        // Set before the dialog is made, since the form asks for the current account's portfolio
        // as soon as it is built.
        m_Engine.GetAccounts().SetCurrentAccount(kAccount);
        // The stream brings the stock list the picker searches.
        m_Engine.GetStream().SetServer("127.0.0.1", std::to_string(m_Sim.StreamPort()));
        ASSERT_TRUE(m_Engine.StartThread());
        // SetOrder() ignores a code the list lacks, so a form used before the list has arrived
        // would silently stay without a stock.
        ASSERT_TRUE(PumpUntil([&] { return Lists("BBRI-R") && Lists("BBCASW1"); }, std::chrono::seconds(30)));

        m_Dialog = new AdvancedOrderDialog(nullptr, Services());
        // The portfolio reply has to be in before m_Seen is taken, so that the tests start with no
        // request under way and count only their own.
        ASSERT_TRUE(Idle());
        EXPECT_EQ(Bodies(kPortfolio),
                  (std::vector<std::string>{"request=viewPortfolio&brokerAccountId=0077D0009"}))
            << "the current account's portfolio is asked for at once";
        // A reset would end the session too: what came so far is skipped instead.
        m_Seen = m_Sim.Received().size();
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal assertion in SetUp, and then the dialog may
        // not have been made yet.
        if (m_Dialog != nullptr)
            m_Dialog->Destroy();
        // wxWidgets puts off deleting a destroyed top-level window until events run. Pumping here
        // lets the dialog go while the engine and settings it was built from still exist.
        PumpEvents();
        m_Engine.StopThread();
    }

    // Gathers the fixture's own engine parts, settings and recorder into what the form's
    // constructor takes. It is a method because one test builds a second dialog the same way.
    AdvancedOrderDialog::Services Services()
    {
        return {OrderLayoutConcerns{m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                                    m_Engine.GetReference(), m_Engine.GetAccounts(), CommaLocale()},
                m_Engine.GetServers(),
                m_Engine.GetSession(),
                m_Settings,
                [](const wxKeyEvent& key) -> std::string
                {
                    // The form turns the returned name into a side: F2 selects Buy, choice 0, and
                    // F4 selects Sell, choice 1. Other keys return an empty name.
                    if (key.GetKeyCode() == WXK_F2)
                        return "Buy";
                    if (key.GetKeyCode() == WXK_F4)
                        return "Sell";
                    return "";
                },
                m_Orders};
    }

    bool Lists(const std::string& code)
    {
        DataTable& stocks = m_Engine.GetReference().GetStockListTable();
        // SetUp polls this while the stream is still filling the table, so the lookup is made
        // under the table's lock.
        DataTable::ScopedLock lock(stocks);
        return stocks.FindRow(code) != nullptr;
    }

    /// Both requests are over and their replies read.
    bool Idle()
    {
        // Gives false if the replies do not come in time, so callers assert it before they read
        // any figure. It says only that the requests are over, not that they succeeded.
        return PumpUntil([&] { return !m_Dialog->IsLimitBusy() && !m_Dialog->IsPortfolioBusy(); });
    }

    /// The simulator holds `key` as a topic.
    bool SimHolds(const std::string& key)
    {
        return PumpUntil(
            [&]
            {
                // Compared whole, because the code of a rights issue begins with that of its
                // stock: "SQ.BBRI.RG" must not be met by "SQ.BBRI-R.RG".
                for (const std::string& topic : m_Sim.StreamTopics())
                    if (topic == key)
                        return true;
                return false;
            });
    }

    /// A click on toggle `toggle` of `panel`, as the selector tells its parent.
    void Choose(OrderBoardPanel* panel, int toggle)
    {
        // The event carries the panel's id, which tells the form which selector changed.
        // ProcessEvent runs the handler at once, so the form has reacted when Choose() returns.
        // Toggles are passed by index or by the form's constants; on the order type, for example,
        // 1 is Market.
        OrderBoardPanelEvent choice(panel->GetId(), toggle);
        choice.SetEventObject(m_Dialog);
        m_Dialog->GetEventHandler()->ProcessEvent(choice);
    }

    /// `code` accepted in the stock picker.
    void Pick(const std::string& code)
    {
        // A fatal assertion in a helper leaves the helper only. After a failure here the calling
        // test goes on with the old stock.
        ASSERT_GE(m_Dialog->m_StockCombo->SelectByText(code, false, true), 0) << code;
        // The event is queued rather than processed, hence the pump that follows; without it the
        // caller would still see the previous stock.
        QueueTIKOProComboEvent(*m_Dialog->m_StockCombo, 1);
        PumpEvents();
    }

    /// Types `text` into the price field as the user would (its text event included).
    void TypePrice(const std::string& text) { m_Dialog->m_PriceText->SetValue(text); }
    /// Types a volume, as the user would.
    void TypeVolume(int lots)
    {
        // Setting a wxSpinCtrl from code sends no event, unlike wxTextCtrl::SetValue in
        // TypePrice(). The spin event is therefore made by hand, or the form would not learn of
        // the new volume.
        m_Dialog->m_VolumeSpin->SetValue(lots);
        wxSpinEvent changed(wxEVT_SPINCTRL, m_Dialog->m_VolumeSpin->GetId());
        changed.SetEventObject(m_Dialog->m_VolumeSpin);
        changed.SetPosition(lots);
        m_Dialog->m_VolumeSpin->GetEventHandler()->ProcessEvent(changed);
    }

    // Calls the button's handlers directly, without the mouse, so the button need not be on the
    // screen. Dialogs opened by the handler are answered before this returns, but whatever waits
    // for a server reply still needs PumpUntil().
    void Click(wxWindow* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    /// A key through the dialog's char hook, from the control `focus`.
    void Hook(int key, wxWindow* focus)
    {
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = key;
        // The event object tells the form where the key was pressed: Enter from the price leads to
        // the volume, and Enter from the volume leads to Execute.
        press.SetEventObject(focus);
        m_Dialog->GetEventHandler()->ProcessEvent(press);
    }

    /// The ladder shows its stock's best bid.
    bool LadderShows()
    {
        return PumpUntil([&]
                         { return !m_Dialog->m_OrderBook->m_grid->GetGrid()->GetCellValue(0, 2).empty(); });
    }

    /// Answers the PIN prompt with m_TypedPin (Cancel when empty) and each
    /// confirmation with the next of m_ConfirmAnswers (OK when none are left).
    void AnswerDialogs()
    {
        // The handler stays in place for the rest of the test and reads the m_ members each time a
        // dialog opens, so a test can change the PIN or the answers between two clicks without
        // installing it again.
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                if (auto* prompt = dynamic_cast<InputPinDlg*>(&dialog))
                {
                    // Counted before the answer is chosen, so a cancelled prompt counts as well.
                    ++m_Prompts;
                    if (m_TypedPin.empty())
                        return static_cast<int>(wxID_CANCEL);
                    prompt->Show();
                    prompt->m_PinText->SetValue(wxString::FromUTF8(m_TypedPin));
                    // The Enter goes through the prompt's own handler, and the code returned is
                    // the one that handler left. The test does not decide whether the PIN was
                    // accepted as input.
                    wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt->m_PinText->GetId());
                    enter.SetEventObject(prompt->m_PinText);
                    prompt->m_PinText->GetEventHandler()->ProcessEvent(enter);
                    return prompt->GetReturnCode();
                }
                std::string text;
                // Each label overwrites the one before, so what is kept is the last static text
                // among the dialog's descendants.
                for (const wxWindow* child : Descendants(dialog))
                    if (const auto* label = dynamic_cast<const wxStaticText*>(child))
                        text = label->GetLabel().utf8_string();
                m_Confirmations.push_back(text);
                if (!m_ConfirmShot.empty())
                {
                    dialog.Show();
                    PumpEvents();
                    // The exchange empties the name as it is used, so a later confirmation does
                    // not overwrite the picture.
                    SaveScreenshot(&dialog, std::exchange(m_ConfirmShot, {}));
                }
                if (m_ConfirmAnswers.empty())
                    return static_cast<int>(wxID_OK);
                // Taken from the front, so the answers are given in the order the test listed
                // them.
                const int answer = m_ConfirmAnswers.front();
                m_ConfirmAnswers.erase(m_ConfirmAnswers.begin());
                return answer;
            });
    }

    /// A market Buy of 5 lots of `code` on the cash board, Fill Or Kill.
    void FillMarketBuy(const std::string& code)
    {
        // The order of these steps matters. SetOrder() comes first because it also sets a volume,
        // from the default preset. The order type comes before the validity because toggle 3 is
        // offered for a market order only. The volume is typed last so that nothing replaces it.
        m_Dialog->SetOrder(0, kAccount, code, "TN", 0);
        Choose(m_Dialog->m_OrderTypePanel, 1);
        Choose(m_Dialog->m_ValidityPanel, 3);
        TypeVolume(5);
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        // Text and caption are joined into one string, so comparing the list checks both, along
        // with the number and order of the boxes.
        for (const MessageBoxCapture::Message& message : m_Capture.Messages())
            texts.push_back(message.text + " | " + message.caption);
        return texts;
    }

    static std::string Label(const wxWindow* window) { return window->GetLabel().utf8_string(); }
    std::string Available() const { return Label(m_Dialog->m_AvailableVolLabel); }

    /// What the simulator received since the set-up.
    std::vector<SimRequest> Received() const
    {
        std::vector<SimRequest> received = m_Sim.Received();
        // Drops the first m_Seen entries of the copy. This holds as long as the simulator's list
        // only grows, since m_Seen must not exceed its length. A test may move m_Seen forward to
        // leave out its own preparations.
        received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(m_Seen));
        return received;
    }

    /// The bodies the simulator received for `request` since the set-up.
    std::vector<std::string> Bodies(const std::string& request) const
    {
        // Kept in order of arrival, so index 1 is the second request of that name.
        std::vector<std::string> bodies;
        for (const SimRequest& received : Received())
            if (received.name == request)
                bodies.push_back(received.body);
        return bodies;
    }

    // Members are built from top to bottom and destroyed in reverse. The working directory is
    // there before the simulator, the engine and the settings, and outlives them; likewise
    // m_Sender exists before m_Orders takes its address.
    TempWorkDir m_WorkDir;
    SimProcess m_Sim;
    TIKOProClass m_Engine;
    AppConfig m_Settings{"Tickora.ini"};
    RecordingSender m_Sender;
    AdvancedOrderSender* m_Orders = &m_Sender;
    /// The confirmations asked, and how the next ones answer.
    std::vector<std::string> m_Confirmations;
    std::vector<int> m_ConfirmAnswers;
    /// The PIN prompts shown, and what each types (Cancel when empty).
    int m_Prompts = 0;
    /// The screenshot the next confirmation is saved as ("" for none).
    std::string m_ConfirmShot;
    // An empty string makes AnswerDialogs() cancel the prompt, and another value lets a test give
    // a wrong PIN.
    std::string m_TypedPin = kPin;
    MessageBoxCapture m_Capture;
    // A plain pointer, released through Destroy() in TearDown. A test that replaces the dialog
    // must destroy the old one and store the new one here.
    AdvancedOrderDialog* m_Dialog = nullptr;
    // How many requests at the start of the simulator's list belong to the preparations and are
    // skipped by Received().
    std::size_t m_Seen = 0;
};

// The first argument of SetOrder() is the side, 0 for Buy and 1 for Sell. The same dialog goes
// from Sell to Buy here, so everything the sell hid or renamed has to be restored, not merely set
// right once.
TEST_F(AdvancedOrderDialogTest, ASellWithoutAStock)
{
    m_Dialog->SetOrder(1, kAccount, "", "", 0);
    EXPECT_EQ(m_Dialog->GetTitle(), "Order");
    EXPECT_EQ(Label(m_Dialog->m_NetCaption), "Receivable:");
    // A sell has one figure, the lots held. A buy has two, since the trading limit and the cash
    // each allow a different volume.
    EXPECT_EQ(Available(), "0 LOT");
    EXPECT_EQ(m_Dialog->GetBackgroundColour(), wxColour(69, 160, 73));
    EXPECT_EQ(m_Dialog->m_PriceCaption->GetBackgroundColour(), wxColour(69, 160, 73));
    EXPECT_EQ(m_Dialog->m_SideChoice->GetSelection(), 1);
    EXPECT_TRUE(m_Dialog->m_AllCashButton->IsShown());
    EXPECT_EQ(Label(m_Dialog->m_AllCashButton), "All Lot");
    EXPECT_FALSE(m_Dialog->m_AllLimitButton->IsShown());
    EXPECT_EQ(Label(m_Dialog->m_AutoCheck), "Automatically Buy:");
    EXPECT_EQ(Label(m_Dialog->m_AutoFractionLabel), "Fraction(s) Below if matched");
    EXPECT_TRUE(m_Dialog->m_QuoteBox->GetKey().empty());
    EXPECT_FALSE(m_Dialog->m_OrderBook->m_AllowOrderActions);
    EXPECT_EQ(m_Dialog->m_ValidityPanel->GetToggle(0)->GetLabel(), "Day");
    EXPECT_FALSE(m_Dialog->m_ValidityPanel->GetToggle(2)->IsShown());

    m_Dialog->SetOrder(0, kAccount, "", "", 0);
    EXPECT_EQ(Label(m_Dialog->m_NetCaption), "Payable:");
    EXPECT_EQ(Available(), "0 LOT (CASH 0 LOT)");
    EXPECT_EQ(m_Dialog->GetBackgroundColour(), wxColour(196, 42, 46));
    EXPECT_TRUE(m_Dialog->m_AllLimitButton->IsShown());
    EXPECT_EQ(Label(m_Dialog->m_AllCashButton), "All Cash");
}

// Follows the board through the form: what it does to the validity and buttons, and which topics
// are then held for an ordinary stock and for a rights issue.
TEST_F(AdvancedOrderDialogTest, TheCashMarketARightsIssueAndTheirTopics)
{
    m_Dialog->SetOrder(0, kAccount, "BBRI", "TN", 4640);
    EXPECT_EQ(m_Dialog->m_BoardPanel->GetSelection(), Form::Tunai);
    EXPECT_TRUE(m_Dialog->m_BoardPanel->GetToggle(1)->GetValue());
    EXPECT_EQ(m_Dialog->m_ValidityPanel->GetSelection(), Form::Session);
    EXPECT_FALSE(m_Dialog->m_AllLimitButton->IsShown());
    EXPECT_EQ(m_Dialog->m_StockCombo->GetValue(), "BBRI");
    EXPECT_EQ(m_Dialog->m_PriceText->GetValue(), "0") << "the price comes when the dialog shows";
    // The order is for the cash board, yet an ordinary stock is still watched on RG. The rights
    // issue below differs: its topics follow the chosen board, first TN and then RG.
    EXPECT_TRUE(SimHolds("SQ.BBRI.RG"));
    EXPECT_TRUE(SimHolds("OB.BBRI.RG"));

    m_Dialog->SetOrder(0, kAccount, "BBRI", "RG", 4640);
    EXPECT_EQ(m_Dialog->m_BoardPanel->GetSelection(), Form::Tunai) << "\"RG\" leaves the board";

    Pick("BBRI-R");
    EXPECT_EQ(m_Dialog->m_StockCombo->GetValue(), "BBRI-R");
    EXPECT_EQ(m_Dialog->m_QuoteBox->GetKey(), "SQ.BBRI-R.TN");
    EXPECT_TRUE(SimHolds("SQ.BBRI-R.TN"));
    EXPECT_TRUE(SimHolds("OB.BBRI-R.TN"));
    EXPECT_EQ(m_Dialog->m_ValidityPanel->GetSelection(), Form::Session);

    Choose(m_Dialog->m_BoardPanel, Form::Regular);
    EXPECT_EQ(m_Dialog->m_OrderBook->GetKey(), "OB.BBRI-R.RG");
    EXPECT_TRUE(SimHolds("OB.BBRI-R.RG"));

    m_Dialog->SetOrder(0, kAccount, "NOSUCH", "", 0);
    EXPECT_EQ(m_Dialog->m_StockCombo->GetValue(), "BBRI-R") << "a code the list lacks changes nothing";
}

// Three ways to a price share one field and one stepper, which have to stay in agreement: typing,
// stepping and a click in the ladder.
TEST_F(AdvancedOrderDialogTest, ThePriceIsTypedSteppedAndClickedInTheLadder)
{
    m_Dialog->SetOrder(0, kAccount, "BBRI", "", 4640);
    m_Dialog->Show();
    PumpEvents();
    EXPECT_EQ(m_Dialog->m_PriceText->GetValue(), "4640") << "shown, the field takes the order's price";
    EXPECT_EQ(m_Dialog->m_PriceSpin->GetValue(), 4640);

    TypePrice("203");
    // Prices move by 2 in this range, so 203 lies between two steps. The stepper takes the step
    // below, 202, while the field keeps what was typed.
    EXPECT_EQ(m_Dialog->m_PriceSpin->GetValue(), 202);
    EXPECT_EQ(m_Dialog->m_PriceText->GetValue(), "203");

    wxSpinEvent up(wxEVT_SPIN_UP, m_Dialog->m_PriceSpin->GetId());
    up.SetEventObject(m_Dialog->m_PriceSpin);
    m_Dialog->m_PriceSpin->GetEventHandler()->ProcessEvent(up);
    EXPECT_FALSE(up.IsAllowed()) << "the stepper's own change is vetoed";
    // The new price shows only after events have run. It counts from the stepper's 202 and gives
    // 204, where counting from the typed 203 would give 205.
    PumpEvents();
    EXPECT_EQ(m_Dialog->m_PriceText->GetValue(), "204");

    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_DOWN;
    down.SetEventObject(m_Dialog->m_PriceText);
    EXPECT_TRUE(m_Dialog->m_PriceText->GetEventHandler()->ProcessEvent(down));
    // One step down from 204. Unlike the stepper's event, the key takes effect without pumping.
    EXPECT_EQ(m_Dialog->m_PriceText->GetValue(), "202");

    // A real click on the stepper's arrow steps the price once: the veto
    // holds on this toolkit without stepping on and on.
    TypePrice("4990");
    const wxRect arrows = m_Dialog->m_PriceSpin->GetScreenRect();
    wxUIActionSimulator mouse;
    // Aims at the middle of the control, three pixels below its top edge. Which arrow lies there
    // depends on how the toolkit lays them out, so both results are accepted below: 4990 plus or
    // minus one step of 10.
    mouse.MouseMove(arrows.GetLeft() + arrows.GetWidth() / 2, arrows.GetTop() + 3);
    mouse.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return m_Dialog->m_PriceText->GetValue() != "4990"; }));
    // Leaves time for a second, unwanted step to show before the price is read.
    PumpEvents(20);
    const std::string stepped = m_Dialog->m_PriceText->GetValue().utf8_string();
    EXPECT_TRUE(stepped == "5,000" || stepped == "4,980") << "written grouped: " << stepped;
    EXPECT_EQ(m_Dialog->m_PriceSpin->GetValue(), stepped == "5,000" ? 5000 : 4980);

    // The ladder's prices reach a limit order only.
    Choose(m_Dialog->m_OrderTypePanel, Form::Market);
    EXPECT_EQ(m_Dialog->m_PriceText->GetValue(), "0");
    EXPECT_FALSE(m_Dialog->m_PriceText->IsEnabled());
    EXPECT_EQ(m_Dialog->m_ValidityPanel->GetToggle(0)->GetLabel(), "Day (MTL)");
    EXPECT_TRUE(m_Dialog->m_ValidityPanel->GetToggle(3)->IsShown());
    EXPECT_FALSE(m_Dialog->m_AllCashButton->IsShown());
    // The same event is sent twice: at market it must leave the 0 alone, and after the return to a
    // limit order it must set 4,650.
    PriceSelectEvent click(4650, m_Dialog->m_OrderBook);
    m_Dialog->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(m_Dialog->m_PriceText->GetValue(), "0");

    // Fill Or Kill exists for market orders only. Going back to Limit hides its toggle, so the
    // form has to fall back to Day instead of keeping a hidden choice.
    Choose(m_Dialog->m_ValidityPanel, Form::FillOrKill);
    Choose(m_Dialog->m_OrderTypePanel, Form::Limit);
    EXPECT_EQ(m_Dialog->m_ValidityPanel->GetSelection(), Form::Day);
    EXPECT_FALSE(m_Dialog->m_ValidityPanel->GetToggle(3)->IsShown());
    m_Dialog->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(m_Dialog->m_PriceText->GetValue(), "4,650");
    EXPECT_TRUE(m_Dialog->m_PriceText->IsEnabled());
}

TEST_F(AdvancedOrderDialogTest, AGroupedPriceStaysInTheFieldTheCustomerLeavesAndIsSent)
{
    // The keyboard focus comes and goes as a window manager gives it. On a
    // desktop the window manager is there before any window: the dialog is
    // made again under it, as the customer's would be.
    const WindowManager desktop;
    m_Dialog->Destroy();
    PumpEvents();
    m_Dialog = new AdvancedOrderDialog(nullptr, Services());
    AnswerDialogs();
    m_Dialog->SetOrder(0, kAccount, "BBRI", "", 4640);
    Choose(m_Dialog->m_OrderTypePanel, Form::Limit);
    Choose(m_Dialog->m_ValidityPanel, Form::Day);
    TypeVolume(5);
    m_Dialog->Show();
    // The window is found by this process's id and the dialog's title, so the title must already
    // be set by SetOrder().
    ASSERT_TRUE(
        PumpUntil([&] { return desktop.ActivateTitled(getpid(), m_Dialog->GetTitle().utf8_string()); }));
    // Checks the text after the focus has left the field, which is when a control might rewrite or
    // cut a grouped number.
    EXPECT_EQ(pasted_number::PasteAndLeave(desktop, *m_Dialog->m_PriceText, "4,650"), "4,650");

    Click(m_Dialog->m_ExecuteButton);
    // A PIN check may come before the hand-over, so the order is waited for instead of being
    // expected straight after the click.
    ASSERT_TRUE(PumpUntil([&] { return !m_Sender.sent.empty(); }));
    EXPECT_EQ(m_Sender.sent[0].price, 4650);
    EXPECT_EQ(m_Sender.sent[0].stockCode, "BBRI");
}

// The limit reply supplies the cash, limit and fees, and the portfolio reply the shares held. The
// figures below need both, which is why Idle() is asserted first.
TEST_F(AdvancedOrderDialogTest, BothRepliesFillTheEstimatesAndTheAvailableVolume)
{
    m_Dialog->SetOrder(0, kAccount, "BBRI", "", 0);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Bodies(kLimit), (std::vector<std::string>{
                                  "request=viewTransactionLimit2&brokerAccountId=0077D0009&stockCode=BBRI"}));
    EXPECT_EQ(Bodies(kPortfolio),
              (std::vector<std::string>{"request=viewPortfolio&brokerAccountId=0077D0009"}));
    TypeVolume(10);
    TypePrice("1000");
    // One lot is 100 shares, so at 1,000 it costs 100,000 plus 0.15 %, or 100,150. The limit of
    // 10,000,000 pays for 99.85 lots and the 5,000,000 cash for 49.9, both cut to whole lots.
    EXPECT_EQ(Available(), "99 LOT (CASH 49 LOT)");
    EXPECT_EQ(Label(m_Dialog->m_StockValueLabel), "1,000,000");
    EXPECT_EQ(Label(m_Dialog->m_TransFeeLabel), "1,500");
    // Ten lots at 1,000 are worth 1,000,000; the buyer pays the 1,500 fee on top.
    EXPECT_EQ(Label(m_Dialog->m_NetLabel), "1,001,500");
    m_Dialog->Show();
    TypePrice("4640");
    // At 4,640 a lot costs 464,696 with the fee, which gives 21.5 lots on the limit and 10.8 on
    // cash, again rounded down.
    EXPECT_EQ(Available(), "21 LOT (CASH 10 LOT)");
    ASSERT_TRUE(LadderShows());
    SaveScreenshot(m_Dialog, "advanced-order-buy");
    // The price stepper stands whole beside the price, left of the quote box.
    const wxRect stepper = m_Dialog->m_PriceSpin->GetRect();
    EXPECT_GE(stepper.width, m_Dialog->m_PriceSpin->GetBestSize().x);
    EXPECT_GE(stepper.height, m_Dialog->m_PriceSpin->GetBestSize().y);
    EXPECT_LE(stepper.GetRight(), m_Dialog->m_QuoteBox->GetRect().GetLeft());
    // Back to 1,000, so that the two buttons have the 99 and 49 worked out above to fill in.
    TypePrice("1000");

    Click(m_Dialog->m_AllLimitButton);
    EXPECT_EQ(m_Dialog->m_VolumeSpin->GetValue(), 99);
    Click(m_Dialog->m_AllCashButton);
    EXPECT_EQ(m_Dialog->m_VolumeSpin->GetValue(), 49);
    Choose(m_Dialog->m_BoardPanel, Form::Tunai);
    Click(m_Dialog->m_AllCashButton);
    // The cash board counts the 5,921,380 there is today in place of the T+2 cash: divided by
    // 100,150 that is 59.1 lots.
    EXPECT_EQ(m_Dialog->m_VolumeSpin->GetValue(), 59) << "today's cash on the cash market";

    Choose(m_Dialog->m_BoardPanel, Form::Regular);
    m_Dialog->SetOrder(1, kAccount, "BBRI", "", 0);
    ASSERT_TRUE(Idle());
    TypePrice("4640");
    // The 250 shares held make two whole lots; the remaining 50 shares are not offered.
    EXPECT_EQ(Available(), "2 LOT");
    Click(m_Dialog->m_AllCashButton);
    EXPECT_EQ(m_Dialog->m_VolumeSpin->GetValue(), 2);
    EXPECT_EQ(Label(m_Dialog->m_NetCaption), "Receivable:");
    EXPECT_EQ(Label(m_Dialog->m_StockValueLabel), "928,000");
    // Two lots at 4,640 are worth 928,000. A seller's fee is taken off: 0.25 % is 2,320, which
    // leaves 925,680.
    EXPECT_EQ(Label(m_Dialog->m_NetLabel), "925,680");
    ASSERT_TRUE(LadderShows());
    SaveScreenshot(m_Dialog, "advanced-order-sell");
}

// Real key presses are needed here, because each one changes the text and so passes through states
// that setting the whole text at once would skip.
TEST_F(AdvancedOrderDialogTest, ARefusedPriceClearsTheEstimatesAndALowPriceShowsItsLotsWholeAndGrouped)
{
    m_Dialog->SetOrder(0, kAccount, "BBRI", "", 0);
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(ShowOnScreen(*m_Dialog));
    ASSERT_TRUE(typed_numbers::TypeAndLeave(*m_Dialog->m_VolumeSpin, "10"));
    // Key by key: "2" reads as a price on the way, the whole text does not.
    ASSERT_EQ(CustomerInput::TypeKeys(*m_Dialog->m_PriceText, "2,9,00"), "2,9,00");
    // After the first key the price was 2, worth 2,000 for ten lots. That figure must not stay
    // once the text has become unreadable.
    EXPECT_EQ(Label(m_Dialog->m_StockValueLabel), "0") << "no figure of a part of the text";
    EXPECT_EQ(Label(m_Dialog->m_TransFeeLabel), "0");
    EXPECT_EQ(Label(m_Dialog->m_NetLabel), "0");
    EXPECT_EQ(Available(), "0 LOT (CASH 0 LOT)");

    // At 1 rupiah the limit pays for tens of thousands of lots.
    ASSERT_EQ(CustomerInput::TypeKeys(*m_Dialog->m_PriceText, "1"), "1");
    EXPECT_EQ(Label(m_Dialog->m_StockValueLabel), "1,000");
    const std::string available = Available();
    // A lot costs 100.15 here, so 10,000,000 and 5,000,000 pay for 99,850 and 49,925 lots. These
    // are the long figures the width checks below need.
    EXPECT_EQ(available, "99,850 LOT (CASH 49,925 LOT)");
    PumpEvents(5);
    const wxStaticText& label = *m_Dialog->m_AvailableVolLabel;
    // A label narrower than its text would cut the figure off, so its width is measured against
    // the text itself.
    EXPECT_GE(label.GetSize().x, label.GetTextExtent(label.GetLabel()).x) << "the figure shows whole";
    EXPECT_TRUE(
        m_Dialog->GetClientRect().Contains(m_Dialog->ScreenToClient(label.GetScreenRect().GetBottomRight())))
        << "inside the form";
}

TEST_F(AdvancedOrderDialogTest, AFailedReplyKeepsWhatTheLastOneGave)
{
    m_Dialog->SetOrder(0, kAccount, "BBRI", "", 0);
    ASSERT_TRUE(Idle());
    TypePrice("1000");
    ASSERT_EQ(Available(), "99 LOT (CASH 49 LOT)");
    // The body is well formed and its figures of 1 would bring the volume to 0 if they were read.
    // The old figures can only survive if the failed status keeps the body out.
    m_Sim.NextReply(kLimit, 500, R"({"CashT2":1,"TL":1,"FeeBuy":0,"FeeSell":0,"CashT0":1})");
    m_Sim.NextReply(kPortfolio, 503, "");
    m_Dialog->RequestTransactionLimit(kAccount, "BBRI");
    m_Dialog->RequestPortfolio(kAccount);
    ASSERT_TRUE(Idle());
    // Typing the price again makes the form work out its figures anew, so the check sees the
    // values now stored and not merely an old label.
    TypePrice("1000");
    EXPECT_EQ(Available(), "99 LOT (CASH 49 LOT)");
    EXPECT_EQ(m_Dialog->GetForm().GetAvailableShares("BBRI"), 250);
    EXPECT_TRUE(m_Capture.Messages().empty()) << "silently";
}

// Holding replies back on the simulator fixes the order of events: the stock changes twice while
// the first request is still open.
TEST_F(AdvancedOrderDialogTest, AReplyForAStockNoLongerInTheFormIsDroppedAndTheLastAskGoesOut)
{
    m_Sim.HoldNext(kLimit);
    m_Dialog->SetOrder(0, kAccount, "BBRI", "", 0);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kLimit) == 1; }));
    // Set before the first reply is released, so that the follow-up request is caught too and the
    // state between the two replies can be examined.
    m_Sim.HoldNext(kLimit);
    Pick("TLKM");
    // Of the two stocks picked during the wait only the last is asked for later. TLKM is never
    // requested, as the final count of two bodies shows.
    Pick("BBRI-R");
    EXPECT_EQ(Bodies(kLimit).size(), 1u) << "one request at a time";

    m_Sim.Release(kLimit);
    ASSERT_TRUE(PumpUntil([&] { return Bodies(kLimit).size() == 2 && m_Sim.Held(kLimit) == 1; }));
    EXPECT_EQ(Bodies(kLimit)[1], "request=viewTransactionLimit2&brokerAccountId=0077D0009&stockCode=BBRI-R");
    TypePrice("1000");
    EXPECT_EQ(Available(), "0 LOT (CASH 0 LOT)") << "BBRI's reply came for a form showing BBRI-R";

    m_Sim.Release(kLimit);
    ASSERT_TRUE(Idle());
    TypePrice("1000");
    // Picking the rights issue also moved the form to the cash board, so the second figure is 59,
    // from today's cash, and not 49.
    EXPECT_EQ(Available(), "99 LOT (CASH 59 LOT)") << "BBRI-R on the cash market";
    EXPECT_EQ(Bodies(kLimit).size(), 2u);
}

// The values contain & and =, which would add a second parameter to the body if they went out as
// they are. Encoded as %26 and %3D they stay part of one value.
TEST_F(AdvancedOrderDialogTest, EveryValueOfBothBodiesIsEncoded)
{
    m_Dialog->RequestTransactionLimit(kAccount, "BB&stockCode=CA");
    m_Dialog->RequestPortfolio("0077D0009&brokerAccountId=0011D0001");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Bodies(kLimit), (std::vector<std::string>{"request=viewTransactionLimit2&brokerAccountId="
                                                        "0077D0009&stockCode=BB%26stockCode%3DCA"}));
    EXPECT_EQ(Bodies(kPortfolio),
              (std::vector<std::string>{
                  "request=viewPortfolio&brokerAccountId=0077D0009%26brokerAccountId%3D0011D0001"}));
    for (const SimRequest& sent : Received())
    {
        EXPECT_EQ(sent.path, "/tk2/orderStatus");
        EXPECT_NE(sent.Header("Cookie"), "") << "the session's cookies go along";
    }
    // With an empty account or code no request is started. The busy flags are read directly after
    // the calls, without waiting, so a request that had gone out could not have finished
    // unnoticed.
    m_Dialog->RequestTransactionLimit("", "BBRI");
    m_Dialog->RequestTransactionLimit(kAccount, "");
    m_Dialog->RequestPortfolio("");
    EXPECT_FALSE(m_Dialog->IsLimitBusy() || m_Dialog->IsPortfolioBusy()) << "nothing to ask for";
}

TEST_F(AdvancedOrderDialogTest, KeysShortcutsPresetsClearAndCancel)
{
    int executes = 0;
    // wxWidgets asks the handler bound last first, and this one does not call Skip(). A press of
    // Execute that reaches the dialog is therefore counted here and goes no further.
    m_Dialog->Bind(
        wxEVT_BUTTON, [&](wxCommandEvent&) { ++executes; }, AdvancedOrderDialogUI::ID_EXECUTE);
    m_Dialog->SetOrder(0, kAccount, "BBRI", "", 0);
    m_Dialog->Show();
    ASSERT_TRUE(Idle());

    Hook(WXK_F4, m_Dialog->m_PriceText);
    EXPECT_EQ(m_Dialog->m_SideChoice->GetSelection(), 1);
    EXPECT_EQ(Label(m_Dialog->m_AllCashButton), "All Lot");
    Hook(WXK_F2, m_Dialog->m_PriceText);
    EXPECT_EQ(m_Dialog->m_SideChoice->GetSelection(), 0);

    TypePrice("-");
    Hook(WXK_RETURN, m_Dialog->m_PriceText);
    TypePrice("1000");
    // The focus is really placed in the price field first, so its arrival in the volume field can
    // only come from the Enter key.
    m_Dialog->m_PriceText->SetFocus();
    Hook(WXK_RETURN, m_Dialog->m_PriceText);
    EXPECT_TRUE(PumpUntil([&] { return IsFocusInWindow(m_Dialog->m_VolumeSpin); }));
    TypeVolume(0);
    Hook(WXK_NUMPAD_ENTER, m_Dialog->m_VolumeSpin);
    PumpEvents();
    EXPECT_EQ(executes, 0) << "no volume, no order";
    TypeVolume(3);
    Hook(WXK_NUMPAD_ENTER, m_Dialog->m_VolumeSpin);
    EXPECT_TRUE(PumpUntil([&] { return IsFocusInWindow(m_Dialog->m_ExecuteButton); }))
        << "Enter takes the keyboard to Execute";
    EXPECT_EQ(executes, 0) << "Enter never sends";

    // Each preset takes two ids in a row, its radio button and then its spin control. Preset 4
    // thus has the first id plus 8 for the button and plus 9 for the spin control used below.
    wxCommandEvent radio(wxEVT_RADIOBUTTON, AdvancedOrderDialogUI::ID_FIRST_PRESET + 2 * 4);
    radio.SetEventObject(m_Dialog->m_PresetRadio[4]);
    m_Dialog->m_PresetRadio[4]->GetEventHandler()->ProcessEvent(radio);
    EXPECT_EQ(m_Dialog->m_VolumeSpin->GetValue(), 20);
    // The settings keep the index of the chosen preset, not its volume, so a later change of that
    // preset also changes what the next order starts with.
    EXPECT_EQ(m_Settings.Get().m_DefaultVol, 4);
    m_Dialog->m_PresetSpin[4]->SetValue(25);
    wxSpinEvent spin(wxEVT_SPINCTRL, AdvancedOrderDialogUI::ID_FIRST_PRESET + 2 * 4 + 1);
    spin.SetEventObject(m_Dialog->m_PresetSpin[4]);
    m_Dialog->m_PresetSpin[4]->GetEventHandler()->ProcessEvent(spin);
    EXPECT_EQ(m_Settings.Get().m_PresetVol[4], 25);
    EXPECT_EQ(m_Dialog->m_VolumeSpin->GetValue(), 20) << "a preset's spin leaves the volume";
    m_Dialog->SetOrder(0, kAccount, "", "", 0);
    EXPECT_EQ(m_Dialog->m_VolumeSpin->GetValue(), 25) << "the next order takes the default preset";

    m_Dialog->SetOrder(0, kAccount, "BBRI", "TN", 0);
    Click(m_Dialog->m_ClearButton);
    EXPECT_EQ(m_Dialog->m_StockCombo->GetValue(), "");
    EXPECT_EQ(m_Dialog->m_BoardPanel->GetSelection(), Form::Regular);
    EXPECT_EQ(m_Dialog->m_PriceText->GetValue(), "0");
    EXPECT_EQ(m_Dialog->m_VolumeSpin->GetValue(), 0);
    // Cleared, the label is a bare "0" without the unit, unlike the "0 LOT" texts SetOrder()
    // leaves when there is no stock.
    EXPECT_EQ(Available(), "0");
    EXPECT_EQ(m_Dialog->m_QuoteBox->GetKey(), "SQ.BBRI.RG") << "the quote box keeps its stock";

    // Disabled by hand to stand for a send that had locked the button. Cancel must free it,
    // because the same dialog is used again for later orders.
    m_Dialog->m_ExecuteButton->Disable();
    Click(m_Dialog->m_CancelButton);
    EXPECT_TRUE(m_Dialog->m_ExecuteButton->IsEnabled());
    EXPECT_FALSE(m_Dialog->IsShown());
    EXPECT_EQ(m_Dialog->GetReturnCode(), 16);
}

TEST_F(AdvancedOrderDialogTest, RealArrowKeysStepVolumeAndPriceOnce)
{
    // The toolkit's spin control steps on arrow keys of its own accord: the
    // form's own step must be the only one.
    m_Dialog->SetOrder(0, kAccount, "BBRI", "", 0);
    m_Dialog->Show();
    PumpEvents();
    wxUIActionSimulator keys;
    m_Dialog->m_VolumeSpin->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(m_Dialog->m_VolumeSpin); }));
    keys.Char(WXK_UP);
    // A new order starts at 1 lot, from the default preset, so any other value means the key has
    // arrived.
    ASSERT_TRUE(PumpUntil([&] { return m_Dialog->m_VolumeSpin->GetValue() != 1; }));
    // A second step by the toolkit would come a little later. These extra rounds give it time to
    // show, as 3 instead of 2.
    PumpEvents(20);
    EXPECT_EQ(m_Dialog->m_VolumeSpin->GetValue(), 2);
    // The form keeps its own copy of the volume, which has to move together with the control.
    EXPECT_EQ(m_Dialog->GetForm().GetVolume(), 2);
    keys.Char(WXK_DOWN);
    keys.Char(WXK_DOWN);
    // Two presses lead from 2 to 0; the third has nothing left to take off.
    keys.Char(WXK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return m_Dialog->m_VolumeSpin->GetValue() == 0; }));

    m_Dialog->m_PriceText->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(m_Dialog->m_PriceText); }));
    TypePrice("199");
    keys.Char(WXK_UP);
    ASSERT_TRUE(PumpUntil([&] { return m_Dialog->m_PriceText->GetValue() != "199"; }));
    PumpEvents(20);
    // Below 200 prices move by 1, so a single step from 199 gives 200 and a doubled one would go
    // beyond it.
    EXPECT_EQ(m_Dialog->m_PriceText->GetValue(), "200");
    EXPECT_EQ(m_Dialog->m_PriceSpin->GetValue(), 200);
}

TEST_F(AdvancedOrderDialogTest, ExecuteAsksForThePinThenConfirmsAndHandsTheOrderOver)
{
    AnswerDialogs();
    // Marks the PIN as not yet verified, which is what makes Execute prompt for it.
    m_Engine.GetAccounts().SetPinValid(kAccount, 0);
    FillMarketBuy("BBRI");
    ASSERT_TRUE(Idle());
    // Moves the starting point past the requests the filled form has just made, so that only those
    // set off by Execute are looked at.
    m_Seen = m_Sim.Received().size();

    m_ConfirmShot = "order-confirmation-buy";
    Click(m_Dialog->m_ExecuteButton);
    // The order has to wait for the server's answer to the PIN, which arrives after Click() has
    // returned.
    ASSERT_TRUE(PumpUntil([&] { return !m_Sender.sent.empty(); }));
    EXPECT_EQ(m_Prompts, 1);
    EXPECT_EQ(Bodies("storePin"),
              (std::vector<std::string>{"request=storePin&brokerAccountId=0077D0009&pin=864200"}));
    ASSERT_EQ(m_Confirmations.size(), 1U);
    EXPECT_EQ(m_Confirmations[0], "BUY\r\nMARKET FILL OR KILL\r\nACCOUNT\t\t0077D0009\r\nSTOCK\t\tBBRI\r\n"
                                  "VOLUME\t\t5\r\nBOARD\t\tCash\r\n");
    AdvancedOrderArguments expected;
    expected.account = kAccount;
    expected.command = 0;
    // The order carries the index of the validity toggle, so 3 is the Fill Or Kill chosen in
    // FillMarketBuy(). A market order has the price 0.
    expected.expiry = 3;
    expected.price = 0;
    expected.volumeInLot = 5;
    expected.stockCode = "BBRI";
    expected.boardCode = "TN";
    EXPECT_EQ(m_Sender.sent, std::vector<AdvancedOrderArguments>{expected});
    // 5100 is the code the dialog closes with after handing an order over; Cancel gives 16.
    EXPECT_EQ(m_Dialog->GetReturnCode(), 5100);
    EXPECT_FALSE(m_Dialog->IsSendPending());
    EXPECT_TRUE(m_Dialog->m_ExecuteButton->IsEnabled()) << "the kept dialog opens ready for the next order";
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), kAccount);

    // Verified now: the next Execute asks nothing and sends nothing to the PIN check.
    m_Sender.sent.clear();
    Click(m_Dialog->m_ExecuteButton);
    EXPECT_EQ(m_Prompts, 1);
    // No waiting this time: with the PIN already verified, prompt, confirmation and hand-over need
    // no reply and are done within the click.
    EXPECT_EQ(m_Sender.sent.size(), 1U);
    EXPECT_EQ(Bodies("storePin").size(), 1U);
}

// Uses its own dialog handler in place of AnswerDialogs(), since the confirmation must really be
// on the screen for the recorder to see it shown.
TEST_F(AdvancedOrderDialogTest, TheOrderLeavesOnTheConfirmationsOKBeforeTheConfirmationIsTakenDown)
{
    m_Engine.GetAccounts().SetPinValid(kAccount, 1);
    // The confirmation on the screen, its OK clicked through the display.
    m_Capture.OnDialog(
        [](wxDialog& dialog)
        {
            dialog.Show();
            for (const wxWindow* child : Descendants(dialog))
                if (const auto* button = dynamic_cast<const wxButton*>(child);
                    button && button->GetLabel() == "OK")
                    CustomerInput::Click(*button);
            // If the click does not close the dialog in time, Cancel is returned, so the test
            // fails on its assertions and does not hang.
            return PumpUntil([&] { return !dialog.IsShown(); }) ? dialog.GetReturnCode() : wxID_CANCEL;
        });
    FillMarketBuy("BBRI");
    ASSERT_TRUE(Idle());
    Click(m_Dialog->m_ExecuteButton);
    ASSERT_EQ(m_Sender.sent.size(), 1U);
    // The recorder looked at the confirmation during the call, so true means that the order left
    // while it was still on the screen.
    EXPECT_EQ(m_Sender.confirmationShown, std::vector<bool>{true});
    EXPECT_EQ(m_Dialog->GetReturnCode(), 5100);
    EXPECT_TRUE(Texts().empty());

    // Another order out: nothing handed on, said once the confirmation is gone.
    m_Sender.out = true;
    m_Dialog->m_ExecuteButton->Enable();
    Click(m_Dialog->m_ExecuteButton);
    EXPECT_EQ(m_Sender.sent.size(), 1U);
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "Another order is in progress. Please wait until it is finished. | Information"});
}

TEST_F(AdvancedOrderDialogTest, AWrongPinOrACancelledPromptSendsNothing)
{
    AnswerDialogs();
    m_Engine.GetAccounts().SetPinValid(kAccount, 0);
    FillMarketBuy("BBRI");

    m_TypedPin = "";
    Click(m_Dialog->m_ExecuteButton);
    EXPECT_EQ(m_Prompts, 1);
    // The send stays pending although nothing went out. The next Execute prompts again and starts
    // from there.
    EXPECT_TRUE(m_Dialog->IsSendPending()) << "a cancelled prompt keeps the send for the next verification";
    EXPECT_TRUE(m_Capture.Messages().empty());

    m_TypedPin = "111111";
    Click(m_Dialog->m_ExecuteButton);
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Invalid Pin | Pin Status"});
    EXPECT_FALSE(m_Dialog->IsSendPending());
    // The PIN comes before the confirmation, so a wrong one ends the send before the customer is
    // asked to confirm anything.
    EXPECT_TRUE(m_Confirmations.empty());
    EXPECT_TRUE(m_Sender.sent.empty());
}

TEST_F(AdvancedOrderDialogTest, WhatStopsASendLeavesExecuteEnabled)
{
    AnswerDialogs();
    // The PIN counts as verified throughout, so what stops each send below is the check under test
    // and not a prompt.
    m_Engine.GetAccounts().SetPinValid(kAccount, 1);

    // A limit order at 0 would run at market.
    m_Dialog->SetOrder(0, kAccount, "BBRI", "", 0);
    TypePrice("0");
    TypeVolume(1);
    Click(m_Dialog->m_ExecuteButton);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Please Fill Price | Warning!!!"});
    EXPECT_TRUE(m_Confirmations.empty());
    EXPECT_TRUE(m_Dialog->m_ExecuteButton->IsEnabled());

    // A structured warrant asks first; declined, nothing more.
    m_ConfirmAnswers = {wxID_CANCEL};
    // This code is a structured warrant, for which the form puts a question of its own, in
    // Indonesian, ahead of the order's confirmation. Declining it leaves exactly one entry in
    // m_Confirmations.
    FillMarketBuy("BBCASW1");
    Click(m_Dialog->m_ExecuteButton);
    ASSERT_EQ(m_Confirmations.size(), 1U);
    EXPECT_EQ(m_Confirmations[0],
              "Saham yang Anda pilih adalah Waran Terstruktur dan bukan Saham Induknya, apakah "
              "Anda ingin melanjutkan?");
    EXPECT_TRUE(m_Dialog->m_ExecuteButton->IsEnabled());

    // Another order out: said so, nothing handed over.
    m_Sender.out = true;
    // The one listed answer was used up by the warrant, so the confirmation is now accepted with
    // OK and the send gets as far as the worker.
    FillMarketBuy("BBRI");
    Click(m_Dialog->m_ExecuteButton);
    EXPECT_EQ(Texts().back(),
              "Another order is in progress. Please wait until it is finished. | Information");
    EXPECT_TRUE(m_Sender.sent.empty());
    EXPECT_TRUE(m_Dialog->m_ExecuteButton->IsEnabled());
    EXPECT_FALSE(m_Dialog->IsSendPending());
}

TEST_F(AdvancedOrderDialogTest, ALimitSellGoesOutAtTheIntegerPriceItConfirms)
{
    AnswerDialogs();
    m_Engine.GetAccounts().SetPinValid(kAccount, 1);
    m_Dialog->SetOrder(1, kAccount, "BBRI", "", 0);
    ASSERT_TRUE(Idle());
    // A price of decimals is no price of this field: refused, nothing asked or sent.
    TypePrice("4520.7");
    TypeVolume(2);
    Click(m_Dialog->m_ExecuteButton);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Price: \"4520.7\" is not a number this field can read. "
                                                "Type a whole number like: 1,500,000 | Warning!!!"});
    EXPECT_TRUE(m_Sender.sent.empty());
    EXPECT_TRUE(m_Confirmations.empty());

    // The comma groups thousands and is read as such, so the order carries 4520. The earlier text
    // with a decimal point was refused whole, not rounded or cut.
    TypePrice("4,520");
    m_Dialog->m_AutoCheck->SetValue(true);
    m_Dialog->m_AutoFractionSpin->SetValue(3);
    Click(m_Dialog->m_ExecuteButton);
    ASSERT_EQ(m_Sender.sent.size(), 1U);
    EXPECT_EQ(m_Sender.sent[0].price, 4520);
    EXPECT_EQ(m_Sender.sent[0].command, 1);
    // SetOrder() was given no board, so the order goes out on the regular one.
    EXPECT_EQ(m_Sender.sent[0].boardCode, "RG");
    EXPECT_EQ(m_Sender.sent[0].autoBuySell, 1);
    EXPECT_EQ(m_Sender.sent[0].autoBuySellPriceFrac, 3);
    ASSERT_EQ(m_Confirmations.size(), 1U);
    // The customer confirms the same 4,520 that the order carries, written grouped.
    EXPECT_NE(m_Confirmations[0].find("PRICE\t\t4,520\r\n"), std::string::npos) << m_Confirmations[0];
    EXPECT_NE(m_Confirmations[0].find("Automatically Buy 3 Fraction(s) lower if matched\r\n\r\n"),
              std::string::npos);
}
} // namespace advanced_order_dialog_test
