// The advanced order form's rules without a window: what each selector
// shows, hides and relabels, the order the form is prepared for, the price
// field and its stepper, the estimates, the volume the account can trade and
// the buttons that fill the volume.
#include <array>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/TableSchemas.h"
#include "orders/core/AdvancedOrderForm.h"
#include "tables/DataTable.h"
#include "tests/support/CommaLocale.h"
#include "ui/core/NumberText.h"

namespace advanced_order_form_test
{
using Form = AdvancedOrderForm;

/// The account of the examples: limit 10,000,000, cash 5,000,000 at T+2 and
/// 3,000,000 today, fees 0.15 % to buy and 0.25 % to sell.
TransactionLimit ExampleLimit()
{
    // Cash and limit are picked so that they divide into lots with a remainder. At a price of 1000
    // a bought lot costs 1000 x 100 shares x 1.0015 = 100,150, so the limit gives 99.85 lots and
    // the expected 99 proves the rounding down.
    TransactionLimit limit;
    limit.cashT2 = 5'000'000;
    limit.transLimit = 10'000'000;
    // Fees are fractions of the order's value, not percentages: 0.0015 stands for 0.15 %.
    limit.feeBuy = 0.0015;
    limit.feeSell = 0.0025;
    // Today's cash pays on the cash market (Tunai), cashT2 on the regular one. The two amounts
    // differ so that a test can tell which one was used.
    limit.cashT0 = 3'000'000;
    return limit;
}

// Gives every test a fresh form with the example limit already set. Nothing is carried from one
// test to the next, but within a test the form keeps its state, so the order of the steps matters.
class AdvancedOrderFormTest : public ::testing::Test
{
protected:
    AdvancedOrderFormTest() { m_Form.SetLimit(ExampleLimit()); }

    /// A position of `shares` remaining shares of `code`.
    void Hold(const std::string& code, double shares)
    {
        // Writes straight into the form's own portfolio table, bypassing ReadPortfolio. Column 0
        // holds the code and column 4 the remaining shares; repeated calls add rows and remove
        // none.
        DataTable& portfolio = m_Form.GetPortfolio();
        // Held from BeginRow to CommitRow, because the row pointer is filled in between.
        DataTable::ScopedLock lock(portfolio);
        DataRow* row = portfolio.BeginRow();
        row->SetString(0, code);
        row->SetDouble(4, shares);
        portfolio.CommitRow();
    }

    /// A limit order of `side` for `code` at the price text `price`, volume `lots`.
    void Enter(int side, const std::string& code, const std::string& price, int lots)
    {
        // The order comes first because SetOrder can put the default preset into the volume, which
        // SetVolume then replaces. The price comes last, so that the estimates it sets off already
        // see the volume. The empty board text leaves the board as it was: a form on the cash
        // market stays there.
        m_Form.SetOrder(side, "0011D0001", false, code, "", 0, true);
        m_Form.SetVolume(lots);
        m_Form.SetPriceText(price);
    }

    // Refers to the form's live view, so the figures change under the caller. A test that compares
    // with earlier ones has to copy the view first.
    const AdvancedOrderView& View() const { return m_Form.GetView(); }

