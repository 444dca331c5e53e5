#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sim/SimRequest.h"

struct SimStock
{
    std::string code;
    std::string name;
    /// The reference price in rupiah: orders at or through it match at once.
    int previous = 0;
    bool syariah = false;
    /// The sub-sector number; its sector is the tens digit.
    int subsector = 0;
    bool lq45 = false;
    std::int64_t totalShares = 0;
    /// The boards the stock list names it on, "RG" first.
    std::vector<std::string> boards;
    /// Tradable by one-day accounts.
    bool oneDay = false;
    /// What the stock list names its type; "Saham" unless the fixture says.
    std::string stockType = "Saham";
    /// Characters its remark string carries at the status positions (2, 3)
    /// and the special-notation positions (18 to 29), by position.
    std::map<int, char> remarks;

    /// The part of its value the stock loses as collateral: a quarter for the LQ45, half for others.
    double Haircut() const { return lq45 ? 0.25 : 0.5; }
};

struct SimSector
{
    std::string name;
    /// The colour the terminal shows its stocks' codes in, 0x00BBGGRR.
    int colour = 0;
};

/// An index of the exchange and its members.
struct SimIndex
{
    std::string code;
    double previous = 0;
    std::vector<std::string> members;
    /// Where the stock list's remark strings mark membership: a position
    /// (5 to 13) and the index's bit there; 0 for an index they do not mark.
    int remarkPosition = 0;
    int remarkBit = 0;
};

struct SimWorldIndex
{
    std::string code;
    std::string region;
    double previous = 0;
};

struct SimRate
{
    std::string code;
    std::string base;
    double rate = 0;
};

struct SimHeadline
{
    std::string source;
    std::string title;
};

/// One band of the exchange's price steps: from this price up, prices move by `step`.
struct SimPriceStep
{
    int from = 0;
    int step = 1;
};

struct SimHolding
{
    double averagePrice = 0;
    std::int64_t shares = 0;
};

struct SimOrder
{
    std::string id;
    std::string idxNumber;
    std::string time;
    std::string user;
    std::string stock;
    std::string board;
    int side = 0;   ///< 0 buy, 1 sell
    int price = 0;  ///< rupiah; 0 for a market order
    int expiry = 0; ///< 0 Day, 1 Session, 2 FAK, 3 FOK
    int status = 1; ///< 0 reject, 1 open, 2 match, 5 withdrawn
    std::int64_t lots = 0;
    std::int64_t balance = 0;
    std::int64_t traded = 0;
    /// "Limit" or "Market".
    std::string orderType = "Limit";
    /// Why the exchange or the broker rejected it; empty otherwise.
    std::string note;
    /// Price steps of the automatic opposite order; -1 without one.
    int autoFractions = -1;
    /// The orders one entry split into share it; a single order has its own.
    std::string groupId;
};

/// An order the broker holds until its condition is met.
struct SimConditionalOrder
{
    int id = 0;
    /// "%m-%d-%Y %H:%M:%S", as the terminal writes its times.
    std::string created;
    std::string executed;
    std::string stock;
    std::string board;
    std::int64_t volume = 0;
    std::int64_t price = 0;
    /// "0" buy, "1" sell.
    std::string bs;
    /// The condition's digits: "0..." price (four or six digits), "1." time.
    std::string condition;
    int priceCondition = 0;
    int volumeCondition = 0;
    /// "Not Executed" or "Executed".
    std::string status;
    /// The order the condition sent, once executed.
    std::string refId;
    /// "1" or "0".
    std::string active;
    std::string timeCondition;
    std::string expDate;
};

/// A good-till-cancelled order: the broker sends it to the exchange on the
/// trading days from its effective to its due date until it matches.
struct SimGtcOrder
{
    std::string id;
    int side = 0; ///< 0 buy, 1 sell
    std::string stock;
    std::string market;
    int sessionId = 1;
    int price = 0;
    std::int64_t lots = 0;
    std::int64_t traded = 0;
    /// "%Y-%m-%d %H:%M:%S"
    std::string subscribeTime;
    std::string inputUser;
    int sourceId = 5;
    /// "%Y-%m-%d"
    std::string effectiveDate;
    std::string dueDate;
    /// Price steps of the automatic opposite order; 0 without one.
    int autoPriceStep = 0;
    int status = 1; ///< 1 open, 2 match, 5 withdrawn, 0 unsubscribed
    std::string cancelUser;
    std::string execNote;
};

