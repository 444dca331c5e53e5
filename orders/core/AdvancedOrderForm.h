#pragma once

#include <array>
#include <locale>
#include <optional>
#include <string>

#include "tables/DataTable.h"
#include "trading/PriceFractions.h"
#include "ui/core/TypedNumber.h"

/// The first row of an account's viewTransactionLimit2 reply for one stock:
/// rupiah, except the fees, which are factors of an order's value.
struct TransactionLimit
{
    double cashT2 = 0;
    double transLimit = 0;
    double feeBuy = 0;
    double feeSell = 0;
    double cashT0 = 0;
};

/// A colour of the form, as (red, green, blue).
struct FormColour
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const FormColour&) const = default;
};

/// Where the order forms that share AdvancedOrderForm's rules differ.
struct OrderFormRules
{
    /// The title; a one-day account's adds " - One Day".
    const char* title;
    /// The fraction count's label on the Buy and on the Sell side.
    const char* fractionAbove;
    const char* fractionBelow;
    /// The available volume's lot counts rounded to the nearest lot (the
    /// buttons still cut toward zero), else cut toward zero as well.
    bool roundsAvailableLots;
    /// SetOrder without a stock resets the form and board "TN" hides All
    /// Limit; otherwise SetOrder only sets the board ("TN" Tunai with
    /// validity Session, anything else Regular) and the volume stays.
    bool setOrderResets;

    /// The advanced order form's.
    static const OrderFormRules Advanced;
    /// The GTC order dialog's.
    static const OrderFormRules Gtc;
};

/// What the advanced order form shows, as its events left it. Each member
/// names the control it fills; the window class copies it into the controls
/// after every change and reads nothing back from here.
struct AdvancedOrderView
{
    /// The validity selector's four toggles.
    std::array<std::string, 4> validityLabels{"Day", "Session", "Fill And Kill", "Fill Or Kill"};
    std::array<bool, 4> validityShown{true, true, false, false};
    bool priceEnabled = true;
    bool allLimitShown = true;
    bool allLimitEnabled = true;
    bool allCashShown = true;
    bool allCashEnabled = true;
    std::string allCashLabel = "All Cash";
    std::string autoLabel = "Automatically Sell:";
    std::string fractionLabel = "Fraction(s) Above If Matched";
    bool autoTicked = false;
    /// The labels' and the dialog's background: the side's colour.
    FormColour background{196, 42, 46};
    std::string stockValue = "0";
    std::string transFee = "0";
    std::string netCaption = "Payable:";
    std::string net = "0";
    std::string available = "0";
};

/// The rules of the advanced order form, without its window: the side, the
/// order type, board and validity selectors and what each of them shows,
/// hides, enables and relabels; the stock, price and volume fields; the
/// estimates of value, fee and net amount; the volume the account can buy
/// (by trading limit and by cash) or sell (from its portfolio); the All
/// Limit, All Cash and All Lot buttons; and the quote and order-book topics
/// the form shows.
///
/// Prices are whole rupiah in the stepper and texts as typed in the price
/// field; volumes are lots of 100 shares. Texts are UTF-8, numbers are shown
/// with the given locale (FormatNumber). GUI thread in the program.
class AdvancedOrderForm
{
public:
    enum Side
    {
        Buy = 0,
        Sell = 1,
    };
    enum OrderType
    {
        Limit = 0,
        Market = 1,
    };
    enum Board
    {
        Regular = 0,
        Tunai = 1,
    };
    enum Validity
    {
        Day = 0,
        Session = 1,
        FillAndKill = 2,
        FillOrKill = 3,
    };
    static constexpr int kPresetCount = 10;
    static constexpr int kSharesPerLot = 100;
    /// The volume field's range, lots.
    static constexpr int kMaxVolume = 2'000'000'000;
    /// The Up and Down keys stop here, lots.
    static constexpr int kMaxKeyVolume = 50'000;
    static constexpr FormColour kBuyColour{196, 42, 46};
    static constexpr FormColour kSellColour{69, 160, 73};

    /// A Buy form of the regular market, limit order, validity Day, price
    /// "0", volume 1, no stock; the presets 1, 2, 5, 10, 20, 50, 100, 200,
    /// 500 and 1000 lots, the first the default.
    explicit AdvancedOrderForm(std::locale numbers, PriceFractions fractions = {},
                               const OrderFormRules& rules = OrderFormRules::Advanced);