    // A locale that groups thousands with commas, which is why the tests type and expect texts
    // such as "1,250".
    Form m_Form{CommaLocale()};
};

// ReadPrice returns an optional, so "0" is a price of zero while an empty text is no price.
// Leading blanks are skipped, and "2,9" fails because a comma has to stand before a group of three
// digits.
TEST_F(AdvancedOrderFormTest, APriceIsReadWholeInTheFormsLocale)
{
    struct Case
    {
        const char* text;
        std::optional<double> number;
    };
    // Nothing is read in part: trailing letters, a sign, a decimal point
    // or a misplaced grouping mark make no price at all.
    const Case cases[] = {
        {"", std::nullopt},        {"-", std::nullopt},
        {".", std::nullopt},       {"a12", std::nullopt},
        {"12a", std::nullopt},     {"1,250", 1250},
        {"-5", std::nullopt},      {"  203", 203},
        {"1,250.5", std::nullopt}, {"0", 0},
        {"2,9", std::nullopt},     {"2900", 2900},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(m_Form.ReadPrice(c.text), c.number);
    }
}

// The stepper takes the typed price rounded down to a valid step while the text stays as typed.
// 203 becomes 202 (steps of 2), 4999 becomes 4990 (steps of 10) and 5,010 becomes 5000 (steps of
// 25).
TEST_F(AdvancedOrderFormTest, TypedPricesGoIntoTheStepperRoundedTowardZeroTheTextStays)
{
    struct Case
    {
        const char* text;
        // The stepper's value after this text. It can come from an earlier row, so moving or
        // removing a row changes what the later ones should expect.
        int stepper;
    };
    // Each text after the one before: a text that reads as no price (a
    // decimal, a sign, beyond the stepper) keeps the stepper.
    const Case cases[] = {{"203", 202},
                          {"", 202},
                          {"-", 202},
                          {"4999", 4990},
                          {"5,010", 5000},
                          {"199.9", 5000},
                          {"-40", 5000},
                          {"2,147,483,647", 5000},
                          {"2,000,000,000", PriceFractions::kMaxPrice}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        m_Form.SetPriceText(c.text);
        EXPECT_EQ(m_Form.GetPriceStep(), c.stepper);
        EXPECT_EQ(m_Form.GetPriceText(), c.text);
    }
}

// A step starts from the stepper's rounded value, not from the text: 203 has put 202 there, and
// one step of 2 up gives 204. The step depends on the direction too: 200 goes down by 1 to 199,
// since the smaller steps apply below it. Both ends hold: 0 does not go negative and kMaxPrice
// does not grow.
TEST_F(AdvancedOrderFormTest, StepsMoveStepperAndTextTogether)
{
    struct Case
    {
        const char* start;
        bool up;
        int price;
    };
    const Case cases[] = {{"200", false, 199},
                          {"4990", true, 5000},
                          {"5000", true, 5025},
                          {"0", false, 0},
                          {"2,000,000,000", true, PriceFractions::kMaxPrice},
                          {"203", true, 204}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.start);
        m_Form.SetPriceText(c.start);
        m_Form.StepPrice(c.up);
        EXPECT_EQ(m_Form.GetPriceStep(), c.price);
        // Unlike typing, stepping rewrites the text from the stepper's value.
        EXPECT_EQ(m_Form.GetPriceText(), FormatNumber(CommaLocale(), 0, c.price)) << "written grouped";
    }
}

TEST_F(AdvancedOrderFormTest, ConfiguredStepsOfZeroLeaveTypedPrices)
{
    // The step is 1 from price 0 and 0 from price 1000. With a step of 0 there is nothing to round
    // to or to move by, so 1503 must survive both without a division by zero.
    Form form(CommaLocale(), PriceFractions::FromSettings({0, 1000, -1, -1, -1, -1, -1, -1, -1, -1},
                                                          {1, 0, -1, -1, -1, -1, -1, -1, -1, -1}));
    form.SetPriceText("1503");
    EXPECT_EQ(form.GetPriceStep(), 1503);
    form.StepPrice(true);
    // The price has not moved, yet StepPrice still writes the text anew, hence the comma.
    EXPECT_EQ(form.GetPriceText(), "1,503");
}

TEST_F(AdvancedOrderFormTest, EstimatesOfABuyAndASell)
{
    // 1000 x 10 lots x 100 shares = 1,000,000. The buying fee of 0.15 % is 1,500 and is added to
    // what is payable.
    Enter(Form::Buy, "BBCA", "1000", 10);
    EXPECT_EQ(View().stockValue, "1,000,000");
    EXPECT_EQ(View().transFee, "1,500");
    EXPECT_EQ(View().netCaption, "Payable:");
    EXPECT_EQ(View().net, "1,001,500");

    // The selling fee of 0.25 % is 2,500 and is taken off what is received, so net moves the other
    // way from a buy.
    Enter(Form::Sell, "BBCA", "1000", 10);
    EXPECT_EQ(View().stockValue, "1,000,000");
    EXPECT_EQ(View().transFee, "2,500");
    EXPECT_EQ(View().netCaption, "Receivable:");
    EXPECT_EQ(View().net, "997,500");
}