/// A trailing order: the broker fires it once the price has moved its
/// percentage from the reference.
struct SimTrailingOrder
{
    std::string id;
    int side = 0; ///< 0 buy, 1 sell
    std::string stock;
    std::string board;
    int triggerPrice = 0;
    int stopPrice = 0;
    int executedPrice = 0;
    std::int64_t lots = 0;
    std::string inputUser;
    std::string sourceId = "5";
    /// "%Y-%m-%d"
    std::string startDate;
    std::string dueDate;
    int autoPriceStep = 0;
    int status = 1; ///< 0 refused by the risk check, 1 open, 2 executed, 3 withdrawn
    std::string description;
    std::string resultNote;
};

struct SimTrade
{
    std::string id;
    std::string time;
    std::string stock;
    int price = 0;
    std::int64_t lots = 0;
    int side = 0;
};

/// A movement of an account's cash: a deposit, a withdrawal, a dividend, a fee.
struct SimCashMovement
{
    /// Business days before today it fell due.
    int daysAgo = 0;
    std::string description;
    /// Whole rupiah; negative leaves the account.
    std::int64_t amount = 0;
};

/// A trade of an earlier day; it settles two business days after it.
struct SimPastTrade
{
    int daysAgo = 1;
    std::string time; ///< "HH:MM:SS"
    std::string stock;
    int side = 0; ///< 0 buy, 1 sell, 2 margin buy, 3 short sell
    int price = 0;
    std::int64_t shares = 0;
};

/// A right, warrant or PUPS the broker lets its customers exercise.
struct SimRightsInstrument
{
    std::string rightId;
    std::string stockId;
    /// "%Y-%m-%d"
    std::string startDate;
    std::string endDate;
    std::string action;
    std::string desc;
    double exPrice = 0;
    int status = 0;
    /// "OPEN" while it can be exercised.
    std::string sstatus;
    /// A fraction of the exercise value.
    double fee = 0;
};

/// A customer's exercise of one instrument.
struct SimRightsRequest
{
    int id = 0;
    std::string rightId;
    std::int64_t share = 0;
    int status = 1; ///< 1 requested (still withdrawable), 2 done, 3 withdrawn
    double value = 0;
    std::string sstatus;
    int transferId = 0;
    int sourceId = 5;
    int serverId = 1;
};

/// A cash-withdrawal request as the broker keeps it.
struct SimWithdrawal
{
    int id = 0;
    /// The pay date asked for, "%Y-%m-%d".
    std::string payDate;
    /// When it was entered or last changed, "%Y-%m-%d %H:%M:%S".
    std::string updated;
    std::string user;
    std::string bankAccount;
    std::string bankAccountName;
    std::string bankName;
    std::int64_t amount = 0;
    /// "Open" until cancelled ("Cancelled").
    std::string status = "Open";
};

/// A primary ETF order a customer placed ("etfNewOrder").
struct SimEtfOrder
{
    std::string id;
    std::string etf;
    /// 0 creation, 1 redemption.
    int side = 0;
    std::int64_t units = 0;
    /// 0: no limit.
    double navLimit = 0;
    bool withdrawn = false;
    std::string inputUser;
    /// yyyymmdd and hhmmss of the order.
    int date = 0;
    int time = 0;
};

