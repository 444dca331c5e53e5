/*
 * Keeps the state of an order form and derives from it what the window shows. Selections and field
 * changes update the members and write the results into m_View. Price changes run through
 * SetPriceText and volume changes by the user through SetVolume; both recompute the estimates, and
 * the price also the available volume. ReadLimit and ReadPortfolio only store their data, so the
 * labels follow at the next update call. Side, board, limit and portfolio are shared inputs of
 * these calculations, which is why they should be current before an update runs.
 */
#include "orders/core/AdvancedOrderForm.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/accountdata/PortfolioRequests.h"
#include "tables/ColumnSchema.h"
#include "ui/core/NumberText.h"

namespace
{
// The constructor adds these columns by position, so their order must match the PortfolioColumn
// indexes that ReadPortfolio and GetAvailableShares use.
constexpr const char* kPortfolioColumns[][2] = {
    {"STOCK_CODE", "Stock"}, {"AVG_PRICE", "Avg"},          {"LAST_PRICE", "Last"},
    {"TVOLUME", "T Vol"},    {"RVOLUME", "Remaining"},      {"VALUE", "Value"},
    {"GAIN_LOSS", "G/(L)"},  {"GAIN_LOSS_PERCENTAGE", "%"}, {"HAIRCUT", "Haircut"},
};

/// A whole number that fits an int, cut toward zero; the int's ends beyond them.
int ToWholeNumber(double value)
{
    // NaN passes through clamp unchanged, and converting it to int is undefined, so it is handled
    // first.
    if (std::isnan(value))
        return 0;
    const double cut = std::trunc(value);
    return static_cast<int>(std::clamp(cut, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

/// Lots cut toward zero; a count no volume could hold is kept within +-1e18.
long long ToLots(double lots)
{
    // Below the top of long long (about 9.22e18), so the conversion after the clamp cannot
    // overflow.
    constexpr double kLimit = 1e18;
    if (std::isnan(lots))
        return 0;
    return static_cast<long long>(std::clamp(std::trunc(lots), -kLimit, kLimit));
}
} // namespace

// The form keeps a reference to its rules, not a copy, so a rules object has to outlive the forms
// using it; these static ones do.
const OrderFormRules OrderFormRules::Advanced{"Order", "Fraction(s) Above if matched",
                                              "Fraction(s) Below if matched", false, true};
const OrderFormRules OrderFormRules::Gtc{"GTC Order", "Fraction(s) Above If Matched",
                                         "Fraction(s) Below If Matched", true, false};

AdvancedOrderForm::AdvancedOrderForm(std::locale numbers, PriceFractions fractions,
                                     const OrderFormRules& rules)
    : m_Numbers(std::move(numbers)), m_Fractions(fractions), m_Rules(rules)
{
    for (int column = 0; column < static_cast<int>(std::size(kPortfolioColumns)); ++column)
        m_Portfolio.AddColumn(column == PortfolioColumn::StockCode ? ColumnType::Text : ColumnType::Double,
                              kPortfolioColumns[column][0], kPortfolioColumns[column][1], true, 30);
    // GetAvailableShares finds a position by this key.
    m_Portfolio.SetKeyColumn(PortfolioColumn::StockCode);
}

std::string AdvancedOrderForm::GetStockCode() const
{
    // Without a blank, find gives npos and substr returns the whole text; "ABCD Name" gives
    // "ABCD".
    return m_StockText.substr(0, m_StockText.find(' '));
}

std::string AdvancedOrderForm::GetTitle() const
{
    return m_OneDay ? std::string(m_Rules.title) + " - One Day" : std::string(m_Rules.title);
}

std::string AdvancedOrderForm::GetQuoteKey() const
{
    // Built from the topic members, not the stock text, so the key stays when Clear empties the
    // stock field. Code ABCD on the regular board gives "SQ.ABCD.RG".
    return m_TopicCode.empty() ? std::string() : "SQ." + m_TopicCode + "." + m_TopicBoard;
}

std::string AdvancedOrderForm::GetBookKey() const
{
    return m_TopicCode.empty() ? std::string() : "OB." + m_TopicCode + "." + m_TopicBoard;
}

NumberFieldKind AdvancedOrderForm::PriceKind()
{
    return NumberFieldKind::Whole(PriceFractions::kMaxPrice);
}

std::optional<double> AdvancedOrderForm::ReadPrice(const std::string& text) const
{
    return ReadTypedNumber(text, m_Numbers, PriceKind()).Value();
}

void AdvancedOrderForm::ShowTopics(const std::string& code, const char* board)
{
    m_TopicCode = code;
    m_TopicBoard = board;
}

void AdvancedOrderForm::SetOrder(int side, const std::string& account, bool oneDay,
                                 const std::string& stockCode, const std::string& board, double price,
                                 bool found)
{
    SetAccount(account, oneDay);
    ApplySide(side);
    m_OrderPrice = price;
    m_View.autoTicked = false;
    // Under these rules the order type and volume stay as they are and an empty stock code resets
    // nothing; the function ends inside this branch.
    if (!m_Rules.setOrderResets)
    {
        if (!stockCode.empty() && found)
        {
            ShowTopics(stockCode, "RG");
            m_StockText = stockCode;
        }
        m_Board = board == "TN" ? Tunai : Regular;
        if (m_Board == Tunai)
            m_Validity = Session;
        return;
    }
    if (!stockCode.empty())
    {
        if (found)
        {
            ShowTopics(stockCode, "RG");
            m_StockText = stockCode;
            ApplyDefaultPreset();
        }
        if (board == "TN")
        {
            // Set after ShowTopics, so the topics just chosen keep "RG" until SelectBoard or
            // PickStock runs.
            m_Board = Tunai;
            m_Validity = Session;
            m_View.allLimitShown = false;
        }
        return;
    }
    ApplyDefaultPreset();
    m_Board = Regular;
    m_Validity = Day;
    // The whole Limit form, not its label alone: a Market order's locked
    // price and its validities would otherwise stand under "Normal (Limit)".
    SelectOrderType(Limit);
    // Repeated because SelectOrderType(Limit) enables All Limit for both sides; this call disables
    // it again for Sell.
    ApplySide(side);
    m_StockText.clear();
    ShowTopics({}, "");
    // Texts assigned from strings, not literals: g++ 12's optimiser warns
    // falsely on a literal assigned to a string here.
    const std::string zero = "0";
    // Written directly because the price text is kept here, and the default preset changes the
    // volume without recomputing the estimates.
    m_View.stockValue = m_View.transFee = m_View.net = zero;
    m_View.available = std::string(side == Sell ? "0 LOT" : "0 LOT (CASH 0 LOT)");
    m_View.netCaption = side == Sell ? "Receivable:" : "Payable:";
}

void AdvancedOrderForm::ApplySide(int side)
{
    // Any value other than Sell counts as Buy, so m_Side holds one of the two.
    m_Side = side == Sell ? Sell : Buy;
    const bool buy = m_Side == Buy;
    const bool market = m_OrderType == Market;
    m_View.background = buy ? kBuyColour : kSellColour;
    m_View.allCashLabel = buy ? "All Cash" : "All Lot";
    // Buy with Limit shows both buttons, Buy with Market neither, and Sell only the All Lot
    // button. The order type must therefore be set before this is read.
    m_View.allLimitShown = m_View.allLimitEnabled = buy && !market;
    m_View.allCashShown = m_View.allCashEnabled = !buy || !market;
    m_View.autoLabel = buy ? "Automatically Sell:" : "Automatically Buy:";
    m_View.fractionLabel = buy ? m_Rules.fractionAbove : m_Rules.fractionBelow;
}

void AdvancedOrderForm::SetAccount(const std::string& account, bool oneDay)
{
    m_Account = account;
    m_OneDay = oneDay;
}

void AdvancedOrderForm::SelectOrderType(int orderType)
{
    m_OrderType = orderType == Market ? Market : Limit;
    if (m_OrderType == Market)
    {
        m_View.validityLabels = {"Day (MTL)", "Session (MTL)", "Fill And Kill", "Fill Or Kill"};
        m_View.validityShown = {true, true, true, true};
        m_View.allCashEnabled = true;
        m_View.allLimitEnabled = false;
        m_View.priceEnabled = false;
        m_View.allLimitShown = false;
        m_View.allCashShown = m_Side == Sell;
        // Comes last so that the stepper, the estimates and the available volume are recomputed
        // for price 0, at which LotsWorth gives 0 lots.
        SetPriceText("0");
        return;
    }
    m_View.validityLabels[Day] = "Day";
    m_View.validityLabels[Session] = "Session";
    m_View.validityShown = {true, true, false, false};
    // These two validities have no visible toggle in a limit order, so keeping one would leave a
    // selection the user cannot see.
    if (m_Validity == FillAndKill || m_Validity == FillOrKill)
        m_Validity = Day;
    m_View.allCashEnabled = m_View.allLimitEnabled = true;
    m_View.priceEnabled = true;
    m_View.allLimitShown = m_Side == Buy;
    m_View.allCashShown = true;
}

void AdvancedOrderForm::SelectBoard(int board)
{
    m_Board = board == Tunai ? Tunai : Regular;
    if (!m_StockText.empty())
        ShowTopics(m_StockText, m_Board == Tunai ? "TN" : "RG");
    // A market order keeps Session, Fill And Kill or Fill Or Kill. Going back to Regular does not
    // restore the earlier validity.
    if (m_Board == Tunai && (m_OrderType == Limit || m_Validity == Day))
        m_Validity = Session;
}

void AdvancedOrderForm::SelectValidity(int validity)
{
    m_Validity = validity;
}

void AdvancedOrderForm::PickStock(const std::string& stockText)
{
    m_StockText = stockText;
    // Tested before the topics are shown, since the board decides their suffix: "ABCD-R" gives
    // "SQ.ABCD-R.TN". Another code does not move the board back to Regular.
    if (stockText.find("-R") != std::string::npos)
    {
        m_Board = Tunai;
        m_Validity = Session;
    }
    ShowTopics(stockText, m_Board == Tunai ? "TN" : "RG");
}

void AdvancedOrderForm::SetPriceText(const std::string& text)
{
    m_PriceText = text;
    const std::optional<double> number = ReadPrice(text);
    // An empty or unreadable text falls back to the stepper's value, so half-typed input does not
    // throw the last price away.
    const int whole = number ? ToWholeNumber(*number) : m_PriceStep;
    m_PriceStep = std::clamp(m_Fractions.RoundToStep(whole), 0, PriceFractions::kMaxPrice);
    UpdateEstimates();
    UpdateAvailableVolume();
}

void AdvancedOrderForm::StepPrice(bool up)
{
    const int price = up ? m_Fractions.StepUp(m_PriceStep) : m_Fractions.StepDown(m_PriceStep);
    // Stored before the text, because SetPriceText falls back to the stepper if the text does not
    // read as a price.
    m_PriceStep = price;
    SetPriceText(Format(price));
}

bool AdvancedOrderForm::SelectPrice(int price)
{
    if (m_OrderType != Limit)
        return false;
    m_PriceStep = std::clamp(price, 0, PriceFractions::kMaxPrice);
    SetPriceText(Format(price));
    return true;
}

void AdvancedOrderForm::SetVolume(long long volume)
{
    // Clamped while still long long, so a huge lot count from AllLimit or AllCash cannot wrap when
    // narrowed to int.
    m_Volume = static_cast<int>(std::clamp<long long>(volume, 0, kMaxVolume));
    UpdateEstimates();
}

// A typed 60,000 stays on Up and becomes 59,999 on Down; 0 stays 0 on Down. Both directions go
// through SetVolume, so the estimates are recomputed even when the volume stays.
void AdvancedOrderForm::StepVolume(bool up)
{
    // Up stops at its limit without lowering a larger volume typed in.
    if (up)
        SetVolume(m_Volume < kMaxKeyVolume ? m_Volume + 1 : m_Volume);
    else
        SetVolume(std::max(m_Volume - 1, 0));
}

void AdvancedOrderForm::SetPresets(const std::array<int, kPresetCount>& volumes, int defaultPreset)
{
    m_Presets = volumes;
    m_DefaultPreset = defaultPreset;
}

void AdvancedOrderForm::ChoosePreset(int preset)
{
    if (preset < 0 || preset >= kPresetCount)
        return;
    m_DefaultPreset = preset;
    SetVolume(m_Presets[preset]);
}

void AdvancedOrderForm::SetPresetVolume(int preset, int volume)
{
    if (preset >= 0 && preset < kPresetCount)
        m_Presets[preset] = volume;
}

void AdvancedOrderForm::ApplyDefaultPreset()
{
    // Sets the volume without SetVolume, so the estimates are left to the caller. An index outside
    // the presets keeps the current volume.
    if (m_DefaultPreset >= 0 && m_DefaultPreset < kPresetCount)
        m_Volume = std::clamp(m_Presets[m_DefaultPreset], 0, kMaxVolume);
}

void AdvancedOrderForm::ReadLimit(const DataTable& reply)
{
    // Held while the row pointer is in use, since the row belongs to the table.
    DataTable::ScopedLock lock(reply);
    const DataRow* row = reply.GetRow(0);
    if (row == nullptr)
        return;
    // Starts from zeros and replaces m_Limit as a whole, so nothing of the previous stock's limit
    // is mixed in.
    TransactionLimit limit;
    row->GetDouble(0, limit.cashT2);
    row->GetDouble(1, limit.transLimit);
    row->GetDouble(2, limit.feeBuy);
    row->GetDouble(3, limit.feeSell);
    row->GetDouble(4, limit.cashT0);
    m_Limit = limit;
}

void AdvancedOrderForm::ReadPortfolio(const DataTable& reply)
{
    struct Position
    {
        std::string code;
        // The code column has no slot here, so column n is kept at n - 1: AvgPrice at 0,
        // HaircutAmount at the last place.
        std::array<double, PortfolioColumn::HaircutAmount> values{};
    };
    // Rows are copied out under the reply's lock, which is released before the portfolio's is
    // taken. Holding both at once could deadlock with code that locks them in the other order.
    std::vector<Position> positions;
    {
        DataTable::ScopedLock lock(reply);
        for (int at = 0; at < reply.GetRowCount(); ++at)
        {
            const DataRow* row = reply.GetRow(at);
            Position position;
            row->GetString(PortfolioColumn::StockCode, position.code);
            // The code is the portfolio's key, so a row without one could not be looked up.
            if (position.code.empty())
                continue;
            for (int column = PortfolioColumn::AvgPrice; column <= PortfolioColumn::HaircutAmount; ++column)
                row->GetDouble(column, position.values[column - 1]);
            positions.push_back(std::move(position));
        }
    }
    DataTable::ScopedLock lock(m_Portfolio);
    // Runs even when the reply has no rows, so an empty reply leaves an empty portfolio.
    m_Portfolio.Clear();
    for (const Position& position : positions)
    {
        DataRow* row = m_Portfolio.BeginRow();
        row->SetString(PortfolioColumn::StockCode, position.code);
        for (int column = PortfolioColumn::AvgPrice; column <= PortfolioColumn::HaircutAmount; ++column)
            row->SetDouble(column, position.values[column - 1]);
        m_Portfolio.CommitRow();
    }
}

long long AdvancedOrderForm::GetAvailableShares(const std::string& code) const
{
    DataTable::ScopedLock lock(m_Portfolio);
    const DataRow* row = m_Portfolio.FindRow(code);
    if (row == nullptr)
        return 0;
    double shares = 0;
    row->GetDouble(PortfolioColumn::RemainingVolume, shares);
    // Converting NaN or an infinity to an integer is undefined, so such a value counts as no
    // shares.
    return std::isfinite(shares) ? static_cast<long long>(shares) : 0;
}

std::string AdvancedOrderForm::Format(double value) const
{
    return FormatNumber(m_Numbers, 0, value);
}

double AdvancedOrderForm::LotsWorth(double money, double price) const
{
    // Written as negated comparisons so that NaN is caught as well as 0 and negative values; this
    // also prevents a division by zero price.
    if (!(price > 0) || !(money > 0))
        return 0;
    // The fee is part of the cost of a lot. With 1,000,000 money, price 1,000 and feeBuy 0.0015, a
    // lot costs 100,150, which gives about 9.985 lots; LotsFor makes that 9.
    return money / ((m_Limit.feeBuy + 1) * price * kSharesPerLot);
}

long long AdvancedOrderForm::LotsFor(double money, double price) const
{
    return ToLots(LotsWorth(money, price));
}

void AdvancedOrderForm::UpdateEstimates()
{
    // A refused text has no price: figures of a part of it ("2" of "2.9.00") would mislead.
    if (ReadTypedNumber(m_PriceText, m_Numbers, PriceKind()).Refused())
    {
        const std::string zero = "0";
        m_View.stockValue = m_View.transFee = m_View.net = zero;
        return;
    }
    const std::optional<double> price = ReadPrice(m_PriceText);
    // An empty text is not refused but has no price, so it ends here and the earlier figures stay,
    // as they do at volume 0.
    if (!price || m_Volume <= 0)
        return;
    const double value = static_cast<double>(m_Volume) * *price * kSharesPerLot;
    const bool buy = m_Side == Buy;
    const double fee = value * (buy ? m_Limit.feeBuy : m_Limit.feeSell);
    m_View.stockValue = Format(value);
    m_View.transFee = Format(fee);
    m_View.netCaption = buy ? "Payable:" : "Receivable:";
    // The fee raises what a buyer pays and lowers what a seller receives. For 2 lots at 1,000 the
    // value is 200,000; a fee factor of 0.0015 gives 300, so the net is 200,300 for Buy and
    // 199,700 for Sell.
    m_View.net = Format(buy ? value + fee : value - fee);
}

void AdvancedOrderForm::UpdateAvailableVolume()
{
    if (m_Side == Sell)
    {
        // The division is between whole numbers, so an odd part of a lot is dropped: 250 shares
        // show as "2 LOT".
        if (!m_StockText.empty())
            m_View.available =
                Format(static_cast<double>(GetAvailableShares(GetStockCode()) / kSharesPerLot)) + " LOT";
        return;
    }
    if (ReadTypedNumber(m_PriceText, m_Numbers, PriceKind()).Refused())
    {
        m_View.available = std::string("0 LOT (CASH 0 LOT)");
        return;
    }
    const std::optional<double> price = ReadPrice(m_PriceText);
    if (!price)
        return;
    const double cash = m_Board == Tunai ? m_Limit.cashT0 : m_Limit.cashT2;
    if (m_Rules.roundsAvailableLots)
    {
        // The fraction goes to Format, which shows no decimals, so 9.985 lots appear as 10 here
        // and as 9 in the cut form below, while the buttons fill in 9 under both rules.
        m_View.available = Format(LotsWorth(m_Limit.transLimit, *price)) + " LOT (CASH " +
                           Format(LotsWorth(cash, *price)) + " LOT)";
        return;
    }
    m_View.available = Format(static_cast<double>(LotsFor(m_Limit.transLimit, *price))) + " LOT (CASH " +
                       Format(static_cast<double>(LotsFor(cash, *price))) + " LOT)";
}

void AdvancedOrderForm::AllLimit()
{
    if (m_Side != Buy)
        return;
    const std::optional<double> price = ReadPrice(m_PriceText);
    if (!price)
        return;
    // On Tunai the T+0 cash takes the place of the trading limit. A price of 0 gives volume 0.
    SetVolume(LotsFor(m_Board == Tunai ? m_Limit.cashT0 : m_Limit.transLimit, *price));
    UpdateAvailableVolume();
}

void AdvancedOrderForm::AllCash()
{
    if (m_Side == Buy)
    {
        const std::optional<double> price = ReadPrice(m_PriceText);
        if (!price)
            return;
        // Unlike the limit, cash is not required to be above 0: a debt
        // gives a volume below 0, which the field's range takes to 0.
        const double cash = m_Board == Tunai ? m_Limit.cashT0 : m_Limit.cashT2;
        // The price is tested first because it is a divisor; ToLots and then SetVolume bring the
        // result into the field's range.
        SetVolume(*price > 0 ? ToLots(cash / ((m_Limit.feeBuy + 1) * *price * kSharesPerLot)) : 0);
    }
    else
    {
        const std::string code = GetStockCode();
        if (code.empty())
            return;
        SetVolume(GetAvailableShares(code) / kSharesPerLot);
    }
    UpdateAvailableVolume();
}

void AdvancedOrderForm::Clear()
{
    m_StockText.clear();
    m_Board = Regular;
    m_Validity = Day;
    // The price goes first: while the volume is still above 0, price 0 writes "0" into the
    // estimates. With the volume at 0 already, UpdateEstimates would return early and leave the
    // old figures. The available volume is assigned afterwards because this call may write it too.
    SetPriceText("0");
    SetVolume(0);
    // A character, not a literal: g++ 12's optimiser warns falsely on "0" here.
    m_View.available.assign(1, '0');
}