TEST_F(AdvancedOrderFormTest, AnEmptyPriceOrNoVolumeLeavesTheLabelsARefusedPriceClearsThem)
{
    Enter(Form::Buy, "BBCA", "1000", 10);
    // A copy, not a reference: View() would show the figures after the change and the comparisons
    // below would hold by themselves.
    const AdvancedOrderView shown = View();
    m_Form.SetPriceText("");
    EXPECT_EQ(View().stockValue, shown.stockValue);
    EXPECT_EQ(View().net, shown.net);
    EXPECT_EQ(View().available, shown.available);
    // A refused text is no price at all: no figure of an earlier reading stays.
    for (const char* price : {"-", ".", "x", "2,9,00"})
    {
        SCOPED_TRACE(price);
        // Brings back figures other than zero before each refused text, so that the zeros below
        // come from that text and not from the previous round.
        m_Form.SetPriceText("2");
        m_Form.SetPriceText(price);
        EXPECT_EQ(View().stockValue, "0");
        EXPECT_EQ(View().transFee, "0");
        EXPECT_EQ(View().net, "0");
        EXPECT_EQ(View().available, "0 LOT (CASH 0 LOT)");
    }
    // A lot costs 100.15 here: 10,000,000 / 100.15 = 99,850.2 and 5,000,000 / 100.15 = 49,925.1,
    // both cut to whole lots.
    m_Form.SetPriceText("1");
    EXPECT_EQ(View().available, "99,850 LOT (CASH 49,925 LOT)") << "grouped";
    // With 10 lots this sets the value to 2000 x 10 x 100 = 2,000,000, the figure that must
    // outlast the price of 3000 entered at a volume of 0. The available volume does follow that
    // price: 10,000,000 / 300,450 = 33.3 and 5,000,000 / 300,450 = 16.6.
    m_Form.SetPriceText("2000");
    m_Form.SetVolume(0);
    m_Form.SetPriceText("3000");
    EXPECT_EQ(View().stockValue, "2,000,000") << "a volume of 0 estimates nothing";
    EXPECT_EQ(View().available, "33 LOT (CASH 16 LOT)") << "the available volume needs no volume";
}

TEST_F(AdvancedOrderFormTest, AvailableVolumeToBuyAndToSell)
{
    Enter(Form::Buy, "BBCA", "1000", 10);
    EXPECT_EQ(View().available, "99 LOT (CASH 49 LOT)");
    // The board changes the cash part alone: 3,000,000 / 100,150 = 29.95 lots. The first figure
    // still comes from the transaction limit.
    m_Form.SelectBoard(Form::Tunai);
    m_Form.SetPriceText("1000");
    EXPECT_EQ(View().available, "99 LOT (CASH 29 LOT)") << "today's cash on the cash market";
    // Zero reads as a price, so the figures are worked out anew instead of being left, and must
    // come to 0 rather than divide by it.
    m_Form.SetPriceText("0");
    EXPECT_EQ(View().available, "0 LOT (CASH 0 LOT)");
    EXPECT_EQ(View().stockValue, "0");

    // A sell counts shares instead of money: 250 shares make 2 whole lots and the odd 50 are
    // dropped, while 1,234,500 make 12,345.
    Hold("BBCA", 250);
    Hold("TLKM", 1'234'500);
    Enter(Form::Sell, "BBCA", "1000", 10);
    EXPECT_EQ(View().available, "2 LOT");
    m_Form.PickStock("TLKM");
    m_Form.SetPriceText("3100");
    EXPECT_EQ(View().available, "12,345 LOT");
    m_Form.PickStock("ASII");
    m_Form.SetPriceText("5000");
    EXPECT_EQ(View().available, "0 LOT") << "a stock the portfolio does not hold";
}