    // Selections and fields.
    int GetSide() const { return m_Side; }
    int GetOrderType() const { return m_OrderType; }
    int GetBoard() const { return m_Board; }
    int GetValidity() const { return m_Validity; }
    const std::string& GetAccount() const { return m_Account; }
    /// The stock field's text (the picker's value).
    const std::string& GetStockText() const { return m_StockText; }
    /// The stock code: the stock text up to its first blank.
    std::string GetStockCode() const;
    const std::string& GetPriceText() const { return m_PriceText; }
    /// The price stepper's value.
    int GetPriceStep() const { return m_PriceStep; }
    int GetVolume() const { return m_Volume; }
    /// The price SetOrder was given; the price field takes it when the dialog is shown.
    double GetOrderPrice() const { return m_OrderPrice; }
    /// The rules' title ("Order"), with " - One Day" for a one-day account.
    std::string GetTitle() const;
    const AdvancedOrderView& GetView() const { return m_View; }
    /// The number locale the form reads and writes in.
    const std::locale& GetNumbers() const { return m_Numbers; }
    /// "SQ." + code + "." + board and "OB." + code + "." + board; empty for no stock.
    std::string GetQuoteKey() const;
    std::string GetBookKey() const;

    /// What the price field takes: whole rupiah from 0 to the stepper's top.
    static NumberFieldKind PriceKind();
    /// The price a text reads as in the form's locale (ReadTypedNumber, the
    /// whole text as PriceKind takes it); nothing for an empty text or any
    /// that does not read cleanly ("2." or "2,9" in the Indonesian format).
    std::optional<double> ReadPrice(const std::string& text) const;

    /// Prepares the form for one order. Side, account and the title's
    /// one-day test always change. With a stock code: when the picker found
    /// it (`found`), the stock text and topics take it (board "RG" whatever
    /// `board` says: later stock and board changes choose the suffix), the
    /// volume its default preset; board "TN" (only that text) then moves to
    /// Tunai, validity Session, and hides All Limit, while the order type,
    /// and the board and validity otherwise, stay. Without a code the form
    /// resets: the three selectors to their first choice (the selections
    /// only: labels, shown and enabled controls stay as the last order type
    /// left them), no stock, no topics, the default preset's volume, the
    /// estimates "0" and the available volume "0 LOT" (Sell) or "0 LOT
    /// (CASH 0 LOT)" (Buy). The automatic order box is unticked either way;
    /// `price` is only kept (GetOrderPrice).
    void SetOrder(int side, const std::string& account, bool oneDay, const std::string& stockCode,
                  const std::string& board, double price, bool found);
    /// Buy or Sell: the side's colour, the labels of All Cash, the automatic
    /// order box and the fraction count, and which of All Limit and All Cash
    /// show (Buy in a market order: neither).
    void ApplySide(int side);
    /// Another account chosen: its one-day test for the title.
    void SetAccount(const std::string& account, bool oneDay);

    /// A click on the order type: Market shows the four validities as
    /// "Day (MTL)", "Session (MTL)", "Fill And Kill", "Fill Or Kill",
    /// disables the price at "0" and All Limit, and shows All Cash only for
    /// Sell; Normal (Limit) shows "Day" and "Session" only (Fill And Kill
    /// and Fill Or Kill go back to Day), enables price, All Limit and All
    /// Cash, and shows All Limit only for Buy.
    void SelectOrderType(int orderType);
    /// A click on the board: with a stock the topics follow it; Tunai moves
    /// the validity to Session in a limit order and in a market order of Day.
    void SelectBoard(int board);
    /// A click on the validity: its selection only.
    void SelectValidity(int validity);
    /// A stock accepted in the picker: a rights code (holding "-R") moves
    /// board and validity to Tunai and Session and shows its ".TN" topics;
    /// any other code the topics of the current board.
    void PickStock(const std::string& stockText);

    /// The price field's text changed: the price it reads as (ReadPrice; the
    /// stepper's value when it reads as none), rounded toward zero to its
    /// price step, goes into the stepper; the text stays as typed. Then the
    /// estimates and the available volume.
    void SetPriceText(const std::string& text);
    /// One step up or down from the stepper's value: stepper and text ("%d") take it.
    void StepPrice(bool up);
    /// A price clicked in the order book: taken, as StepPrice does, only in a
    /// limit order; false (nothing changes) in a market order.
    bool SelectPrice(int price);