struct SimAccount
{
    std::string id;
    /// "R" regular, "S"/"K" syariah, "M" margin, "O" one-day.
    std::string type;
    std::string display;
    std::string email;
    std::string user;
    /// Rupiah still free for buying.
    double tradingLimit = 0;
    bool pinVerified = false;
    std::map<std::string, SimHolding> portfolio;
    std::vector<SimOrder> orders;
    std::vector<SimTrade> trades;
    std::vector<SimConditionalOrder> conditionalOrders;
    std::vector<SimGtcOrder> gtcOrders;
    std::vector<SimTrailingOrder> trailingOrders;
    std::vector<SimEtfOrder> etfOrders;
    /// Rights, warrants and PUPS held ("rights.json"), by code, and their exercises.
    std::map<std::string, std::int64_t> rightsHoldings;
    std::vector<SimRightsRequest> rightsRequests;
    /// Its books ("accounts/<id>.json"): the cash before the movements, the
    /// fees as factors of a trade's value, the movements and earlier trades.
    std::int64_t openingCash = 0;
    double buyFee = 0;
    double sellFee = 0;
    std::vector<SimCashMovement> movements;
    std::vector<SimPastTrade> history;
    /// Cash-withdrawal requests of this session of the broker, numbered from 1.
    std::vector<SimWithdrawal> withdrawals;

    bool IsSyariah() const { return type == "S" || type == "K"; }
    /// Shares held that no open sell order has promised yet.
    std::int64_t AvailableShares(const std::string& code) const;
};

/// An e-IPO order as the broker keeps it.
struct SimEipoOrder
{
    std::string id;
    std::string account;
    std::string stock;
    /// "%Y-%m-%dT%H:%M:%S+0700".
    std::string time;
    int price = 0;
    int lot = 0;
    /// 0 book building, 1 offering, 2 closed.
    int stage = 0;
    /// "Open", "Allocated", "Rejected" or "Cancelled".
    std::string status;
    int allocated = 0;
    bool hasTC = false;
};

/// A bond book-building order as the broker keeps it.
struct SimBondOrder
{
    std::string id;
    std::string account;
    int productId = 0;
    /// "Placed", "Allotted" or "Cancelled".
    std::string status;
    /// "%Y-%m-%dT%H:%M:%S".
    std::string createdAt;
    /// Its bids: lower and upper coupon rate (percent) and the volume (rupiah).
    struct Bid
    {
        double start = 0;
        double end = 0;
        double volume = 0;
    };
    std::vector<Bid> bids;
};

/// A fund order as the fund service keeps it.
struct SimFundOrder
{
    std::string id;
    /// "%Y-%m-%dT%H:%M:%S", the broker's local time.
    std::string time;
    std::string fundName;
    std::string imName;
    /// 0 subscription, 1 redemption.
    int type = 0;
    int fundType = 0;
    double nav = 0;
    double units = 0;
    /// Rupiah.
    double amount = 0;
    std::string status;
};

/// A customer's standing with the fund service, seeded from "funds.json".
struct SimFundCustomer
{
    /// The investor account: "EXISTS", "NOT_EXIST" or "PENDING".
    std::string ifua = "NOT_EXIST";
    std::string riskProfile;
    /// Cash that can pay a subscription, rupiah.
    double cash = 0;
    /// The orders of the day: the fixture's and those placed since.
    std::vector<SimFundOrder> orders;
    /// Units redeemed since the start, by fund code: they leave the free units.
    std::map<std::string, double> redeemed;
};

/// A device a user with a second factor logged in from, as the broker keeps it.
struct SimDevice
{
    /// "trusted", or the reason the server names: "Untrusted", "Expired", "Dormant", "Drift".
    std::string standing;
    std::string brand;
    std::string givenName;
    std::string model;
    std::string userAgent;
    std::string osVersion;
    /// Milliseconds since 1970-01-01 00:00 UTC.
    std::uint64_t createdAt = 0;
    std::uint64_t lastUsedAt = 0;
};

struct SimUser
{
    /// What a correct password leads to at login.
    enum class PasswordState
    {
        Valid,
        /// Logged in, with the advice to change it soon.
        ChangeDue,
        /// No session until a new password is set.
        Expired,
        /// A new account: the first password must be replaced.
        FirstUse,
    };

