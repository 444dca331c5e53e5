#pragma once

#include <cstdint>
#include <locale>
#include <string>

#include "ui/core/TypedNumber.h"
#include <vector>

/// What the e-IPO order, confirmation and issuer windows compute, without a
/// window: the book-building price list, the volume and total texts, the
/// "All Limit" volume, the input checks, the logo's image kind and the
/// warrants text. Amounts are rupiah, volumes lots of 100 shares. Pure
/// functions; any thread.
namespace EIPOOrderRules
{
/// Shares in a lot.
inline constexpr int kLotShares = 100;

/// The "Book Price" items of a price text "low - high": from low while at
/// most high, each step the band of the current price gives (the exchange's
/// default steps, never the user's); the single low when the range is not
/// low < high with both positive; nothing when low is no positive int.
std::vector<int> BookPriceList(const std::string& priceText);
/// Every price from `low` up to `high` at the exchange's default steps.
std::vector<int> PriceSteps(int low, int high);

/// The amend dialog's price list for an order at `oldPrice`. The price text
/// "low - high" is read part by part, each an int with an optional sign (a
/// missing second part reads 0). With 0 < low < high: every step of the
/// range, and the old price is shown and chosen when it is one of them;
/// otherwise the one entry `low`, shown as the old price and not chosen.
struct AmendPrices
{
    std::vector<int> prices;
    int oldPrice = 0;
    /// The entry chosen at first, -1 for none.
    int selection = -1;
};
AmendPrices AmendPriceList(const std::string& priceText, int oldPrice);

/// The image kind a logo file is read as: the first of ".bmp"/".BMP",
/// ".png"/".PNG", ".jpg"/".JPG"/".jpeg"/".JPEG" found anywhere in the path,
/// else detected from the file.
enum class ImageKind
{
    Bmp,
    Png,
    Jpeg,
    Detect,
};
ImageKind LogoImageKind(const std::string& path);

/// "-", or "W warrant(s) for every S stock(s)" when both ratios are above 0.
std::string WarrantText(int warrantRatio, int stockRatio);

/// What a volume field takes: whole lots.
NumberFieldKind VolumeKind();
/// A volume field's text tidied: a text that reads cleanly (VolumeKind,
/// ReadTypedNumber) is written back grouped, the same number; an empty one
/// becomes "0"; any other stays as typed and stands for no lots.
struct Volume
{
    std::string text;
    double lots = 0;
};
Volume ReadVolume(const std::string& text, const std::locale& numbers);

/// price x lots x 100, written with no decimals.
std::string TotalText(double price, double lots, const std::locale& numbers);

/// The limit leaves room: above 0 and above what is outstanding.
bool HasRoom(double bookLimit, double outstanding);
/// "Rp. " and the room, or "Rp. 0" without room.
std::string LimitText(double bookLimit, double outstanding, const std::locale& numbers);
/// The lots the room buys at `price` (whole rupiah, fractions dropped
/// before dividing); 0 without room or without a positive price.
/// `held`: what an amended order already holds (old volume x old price x
/// 100), which the room buys again.
std::int64_t AllLimitLots(double bookLimit, double outstanding, double price, double held = 0);
/// An amended order's room: `held` + (bookLimit - outstanding) with room, else 0.
double AmendRoom(double bookLimit, double outstanding, double held);

/// The dialog's answers as CheckInput reads them.
struct OrderInput
{
    double price = 0;
    double lot = 0;
    bool hasReadProspectus = false;
    bool agreedTnc = false;
};
/// The first failed check's message, "" when the order may go to its
/// confirmation. `checkPrice`: the book-building dialog, whose price is
/// chosen. A lot that truncates to 0 or lies past an int is refused too, as
/// it could only go out as 0 or as nonsense.
std::string CheckOrder(const OrderInput& input, bool checkPrice);

/// An amend's check: the service judges the volume, but a book-building
/// amend without a chosen price would go out as price 0 ("Please select
/// Price"), and a volume past an int cannot be written ("Please Enter
/// Volume"). "" when the amend may go out.
std::string CheckAmend(double price, double lot, bool checkPrice);

/// What a "cuslimit" reply did.
enum class LimitOutcome
{
    /// The transfer failed, the status was not 200 or the body is not JSON:
    /// the limit is kept and `message` says why.
    Unreadable,
    /// The reply is the account's: the amounts it holds as numbers are stored.
    Stored,
    /// The reply names another account: the limit is kept.
    OtherAccount,
    /// Not an object with a string "custid": nothing changes.
    Ignored,
};
struct LimitReading
{
    LimitOutcome outcome = LimitOutcome::Ignored;
    std::string message;
};
/// Reads one run of the limit request for `account`: its code (the HTTP
/// status, 0 when nothing was sent, or below 100 a failed transfer with its
/// error as `body`) and body; "booklimit" and "outstanding" go to the two amounts (rupiah).
/// `label` starts the texts of a reply that cannot be read.
LimitReading ReadCustLimit(int code, const std::string& body, const std::string& account, double& bookLimit,
                           double& outstanding, const char* label = "Process EIPO Cust Limit");

/// `value` truncated toward zero into an int, clamped to its range (NaN: 0).
int TruncatedInt(double value);
} // namespace EIPOOrderRules