TEST_F(AdvancedOrderFormTest, AllLimitAllCashAndAllLot)
{
    Enter(Form::Buy, "BBCA", "1000", 1);
    // Both buttons use the same lot cost as the label, fee included: 99.85 lots from the limit and
    // 49.9 from the cash, rounded down.
    m_Form.AllLimit();
    EXPECT_EQ(m_Form.GetVolume(), 99);
    m_Form.AllCash();
    EXPECT_EQ(m_Form.GetVolume(), 49);
    m_Form.SelectBoard(Form::Tunai);
    m_Form.AllLimit();
    EXPECT_EQ(m_Form.GetVolume(), 29) << "on the cash market the limit is today's cash";
    m_Form.AllCash();
    EXPECT_EQ(m_Form.GetVolume(), 29);

    // A volume neither button would produce, so that it shows they did nothing. An empty price
    // leaves the volume alone, whereas the price "0" below sets it to 0.
    m_Form.SetVolume(7);
    m_Form.SetPriceText("");
    m_Form.AllLimit();
    m_Form.AllCash();
    EXPECT_EQ(m_Form.GetVolume(), 7) << "no price, no volume";
    m_Form.SetPriceText("0");
    m_Form.AllLimit();
    EXPECT_EQ(m_Form.GetVolume(), 0);

    // The form is still on the cash market, so All Cash works from cashT0. A balance of -1,000,000
    // would come to about -9 lots; the volume must stop at 0.
    TransactionLimit debt = ExampleLimit();
    debt.cashT0 = -1'000'000;
    m_Form.SetLimit(debt);
    m_Form.SetPriceText("1000");
    m_Form.AllCash();
    EXPECT_EQ(m_Form.GetVolume(), 0) << "a debt fills no volume";

    Hold("BBCA", 250);
    Enter(Form::Sell, "BBCA", "1000", 1);
    m_Form.AllLimit();
    EXPECT_EQ(m_Form.GetVolume(), 1) << "All Limit is for buying";
    // In a sell this button is labelled "All Lot" and fills in the lots held, 2 from 250 shares.
    m_Form.AllCash();
    EXPECT_EQ(m_Form.GetVolume(), 2);
    EXPECT_EQ(View().available, "2 LOT");
}

// ApplySide sets colour, labels and buttons together. The automatic order is the opposite one, so
// a sell offers to buy back some fractions below and a buy offers to sell some above.
TEST_F(AdvancedOrderFormTest, TheSideColoursAndLabelsTheForm)
{
    m_Form.ApplySide(Form::Sell);
    EXPECT_EQ(View().background, Form::kSellColour);
    EXPECT_EQ(View().allCashLabel, "All Lot");
    EXPECT_EQ(View().autoLabel, "Automatically Buy:");
    EXPECT_EQ(View().fractionLabel, "Fraction(s) Below if matched");
    EXPECT_FALSE(View().allLimitShown);
    EXPECT_TRUE(View().allCashShown);

    m_Form.ApplySide(Form::Buy);
    EXPECT_EQ(View().background, (FormColour{196, 42, 46}));
    EXPECT_EQ(View().allCashLabel, "All Cash");
    EXPECT_EQ(View().autoLabel, "Automatically Sell:");
    EXPECT_EQ(View().fractionLabel, "Fraction(s) Above if matched");
    EXPECT_TRUE(View().allLimitShown && View().allCashShown);

    // The order type has a say in the buttons as well: a market buy loses both, a market sell
    // keeps All Lot, which needs shares and no price. ApplySide is called again to show that it
    // respects the type already chosen.
    m_Form.SelectOrderType(Form::Market);
    m_Form.ApplySide(Form::Buy);
    EXPECT_FALSE(View().allLimitShown || View().allLimitEnabled || View().allCashShown ||
                 View().allCashEnabled);
    m_Form.ApplySide(Form::Sell);
    EXPECT_TRUE(View().allCashShown && View().allCashEnabled);
}