    std::string id;
    std::string password;
    std::string pin;
    std::string name;
    std::vector<std::string> accounts;
    PasswordState passwordState = PasswordState::Valid;
    /// Users with a second factor: the devices they logged in from, by device
    /// id, with their standing. Any other device is new. Every device but an
    /// "Untrusted" one is listed as a trusted device.
    bool secondFactor = false;
    std::map<std::string, SimDevice> devices;
    /// The one-time code the user's phone would receive, the number it goes
    /// to (masked, as the server shows it) and the wait before a new send.
    std::string otpCode;
    std::string otpPhone;
    int otpWaitSeconds = 90;
    /// The channels a forgotten-password code can reach the user by ("WhatsApp", "SMS").
    std::vector<std::string> otpMethods;
    /// Passwords the user had before; a new one may repeat none of them.
    std::vector<std::string> usedPasswords;
    /// The broker asks the user to confirm their personal data: the token of
    /// the data-update page ("dataUpdateToken"; empty: not asked). A report of
    /// no changes ends the asking until the broker is reset.
    std::string dataUpdateToken;
    /// The watch lists the server keeps for the user: name and codes ("AAAA,BBBB"), in order.
    std::vector<std::pair<std::string, std::string>> watchLists;
};

/// A session the login opened: it is live (serves the session's requests) at
/// once for a plain login, and only after the password change or the second
/// factor otherwise.
struct SimSession
{
    std::string user;
    bool live = false;
    /// The second factor's challenge, when one was asked.
    std::string challengeToken;
    /// The device of the login; trusted once a code passes after registerTrustedDevice.
    std::string deviceId;
    /// What the login said of that device, kept for the trusted-device list.
    SimDevice device;
    bool trustRequested = false;
    /// Codes sent in this session, and when the last one may be followed by another.
    int codesSent = 0;
    std::chrono::steady_clock::time_point nextSendAllowed{};
};

/// A forgotten-password session, from the user id to the new password.
struct SimPasswordReset
{
    std::string user;
    bool otpSent = false;
    bool otpValid = false;
    int wrongCodes = 0;
};