    /// The volume field's value, kept in its range; then the estimates.
    void SetVolume(long long volume);
    /// The Up (+1, at most kMaxKeyVolume) and Down (-1, at least 0) keys in
    /// the volume field (Up leaves a larger volume as it is); then the estimates.
    void StepVolume(bool up);

    /// The ten presets and the default preset's index from the settings; an
    /// index outside 0..9 chooses no preset.
    void SetPresets(const std::array<int, kPresetCount>& volumes, int defaultPreset);
    const std::array<int, kPresetCount>& GetPresets() const { return m_Presets; }
    int GetDefaultPreset() const { return m_DefaultPreset; }
    /// A preset radio: it becomes the default and fills the volume; then the estimates.
    void ChoosePreset(int preset);
    /// A preset spin: that preset's volume; the volume field stays.
    void SetPresetVolume(int preset, int volume);
    /// The volume of the default preset into the volume field, when there is one.
    void ApplyDefaultPreset();

    /// The account's limit, cash and fees for the stock (a limit reply's first row).
    void SetLimit(const TransactionLimit& limit) { m_Limit = limit; }
    /// SetLimit from the first row of a table with the engine's
    /// transaction-limit columns (CASHT2, TRANSLIMIT, FEEBUY, FEESELL,
    /// CASHT0), read under its lock; an empty table leaves the limit.
    void ReadLimit(const DataTable& reply);
    /// Empties the portfolio, then copies every row with a code of a table
    /// with the engine's portfolio columns: the code and the eight doubles
    /// from AVG_PRICE to HAIRCUT. One table's lock at a time.
    void ReadPortfolio(const DataTable& reply);
    const TransactionLimit& GetLimit() const { return m_Limit; }
    /// The account's positions: STOCK_CODE (text, key) and the doubles
    /// AVG_PRICE, LAST_PRICE, TVOLUME, RVOLUME (shares), VALUE, GAIN_LOSS,
    /// GAIN_LOSS_PERCENTAGE and HAIRCUT.
    DataTable& GetPortfolio() { return m_Portfolio; }
    /// RVOLUME of `code` in the portfolio, whole shares; 0 when it holds none.
    long long GetAvailableShares(const std::string& code) const;

    /// Value, fee and net amount of volume x price x 100, when the price
    /// text reads as a price and the volume is above 0; "0" each when the
    /// text is refused; otherwise the labels stay.
    void UpdateEstimates();
    /// Sell: the remaining lots of the stock ("2 LOT"), when a stock is
    /// entered. Buy: the lots the trading limit and the cash (T+0 on Tunai,
    /// else T+2) pay for at the price, fee included ("99 LOT (CASH 49 LOT)"),
    /// when the price text reads as a price; "0 LOT (CASH 0 LOT)" when it is
    /// refused. Otherwise the label stays. Lots grouped as the locale groups.
    void UpdateAvailableVolume();
    /// Buy only: the volume the trading limit (T+0 cash on Tunai) pays for,
    /// when the price text reads as a price; then estimates and available volume.
    void AllLimit();
    /// Buy: the volume the cash pays for; Sell (All Lot): the remaining lots
    /// of the stock. Then estimates and available volume.
    void AllCash();
    /// Empties the stock, board Regular, validity Day, price "0", volume 0,
    /// available volume "0"; order type, topics and automatic order stay.
    void Clear();

    /// The automatic opposite order's box, as the user ticks it.
    void SetAutoTicked(bool ticked) { m_View.autoTicked = ticked; }

private:
    /// money / ((fee + 1) x price x 100) when price and money are above 0, else 0.
    double LotsWorth(double money, double price) const;
    /// LotsWorth cut toward zero.
    long long LotsFor(double money, double price) const;
    std::string Format(double value) const;
    void ShowTopics(const std::string& code, const char* board);

    std::locale m_Numbers;
    PriceFractions m_Fractions;
    const OrderFormRules& m_Rules;
    AdvancedOrderView m_View;
    int m_Side = Buy;
    int m_OrderType = Limit;
    int m_Board = Regular;
    int m_Validity = Day;
    std::string m_Account;
    bool m_OneDay = false;
    std::string m_StockText;
    std::string m_TopicCode;
    std::string m_TopicBoard;
    std::string m_PriceText = "0";
    int m_PriceStep = 0;
    int m_Volume = 1;
    double m_OrderPrice = 0;
    std::array<int, kPresetCount> m_Presets{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
    int m_DefaultPreset = 0;
    TransactionLimit m_Limit;
    DataTable m_Portfolio;
};