TEST_F(AdvancedOrderFormTest, MarketAndLimitOrders)
{
    // A price is entered first, so that the zeros checked below show the market order clearing
    // text and stepper.
    m_Form.SetPriceText("1250");
    m_Form.SelectOrderType(Form::Market);
    EXPECT_EQ(View().validityLabels,
              (std::array<std::string, 4>{"Day (MTL)", "Session (MTL)", "Fill And Kill", "Fill Or Kill"}));
    EXPECT_EQ(View().validityShown, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_FALSE(View().priceEnabled);
    EXPECT_EQ(m_Form.GetPriceText(), "0");
    EXPECT_EQ(m_Form.GetPriceStep(), 0);
    EXPECT_FALSE(View().allLimitShown || View().allLimitEnabled);
    EXPECT_FALSE(View().allCashShown) << "All Cash is for selling in a market order";
    EXPECT_FALSE(m_Form.SelectPrice(1300)) << "a clicked price is no market price";
    EXPECT_EQ(m_Form.GetPriceText(), "0");

    // Fill Or Kill is not offered in a limit order, so going back to Limit has to replace it with
    // Day; otherwise a hidden validity would stay selected.
    m_Form.SelectValidity(Form::FillOrKill);
    m_Form.SelectOrderType(Form::Limit);
    EXPECT_EQ(m_Form.GetValidity(), Form::Day);
    EXPECT_EQ(View().validityLabels[0], "Day");
    EXPECT_EQ(View().validityLabels[1], "Session");
    EXPECT_EQ(View().validityShown, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_TRUE(View().priceEnabled && View().allLimitShown && View().allCashShown);
    // A clicked price is written into the text in full, but the stepper rounds it to its step of
    // 5: 1303 becomes 1300.
    EXPECT_TRUE(m_Form.SelectPrice(1303));
    EXPECT_EQ(m_Form.GetPriceText(), "1,303");
    EXPECT_EQ(m_Form.GetPriceStep(), 1300);

    m_Form.SelectValidity(Form::Session);
    m_Form.SelectOrderType(Form::Limit);
    EXPECT_EQ(m_Form.GetValidity(), Form::Session) << "Session stays in a limit order";
}

TEST_F(AdvancedOrderFormTest, TheCashMarketMovesTheValidityToSessionUnlessItIsAKill)
{
    struct Case
    {
        int orderType;
        int validity;
        int after;
    };
    const Case cases[] = {
        {Form::Limit, Form::Day, Form::Session},
        {Form::Market, Form::Day, Form::Session},
        {Form::Market, Form::FillAndKill, Form::FillAndKill},
        {Form::Market, Form::FillOrKill, Form::FillOrKill},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.orderType * 10 + c.validity);
        // The cases share one form. Going back to the regular market makes the later SelectBoard a
        // real change, and the type is set before the validity because a limit order does not keep
        // the kills.
        m_Form.SelectBoard(Form::Regular);
        m_Form.SelectOrderType(c.orderType);
        m_Form.SelectValidity(c.validity);
        m_Form.SelectBoard(Form::Tunai);
        EXPECT_EQ(m_Form.GetValidity(), c.after);
    }
    m_Form.SelectValidity(Form::Day);
    m_Form.SelectBoard(Form::Regular);
    EXPECT_EQ(m_Form.GetValidity(), Form::Day) << "the regular market leaves the validity";
}

TEST_F(AdvancedOrderFormTest, TopicsFollowTheStockAndTheBoard)
{
    EXPECT_EQ(m_Form.GetQuoteKey(), "");
    m_Form.SelectBoard(Form::Tunai);
    EXPECT_EQ(m_Form.GetQuoteKey(), "") << "no stock, no topics";
    m_Form.PickStock("BBRI");
    EXPECT_EQ(m_Form.GetQuoteKey(), "SQ.BBRI.TN");
    EXPECT_EQ(m_Form.GetBookKey(), "OB.BBRI.TN");
    m_Form.SelectBoard(Form::Regular);
    EXPECT_EQ(m_Form.GetBookKey(), "OB.BBRI.RG");
    // The earlier move to the cash market has left the validity at Session. Day is set again so
    // that the Session expected below is the work of the pick.
    m_Form.SelectValidity(Form::Day);
    // A code ending in "-R" trades on the cash market: picking it switches the board, and with it
    // the validity and the topics' suffix.
    m_Form.PickStock("BBRI-R");
    EXPECT_EQ(m_Form.GetBoard(), Form::Tunai);
    EXPECT_EQ(m_Form.GetValidity(), Form::Session);
    EXPECT_EQ(m_Form.GetQuoteKey(), "SQ.BBRI-R.TN");
}

TEST_F(AdvancedOrderFormTest, AnOrderForAStock)
{
    // Presets are counted from 0, so default 3 is the fourth volume, 10 lots, which SetOrder puts
    // into the volume.
    m_Form.SetPresets({1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}, 3);
    m_Form.SetAutoTicked(true);
    // The third argument adds "One Day" to the title. The price 4640 is kept as the order's price
    // and not yet typed into the field, so GetOrderPrice and GetPriceText differ until then.
    m_Form.SetOrder(Form::Buy, "0022O0004", true, "BBRI", "TN", 4640, true);
    EXPECT_EQ(m_Form.GetTitle(), "Order - One Day");
    EXPECT_EQ(m_Form.GetAccount(), "0022O0004");
    EXPECT_EQ(m_Form.GetStockText(), "BBRI");
    EXPECT_EQ(m_Form.GetQuoteKey(), "SQ.BBRI.RG") << "the cash market's topics come with the next change";
    EXPECT_EQ(m_Form.GetBookKey(), "OB.BBRI.RG");
    EXPECT_EQ(m_Form.GetBoard(), Form::Tunai);
    EXPECT_EQ(m_Form.GetValidity(), Form::Session);
    EXPECT_FALSE(View().allLimitShown);
    EXPECT_FALSE(View().autoTicked);
    EXPECT_EQ(m_Form.GetVolume(), 10);
    EXPECT_EQ(m_Form.GetOrderPrice(), 4640);
    EXPECT_EQ(m_Form.GetPriceText(), "0") << "the price reaches the field when the dialog shows";

    m_Form.SetOrder(Form::Sell, "0011D0001", false, "TLKM", "RG", 3130, true);
    EXPECT_EQ(m_Form.GetTitle(), "Order");
    EXPECT_EQ(m_Form.GetBoard(), Form::Tunai) << "only \"TN\" changes the board";
    EXPECT_EQ(m_Form.GetQuoteKey(), "SQ.TLKM.RG");

    m_Form.SetVolume(3);
    // The last argument says whether the picker knows the code. When false, stock, topics and
    // volume stay: the 3 lots are not replaced by the default preset's 10.
    m_Form.SetOrder(Form::Sell, "0011D0001", false, "ZZZZ", "", 100, false);
    EXPECT_EQ(m_Form.GetStockText(), "TLKM") << "a code the picker does not know changes no stock";
    EXPECT_EQ(m_Form.GetQuoteKey(), "SQ.TLKM.RG");
    EXPECT_EQ(m_Form.GetVolume(), 3);
}

TEST_F(AdvancedOrderFormTest, AnOrderWithoutAStockIsAFreshLimitOrder)
{
    // Moves stock, type, board and validity away from what a fresh form has, so that each reset
    // below can be seen. Market goes before Fill And Kill, which a limit order would not offer.
    m_Form.PickStock("BBCA");
    m_Form.SelectOrderType(Form::Market);
    m_Form.SelectBoard(Form::Tunai);
    m_Form.SelectValidity(Form::FillAndKill);
    m_Form.SetPresets({1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}, 4);
    m_Form.SetOrder(Form::Sell, "0011D0001", false, "", "", 0, false);
    EXPECT_EQ(m_Form.GetOrderType(), Form::Limit);
    EXPECT_EQ(m_Form.GetBoard(), Form::Regular);
    EXPECT_EQ(m_Form.GetValidity(), Form::Day);
    EXPECT_EQ(View().validityLabels[0], "Day") << "the Limit form's validities, not the Market order's";
    EXPECT_EQ(View().validityShown, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_TRUE(View().priceEnabled);
    EXPECT_TRUE(View().allCashShown);
    EXPECT_FALSE(View().allLimitShown) << "a sell";
    EXPECT_EQ(m_Form.GetStockText(), "");
    EXPECT_EQ(m_Form.GetQuoteKey(), "");
    EXPECT_EQ(m_Form.GetVolume(), 20);
    EXPECT_EQ(View().stockValue, "0");
    EXPECT_EQ(View().net, "0");
    EXPECT_EQ(View().netCaption, "Receivable:");
    EXPECT_EQ(View().available, "0 LOT");

    // Index 12 lies outside the ten presets and so means no default. SetOrder must neither read
    // past the array nor touch the volume.
    m_Form.SetPresets({1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}, 12);
    m_Form.SetVolume(6);
    m_Form.SetOrder(Form::Buy, "0011D0001", false, "", "", 0, false);
    EXPECT_EQ(View().netCaption, "Payable:");
    EXPECT_EQ(View().available, "0 LOT (CASH 0 LOT)");
    EXPECT_EQ(m_Form.GetVolume(), 6) << "no default preset, the volume stays";
}

TEST_F(AdvancedOrderFormTest, VolumeKeysPresetsAndClear)
{
    // The keys stop at 50,000: the first step reaches it, the second does nothing.
    m_Form.SetVolume(49'999);
    m_Form.StepVolume(true);
    m_Form.StepVolume(true);
    EXPECT_EQ(m_Form.GetVolume(), 50'000);
    // The bound belongs to the keys, not to SetVolume. A larger volume is accepted, and stepping
    // up must not pull it down to 50,000.
    m_Form.SetVolume(60'000);
    m_Form.StepVolume(true);
    EXPECT_EQ(m_Form.GetVolume(), 60'000);
    m_Form.SetVolume(0);
    m_Form.StepVolume(false);
    EXPECT_EQ(m_Form.GetVolume(), 0);

    // Choosing a preset does two things: it becomes the default for later orders and its volume is
    // filled in at once. Changing its volume afterwards alters the preset alone.
    m_Form.ChoosePreset(5);
    EXPECT_EQ(m_Form.GetDefaultPreset(), 5);
    EXPECT_EQ(m_Form.GetVolume(), 50);
    m_Form.SetPresetVolume(5, 75);
    EXPECT_EQ(m_Form.GetVolume(), 50) << "a preset's spin leaves the volume";
    EXPECT_EQ(m_Form.GetPresets()[5], 75);

    Enter(Form::Buy, "BBCA", "1000", 10);
    m_Form.SelectBoard(Form::Tunai);
    // Clear empties the order's fields and resets board and validity but leaves the topics alone,
    // so the quote key still names the cash market while the board is Regular again.
    m_Form.Clear();
    EXPECT_EQ(m_Form.GetStockText(), "");
    EXPECT_EQ(m_Form.GetBoard(), Form::Regular);
    EXPECT_EQ(m_Form.GetValidity(), Form::Day);
    EXPECT_EQ(m_Form.GetPriceText(), "0");
    EXPECT_EQ(m_Form.GetVolume(), 0);
    EXPECT_EQ(View().available, "0");
    EXPECT_EQ(View().stockValue, "0");
    EXPECT_EQ(m_Form.GetQuoteKey(), "SQ.BBCA.TN") << "the quote box and the ladder keep their stock";
}

TEST_F(AdvancedOrderFormTest, RepliesReadFromTablesWithTheEnginesColumns)
{
    // The tables are declared by the engine's own schemas, so a column moved there without the
    // form following makes this test fail.
    DataTable limit;
    TableSchemas::DeclareTransactionLimit(limit);
    m_Form.ReadLimit(limit);
    EXPECT_EQ(m_Form.GetLimit().transLimit, 10'000'000) << "an empty reply leaves the limit";
    {
        // The braces release the lock before ReadLimit is given the table.
        DataTable::ScopedLock lock(limit);
        DataRow* row = limit.BeginRow();
        // A different value per column (1.5, 2.5 and so on up to 5.5) shows a swapped pair of
        // columns, which equal values would hide.
        for (int column = 0; column < 5; ++column)
            row->SetDouble(column, column + 1.5);
        limit.CommitRow();
    }
    m_Form.ReadLimit(limit);
    EXPECT_EQ(m_Form.GetLimit().cashT2, 1.5);
    EXPECT_EQ(m_Form.GetLimit().transLimit, 2.5);
    EXPECT_EQ(m_Form.GetLimit().feeBuy, 3.5);
    EXPECT_EQ(m_Form.GetLimit().feeSell, 4.5);
    EXPECT_EQ(m_Form.GetLimit().cashT0, 5.5);

    // A former holding, which ReadPortfolio must remove: the table is replaced, not added to.
    Hold("ASII", 100);
    DataTable portfolio;
    TableSchemas::DeclarePortfolio(portfolio);
    {
        DataTable::ScopedLock lock(portfolio);
        // The row without a code stands in the middle, so TLKM shows that reading goes on after
        // skipping it.
        for (const char* code : {"BBRI", "", "TLKM"})
        {
            DataRow* row = portfolio.BeginRow();
            row->SetString(0, code);
            // Each column holds 100 times its index, so a value names the column it came from: 400
            // shares is column 4, the haircut of 800 column 8.
            for (int column = 1; column < portfolio.GetColumnCount(); ++column)
                row->SetDouble(column, column * 100);
            portfolio.CommitRow();
        }
    }
    m_Form.ReadPortfolio(portfolio);
    DataTable& mine = m_Form.GetPortfolio();
    EXPECT_EQ(mine.GetColumnCount(), 9);
    EXPECT_EQ(mine.GetRowCount(), 2) << "rows without a code are left out, the former ones gone";
    EXPECT_EQ(m_Form.GetAvailableShares("BBRI"), 400);
    EXPECT_EQ(m_Form.GetAvailableShares("ASII"), 0);
    // Taken after the calls on the form and held while the row returned by FindRow is read.
    DataTable::ScopedLock lock(mine);
    double haircut = 0;
    mine.FindRow("TLKM")->GetDouble(8, haircut);
    EXPECT_EQ(haircut, 800);
}

} // namespace advanced_order_form_test