/// The simulated broker's books: stocks, users, accounts with their holdings,
/// orders and trades, and the live sessions. Loaded from the fixture files of
/// the data folder ("stocks.json", "sectors.json", "market.json",
/// "users.json", "orders/<account>.json", "replies/", "banners/", "research/",
/// "charts/");
/// every request handler works on it under its lock through With().
class SimBroker
{
public:
    struct State
    {
        std::map<std::string, SimStock> stocks;
        /// Shares per trading unit (lot) of every stock.
        int sharesPerLot = 100;
        /// The exchange's price-step bands, lowest first.
        std::vector<SimPriceStep> priceSteps;
        /// Sub-sector number -> its name (the sector tree of "sectors.json").
        std::map<int, std::string> subsectorNames;
        /// Sector number -> its name and colour.
        std::map<int, SimSector> sectors;
        /// The codes of the broker list, in its order.
        std::vector<std::string> brokers;
        /// The exchange's market-wide picture ("market.json").
        std::vector<SimIndex> indices;
        std::vector<SimWorldIndex> worldIndices;
        std::vector<SimRate> rates;
        std::vector<SimHeadline> headlines;
        /// The replies served as they are, by request name ("replies/<name>.txt" or ".json").
        std::map<std::string, std::string> replies;
        /// The banner list ("banners/tikopro3desktop.json"): lines of JSON whose
        /// picture addresses start with "{origin}", the simulator's own address.
        std::string bannerList;
        /// The banner pictures by file name (every other file of "banners/").
        std::map<std::string, std::string> bannerPictures;
        /// The chart host's page and its script by the path they are
        /// served at ("charts/chart.js" at "/chart.js").
        std::map<std::string, std::string> chartPages;
        /// The chart host's research lists by their path's last part
        /// ("research/dailyTechnical.txt" and the like): JSON lines whose
        /// "{days-N}" stand for the date N days before today.
        std::map<std::string, std::string> researchLists;
        /// The e-IPO service's fixture ("eipo.json") as it stands: terms,
        /// offerings (dates as "{day+N}", addresses from "{origin}"),
        /// limits and the orders it starts with.
        std::string eipo;
        /// The logo pictures by file name ("eipo/*.png").
        std::map<std::string, std::string> eipoLogos;
        /// The e-IPO orders, seeded from the fixture at the first request.
        std::vector<SimEipoOrder> eipoOrders;
        bool eipoSeeded = false;
        int nextEipoOrder = 2001;
        /// The bond service's fixture ("bonds.json"): products (dates as
        /// "{days+N}"), the customers' securities account and SID numbers, and
        /// the orders it starts with, seeded into bondOrders at the first request.
        std::string bonds;
        std::vector<SimBondOrder> bondOrders;
        bool bondsSeeded = false;
        int nextBondOrder = 5001;
        /// The fund service's fixture ("funds.json"): the funds on offer
        /// (dates as "{days-N}", logo addresses from "{origin}"), the
        /// risk-profile questions and each user's customer data, seeded into
        /// fundCustomers at the first request.
        std::string funds;
        std::map<std::string, SimFundCustomer> fundCustomers;
        /// The funds' logo pictures by file name ("funds/*": PNG, JPEG, BMP).
        std::map<std::string, std::string> fundLogos;
        bool fundsSeeded = false;
        int nextFundOrder = 7101;
        /// The report service's statements by stock code ("financereport/<code>.json"):
        /// a JSON array of the stock's period objects, newest first.
        std::map<std::string, std::string> financeReports;
        /// The market-data host's company profiles ("corporate/profiles.json"):
        /// stock code -> the profile object, as JSON text.
        std::map<std::string, std::string> companyProfiles;
        /// Its holders of 1 % or more ("corporate/stockholders.json"): stock
        /// code -> the array of holder objects, as JSON text.
        std::map<std::string, std::string> stockHolders;
        /// The report host's corporate actions ("corpactions.json"): kind
        /// ("rups", "warrants", "rights", "cashdiv", "stockdiv", "split",
        /// "reverse") -> the array of its events, as JSON text.
        std::map<std::string, std::string> corpActions;
        /// Events added to every kind by the control call since the start.
        int corpActionsAdded = 0;
        std::map<std::string, SimUser> users;
        std::map<std::string, SimAccount> accounts;
        /// The instruments of "rights.json", exercisable or not.
        std::vector<SimRightsInstrument> rights;
        int nextRightsRequest = 8101;
        /// Session id (the JSESSIONID cookie) -> its session.
        std::map<std::string, SimSession> sessions;
        /// Session token of a forgotten-password session -> its progress.
        std::map<std::string, SimPasswordReset> passwordResets;
        /// The daily consolidation: the account reports wait while it runs.
        bool consolidating = false;
        std::int64_t nextOrder = 1;
        int nextConditional = 9001;
        std::int64_t nextHeldOrder = 1;
        std::int64_t nextEtfOrder = 1;
        std::int64_t nextTrade = 1;

        /// The user of the request's live session cookie, or nullptr.
        const SimUser* SessionUser(const SimRequest& request) const;
        /// The account when it belongs to `user`, or nullptr.
        SimAccount* AccountOf(const SimUser& user, const std::string& accountId);
        const SimStock* Stock(const std::string& code) const;
        /// The price step at `price`.
        int PriceStep(int price) const;
    };

    /// Loads the fixtures. Throws std::runtime_error naming the file on bad data.
    explicit SimBroker(std::filesystem::path dataFolder);

    /// Back to the fixtures: sessions, orders and trades are forgotten.
    void Reset();

    template <typename Function>
    auto With(Function&& function)
    {
        const std::lock_guard lock(m_Mutex);
        return function(m_State);
    }

private:
    State Load() const;

    std::filesystem::path m_DataFolder;
    std::mutex m_Mutex;
    State m_State;
};

/// The exchange's price step (rupiah) in the band of `price`.
int SimTickSize(int price);

/// The step of the band `price` lies in, of bands lowest first (1 below the first).
int SimPriceStepAt(const std::vector<SimPriceStep>& bands, int price);

/// The local time of day as "HH:MM:SS".
std::string SimTimeOfDay();
