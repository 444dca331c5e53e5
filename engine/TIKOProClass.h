#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <wx/thread.h>

class AccountData;
class Accounts;
class DataTable;
class Display;
class ExchangeNotices;
class HttpLibrary;
class MarketData;
class ReferenceData;
class ReferenceLoader;
class Replies;
class RequestJoiner;
class Repo;
class Research;
class WatchLists;
class Servers;
class Session;
class StopSignal;
class StreamConnection;
class StreamRecordHandlers;
class Subscriptions;
struct BrokerDetailTopic;
struct ServerSettings;
struct HttpReply;
struct TopicTable;
struct TransferSettings;

using TopicTablePtr = std::shared_ptr<TopicTable>;
using BrokerDetailTopicPtr = std::shared_ptr<BrokerDetailTopic>;

/// The engine: the terminal's session, its server settings, every shared data
/// table, and the thread that reads the market-data stream.
///
/// One instance lives for the whole run, reached through TIKOProClass::Get().
/// The state lives in concern classes, each owning its data and its lock:
/// the session, the servers, the stream connection, the subscriptions, the
/// accounts, the reference data, the market feeds, the account data, research,
/// e-Repo, the request replies and what the windows display. A window includes
/// and receives only the concern it uses (GetSession(), GetReference(), ...);
/// the engine's own operations below forward to them. Lock order: the
/// subscription lock first, then either the send lock or one table's lock;
/// never two tables.
///
/// Texts are byte strings (UTF-8 where they come from a server).
class TIKOProClass : public wxThreadHelper
{
public:
    using ServerSettings = ::ServerSettings;
    /// Size of the exchange-notice record the engine keeps whole.
    static constexpr std::size_t ExchangeNoticeSize = 176;

    /// The process's engine, or nullptr before the application creates it and
    /// after it deletes it. Set and cleared only by the application's owner
    /// of the engine (SetGlobal); tests create their own engines instead.
    static TIKOProClass* Get();
    /// Publishes (or, with nullptr, withdraws) the process's engine. GUI thread only.
    static void SetGlobal(TIKOProClass* engine);

    /// Builds a logged-out engine: tables declared and empty but for the
    /// notation seed row, no thread. Throws std::runtime_error("cannot
    /// initialize curlpp") when the HTTP library cannot be initialised.
    TIKOProClass();
    /// Stops the engine thread if the owner has not, then frees everything.
    ~TIKOProClass() override;
    TIKOProClass(const TIKOProClass&) = delete;
    TIKOProClass& operator=(const TIKOProClass&) = delete;

    /// Replaces the eight server texts at once. Any thread.
    void SetServerSettings(const std::string& server, const std::string& port, const std::string& securePort,
                           const std::string& dataURL, const std::string& orderURL,
                           const std::string& statusURL, const std::string& dataServer,
                           const std::string& dataPath);

    /// A copy of the server settings, consistent as a whole: request workers
    /// build their URLs from it while the settings dialog may change them.
    ServerSettings GetServerSettings() const;
    /// Replaces the port of the requests addressed without one (empty: 443). Any thread.
    void SetDefaultHttpsPort(const std::string& port);
    /// Replaces the address of the login-banner list. Any thread.
    void SetBannerListUrl(const std::string& url);
    /// Replaces the trust store and time-out of every later transfer. Any thread.
    void SetTransferSettings(const TransferSettings& settings);
    /// A copy for a request: owners put it into their workers with the cookies.
    TransferSettings GetTransferSettings() const;

    /// A copy of the local IPv4 address the engine thread found ("127.0.0.1"
    /// when it found none). Any thread.
    std::string GetLocalIp();

    /// Empties the market, reference, report and per-topic data; keeps every
    /// schema, the account table, the one-day stock list, the ETF list, the
    /// notation tables, the bank accounts, the rights, the price history and
    /// the corporate actions.
    void ClearMarketData();

    /// The personal watch lists (WatchLists): the names of the list files
    /// and of the server's lists merged; 1 after the whole server reply, -1
    /// when it had no lists or broke off. Blocks for the server's answer.
    int LoadPersonalQuoteLists();
    /// Writes the list file of `name` with the line `codes` ("AAAA,BBBB").
    void SavePersonalQuoteList(const std::string& name, const std::string& codes);
    /// Fills the list from its file or the server's copy; -1 or 1 as
    /// WatchLists::LoadStocks. Blocks: workers only.
    int LoadPersonalQuoteStocks(const std::string& name, const std::atomic<bool>* stop = nullptr);
    /// Removes the list with its file, or the server's copy; -1 or 1 as
    /// WatchLists::Delete. Blocks: workers only.
    int DeletePersonalQuoteList(const std::string& name, const std::atomic<bool>* stop = nullptr);

    /// Fills the market's price-history table with one stock's days on one
    /// board between two dates (YYYYMMDD) from "priceHistory": 1 after the
    /// whole reply, -1 after a line that is not JSON (the days before it
    /// kept), or after a failed transfer or a status other than 200 (none).
    /// Windows load into a table of their own (pricehistorythread) instead.
    /// Blocks the calling thread: workers only.
    int LoadPriceHistory(const std::string& stock, const std::string& board, const std::string& start,
                         const std::string& end);
    /// Merges the brokers' ranking of a past day from the chart host into
    /// the broker quote table (BrokerRankHistory): GET of the chart host's
    /// base + `pathAndQuery` ("/api/v1/broker/ranking?date=2026-03-05"), no
    /// cookies. 1 after the whole reply; -1 for a failed transfer, another
    /// status, a reply without "{" or a line that is not JSON (rows merged
    /// before it stay). Blocks: workers only; `stop`, when given, ends it once set.
    int ProcessBrokerRankHistory(const std::string& pathAndQuery, const std::atomic<bool>* stop = nullptr);

    /// The chart host's research lists (Research::Fetch): daily technical,
    /// the firm's news, trading ideas and in-depth analyses, each merged
    /// into its table. 1, or -1 for a failed transfer, another status or a
    /// line that is not JSON. Blocks: workers only; `stop` ends the transfer.
    int ProcessDailyTech(const std::atomic<bool>* stop = nullptr);
    int ProcessSargaNews(const std::atomic<bool>* stop = nullptr);
    int ProcessTradingIdea(const std::atomic<bool>* stop = nullptr);
    int ProcessIndepthAnalysis(const std::atomic<bool>* stop = nullptr);

    /// The report host's corporate actions (Research::Load), each added to
    /// its table without the session's cookies: meetings, warrants, rights
    /// issues, cash and stock dividends, reverse and stock splits. 1, or -1
    /// for a failed transfer, another status or a reply not of the kind's
    /// shape. Blocks: workers only, several at once; `stop` ends the transfer.
    int LoadRupsAnnouncements(const std::atomic<bool>* stop = nullptr);
    int LoadWarrants(const std::atomic<bool>* stop = nullptr);
    int LoadRightsIssues(const std::atomic<bool>* stop = nullptr);
    int LoadCashDividends(const std::atomic<bool>* stop = nullptr);
    int LoadStockDividends(const std::atomic<bool>* stop = nullptr);
    int LoadReverseSplits(const std::atomic<bool>* stop = nullptr);
    int LoadStockSplits(const std::atomic<bool>* stop = nullptr);

    /// True when the account table holds the id and its ACCOUNT_TYPE is exactly "O".
    bool IsOneDayAccount(const std::string& account) const;
    /// Whether the account may order e-IPO offerings (Accounts::IsIpoAccount).
    bool IsIpoAccount(const std::string& account) const;

    /// The e-IPO service's "orderlist" and "cuslimit" for an account
    /// (EIPORequests), with the session's cookies. Block: workers only;
    /// `stop` ends the transfer.
    HttpReply GetEIPOOrderList(const std::string& account, const std::atomic<bool>* stop = nullptr);
    HttpReply GetEIPOCustLimit(const std::string& account, const std::atomic<bool>* stop = nullptr);

    /// The syariah-account flag the stream's handlers read; the application
    /// sets it after login. Any thread.
    void SetSyariahAccountFlag(bool on);
    bool GetSyariahAccountFlag() const;

    // Start-up reference data. Each loader blocks for its request (up to the
    // transfer time-out) on a worker, never on the GUI thread (the loading
    // after a login calls ReferenceLoader with its stop flag instead), and
    // empties nothing first. The result is 1 when the reply was read and -1
    // when the transfer failed, the status was not 200 (both change nothing)
    // or a line broke the reply's format (what came before it stays). See
    // ReferenceListParser for what each reply fills.

    /// "stockInit": the stock list, the stock name map and "cdb/stockList.db".
    int InitStockList();
    /// "stockInitOneDay": copies the listed stocks of the stock list into the one-day list.
    int InitStockListOneDay();
    /// "brokerInit": the broker list, the broker name map and "cdb/brkList.db".
    int InitBrokerList();
    /// "etfInitList" (with the session's cookies): the ETFs not yet listed.
    int InitETFList2();
    /// Writes the ten built-in sectors (0 "ALL SECTORS" to 9) and their
    /// "ALL SUBSECTORS" sub-sectors (0, 10, ... 90); other entries stay.
    void InitSectorList();
    /// "serverList": the stream host the trading server names, with the
    /// configured stream port; an empty reply gives the built-in stream host
    /// and "9016". Start-up thread, before the engine thread runs.
    int ChoosingAppropriateStreamingServer(const std::string& configuredPort);
    /// The login-banner list (creating the "banner" folder first), or an
    /// empty text when the transfer failed or the status was not 200.
    std::string DownloadBannerList() const;

    // Account, PIN-flag and remark helpers. Any thread unless stated; each
    // takes the lock of the one table it reads or writes at a time.

    /// PINVALID of the account (empty: the first account); 0 when there is no such account.
    int GetPinValid(const std::string& account) const;
    /// Sets PINVALID of the account (empty: the first account); nothing when there is none.
    void SetPinValid(const std::string& account, int value);
    /// PINVALID := 0 for every account (PIN logout, lost or expired session).
    void ClearPinValid();
    /// Checks the account's trading PIN with "storePin" and waits for the
    /// answer: 1 when the server decided ("true" sets PINVALID to 1, else
    /// "false" to 0), -1 otherwise with the reason in GetPinStatusText()
    /// (the server's message, a transfer's error text or a status other than
    /// 200). Blocks the calling thread: callers' workers, never the GUI thread.
    int StorePin(const std::string& account, const std::string& pin);
    /// Applies the reply of a storePin worker that ended with status 200,
    /// deciding as StorePin does. GUI thread.
    int ParseStorePinReply(const std::string& account, const std::string& reply);
    /// The last storePin answer that decided nothing; shown by callers after -1.
    std::string GetPinStatusText() const;
    /// Changes the account's trading PIN with "changePin" and waits for the
    /// answer: 1 when a status-200 reply of at least four characters contains
    /// "true", else 0 (a failed transfer too). Blocks the calling thread.
    int ChangePin(const std::string& account, const std::string& oldPin, const std::string& newPin);
    /// Makes the account current; its display text follows when the account table lists it. GUI thread.
    void SetCurrentAccount(const std::string& account);
    /// True when the account's ACCOUNT_TYPE is exactly "S" or "K".
    bool IsSyariahAccount(const std::string& account) const;
    /// The names of the indices and notations that positions 5 to 13 of a
    /// remark string mark, each followed by "#" ("LQ45#IDX30#"). The code
    /// takes no part.
    std::string DecodeRemarks(const std::string& remarks, const std::string& code) const;
    /// The notation letters at positions 18 to 28 of the stock's REMARKS2
    /// that the remark table describes, each followed by the separator.
    std::string GetNotationCodes(const std::string& code, const std::string& separator) const;
    /// As GetNotationCodes, for position 29 alone.
    std::string GetNotationCodeAt29(const std::string& code, const std::string& separator) const;
    /// Opens "TIKOProVer3.pdf" of the working directory with the desktop's
    /// default application; a failure is not reported. GUI thread.
    void OpenUserManual() const;
    /// Always false: the login dialog's Windows XP pens are never wanted here.
    bool IsWindowsXP() const { return false; }

    // Account reports into the account data's tables (PortfolioRequests,
    // CashFlowRequests, TradeListReply, TradeHistoryRequests say how each
    // reads). Each request goes to the status path with the session's
    // cookies and blocks for the transfer: callers' workers, never the GUI
    // thread. 1 when the reply was read, -1 when it was refused; a failed
    // transfer or a status other than 200 gives -1.

    /// "viewPortfolio" into the portfolio table, emptied first.
    int ViewPortfolio(const std::string& account);
    /// "viewPortfolioAI1" into the portfolio, trading-limit and receivable/payable tables, emptied first.
    int ViewPortfolioAI1(const std::string& account);
    /// "viewPortfolioBalance" into the trading-limit table, emptied first.
    int ViewPortfolioBalance(const std::string& account);
    /// A viewPortfolio reply a window fetched itself, into the portfolio table (emptied first).
    int ProcessPortFolio(const std::string& reply);
    /// "viewCashFlow" into the cash-flow table; a refused reply leaves it.
    int ViewCashFlow(const std::string& account);
    /// "viewTransactionLimit2" of a stock into the transaction-limit table, emptied first.
    int ViewTransactionLimit2(const std::string& account, const std::string& stock);
    /// A viewTransactionLimit2 reply a window fetched itself, into the transaction-limit table.
    int ProcessTransactionLimit2(const std::string& reply);
    /// "isConsolidate": the accounts' consolidation flag from the reply; -1 and the flag 0 otherwise.
    int IsConsolidate(const std::string& account);
    /// A viewTradeDone reply into the account's trade table (made on first use);
    /// true when it read to its end (an empty reply too). GUI thread.
    bool ProcessTradeList(const std::string& account, const std::string& reply);
    /// "viewHistoryTrade" into the trade-history table, emptied and refilled in one hold.
    int ViewHistoryTrade(const std::string& account);

    // Profit and loss of a period (PnlRequests): the reply is kept whole in
    // the Replies concern under the request's kind and not read. Dates are
    // year-month-day. Always 1. Blocks for the transfer.

    /// "pnl": the realised profit and loss of every stock.
    int RequestPnl(const std::string& account, const std::string& start, const std::string& end);
    /// "pnlJournal": the buys, sells and opening balances of every stock.
    int RequestPnlJournal(const std::string& account, const std::string& start, const std::string& end);
    /// "pnlPerStock": the realised profit and loss of one stock.
    int RequestPnlPerStock(const std::string& account, const std::string& stock, const std::string& start,
                           const std::string& end);
    /// "pnlJournalPerStock": the journal of one stock.
    int RequestPnlJournalPerStock(const std::string& account, const std::string& stock,
                                  const std::string& start, const std::string& end);

    // Cash withdrawals (WithdrawalRequests), on the status path with the
    // session's cookies; each blocks for the transfer: callers' workers.

    /// "viewBankAccount" into the bank-account table, emptied first.
    int LoadBankAccList(const std::string& account);
    /// "wdInfo" into the withdrawable-cash table, emptied first.
    int LoadWdInfo(const std::string& account);
    /// "wdSubmitNew"; its "msg" in GetWdSubmitReply(), empty when it failed.
    int ProcessCashWithdraw(const std::string& account, const std::string& payDate, const std::string& amount,
                            const std::string& bankAccount, const std::string& rdnAccount,
                            const std::string& inWords);
    /// "wdCancel" of a request entered by `userId`; its "msg" in GetWdCancelReply().
    int ProcessWDCancel(const std::string& account, const std::string& requestId, const std::string& userId);
    /// "wdList" into the account's request table (made on first use, never null).
    TopicTablePtr LoadWdList(const std::string& account);
    std::string GetWdSubmitReply() const;
    std::string GetWdCancelReply() const;

    /// The tax-report service (TaxReportRequests): asks for the yearly
    /// report of `customerNo` to be e-mailed; its "msg" in
    /// GetTaxReportReply(), empty when it failed. 1 or -1. Blocks for the transfer.
    int RequestTaxReport(int customerNo, int reportType, int reportYear, const std::string& orderType);
    std::string GetTaxReportReply() const;

    /// Starts the engine thread (named "TIKOProClass"); true when it runs.
    /// While the session state is 1 or 5 the thread keeps a connection to
    /// the stream server (m_StreamServer, m_StreamPort) open: it logs in,
    /// resubscribes every registered subscription, asks for the remark,
    /// notation and stock lists, sends keep-alives, and reads and dispatches
    /// the incoming records; a lost connection is opened again.
    /// Does nothing and returns true while it already runs. GUI thread.
    bool StartThread();
    /// Asks the engine thread to stop and waits for it to end; returns at once
    /// when there is no thread. The thread stops only where it tests the stop
    /// request, so it never leaves a lock held. GUI thread.
    void StopThread();
    /// True once StopThread has asked the engine thread to end. Any thread.
    bool IsStopRequested() const;

    /// Copies of the session's texts, taken under the session lock. Any thread.
    std::string GetUserId() const;
    std::string GetSessionId() const;
    std::vector<std::string> GetSessionCookies() const;

    // Login and session. GUI thread.

    /// Fills the five device texts from the running system; a text that cannot
    /// be read keeps its old value. Makes the device id on the first run.
    void ReadDeviceIdentity();
    /// Turns a status-200 login reply into the session: the user, cookie lines
    /// and session id of the attempt replace the old ones whatever the reply
    /// says; then the state, its message and the second-factor texts are set.
    /// Returns the new state (0 for a reply that is not a JSON object or whose
    /// "result" is not the string "true" or "false").
    int ProcessLoginV3(const std::string& reply, const std::vector<std::string>& cookies,
                       const std::string& user, const std::string& sessionId);
    /// Moves the state by a heartbeat reply ("" when the request failed or its
    /// status was not 200): "change" 5, "true" 1, "false" 3, empty 4, any
    /// other text leaves it. Always returns 1.
    int ParseIsLoginReply(const std::string& reply);
    /// Applies a status-200 reply of "requires-pengkinian" or
    /// "report-no-data-changes" to the data-update token
    /// (SessionRequests::RequiresPengkinianToken); always returns 1. GUI thread.
    int ParseRequiresPengkinianReply(const std::string& reply);
    /// "false" (no data update asked), "true" (asked, no token) or the token. Any thread.
    std::string GetDataUpdateToken() const;
    /// Sends "logout" with the session cookies and waits for it (up to the
    /// transfer time-out), then forgets the cookies and the session id,
    /// whatever the reply. Returns the state, which logout leaves alone.
    /// Blocks the calling thread; not the engine thread.
    int Logout();
    /// Sends "logoutPin" with the session cookies and waits for it; true only
    /// for a status-200 reply that contains "true". Blocks the calling thread.
    bool LogoutPin();
    /// Sends "brokerAccountId" with the session cookies, waits for it and
    /// reads the reply into the account table (ReadAccountList). -1 when the
    /// transfer failed or its status was not 200 (nothing changes). Blocks
    /// the calling thread: a start-up thread while the engine thread is stopped.
    int LoadAccList();
    /// Reads an account-list reply, one JSON value per line: an array of at
    /// least four elements (id, type, display text, e-mail) finds or adds
    /// the account's row, overwrites the three texts and clears its PIN flag;
    /// other lines are skipped. 1 at the end of the reply, -1 at the first
    /// line that is not JSON (earlier lines stay). Rows of accounts no longer
    /// listed stay.
    int ReadAccountList(const std::string& reply);

    // Orders of the day and conditional orders (engine/accountdata/).

    /// Reads a "viewOrder" reply into the account's order table, made on
    /// first use (OrderListData): known orders are updated in place, none is
    /// removed. 1 when read to the end, -1 at a line that is not JSON. Any thread.
    int ProcessOrderList(const std::string& account, const std::string& reply);
    /// Fetches the account's conditional orders into the conditional-order
    /// table (ConditionalOrders): 1, or -1 for a failed transfer, a status
    /// other than 200 (the table emptied) or a line that is not JSON. The
    /// three commands give 1 when the server's status-200 reply holds "1",
    /// else -1. Each blocks for its transfer: workers, never the GUI thread.
    int ViewOrderConditional(const std::string& account);
    int OrderConditional(const std::string& account, const std::string& stockCode,
                         const std::string& boardCode, const std::string& volume, const std::string& price,
                         const std::string& bs, const std::string& condition,
                         const std::string& priceCondition, const std::string& volCondition,
                         const std::string& timeCondition, const std::string& status,
                         const std::string& active, const std::string& expDate);
    int SetActiveConditional(const std::string& account, const std::string& id, const std::string& active);
    int DeleteConditional(const std::string& account, const std::string& id);
    /// Refills the conditional-order table from a list reply; as ViewOrderConditional.
    int ProcessCondorderList(const std::string& reply);
    /// A condition code in words (ConditionalOrders::BuildConditionText).
    std::string BuildConditionText(const std::string& condition, const std::string& priceConditionText,
                                   const std::string& volConditionText, const std::string& timeCondition,
                                   const std::string& priceText, const std::string& side) const;

    // Orders the server holds for later days: GTC and trailing orders
    // (lists in engine/accountdata/GtcOrders and TrailingOrders, the orders'
    // request kinds in engine/requests/order_threads.h). Each blocks for its
    // transfer: workers, never the GUI thread. Windows run the lists with
    // their stop flag and the orders as kinds of their own, reading their own
    // run's status and reply.

    /// Fetches the account's GTC orders ("gtcOrderList") into its table, made
    /// on first use, and returns that table (never null). `result`, when
    /// given, gets 1, or -1 for a failed transfer or a status other than 200
    /// (the table left as it was) or a line that stopped the merge.
    TopicTablePtr ProcessGTCOrderList(const std::string& account, int* result = nullptr);
    /// Places a GTC order ("newGTCOrder"; volume in lots, price in rupiah,
    /// dates yyyymmdd) and waits for the reply, which GetReplies() keeps as
    /// the GTC order reply (a failed transfer's error text likewise). Always 1.
    int NewGTCOrder(const std::string& account, const std::string& pin, unsigned char command,
                    unsigned char expiry, unsigned char sessionId, unsigned int price, std::int64_t volume,
                    unsigned char autoBS, int autoPriceFraction, int effectiveDate, int dueDate,
                    const std::string& market, const std::string& stockCode, const std::string& logNote);
    /// Withdraws a GTC order ("cancelGTCOrder"); as NewGTCOrder.
    int CancelGTCOrder(const std::string& account, const std::string& pin, const std::string& gtcId);
    /// As ProcessGTCOrderList, for the account's trailing orders ("trailingOrderList").
    TopicTablePtr ProcessTrailingOrderList(const std::string& account, int* result = nullptr);
    /// Places a trailing order ("newTrailingOrder"; trailingStep is the
    /// percentage times 100) and waits for the reply, which GetReplies()
    /// keeps as the trailing order reply. Always 1.
    int NewTrailingOrder(const std::string& account, const std::string& pin, std::uint8_t command,
                         std::uint8_t execPriceType, std::int64_t volume, int dropPrice, int trailingStep,
                         std::uint8_t priceType, bool autoBuySell, int autoPriceFraction, int effectiveDate,
                         int dueDate, const std::string& market, const std::string& stockCode);
    /// Withdraws a trailing order ("cancelTrailingOrder"); as NewTrailingOrder.
    int CancelTrailingOrder(const std::string& account, const std::string& pin, const std::string& orderId);
    /// Places an ETF creation (command "0") or redemption ("1") order of
    /// `creation` units ("etfNewOrder", engine/requests/order_threads.h) and
    /// waits for the reply, which GetReplies() keeps as the ETF order reply (a
    /// failed transfer's error text likewise). Always 1.
    int EtfNewOrder(const std::string& account, const std::string& source, const std::string& command,
                    const std::string& navLimit, const std::string& creation, const std::string& etfCode);
    /// Withdraws a primary ETF order ("etfCancelOrder"); as EtfNewOrder.
    int EtfCancelOrder(const std::string& account, const std::string& source, const std::string& etfOrderId);

    // The exercise of rights, warrants and PUPS (engine/accountdata/
    // RightsRequests, the orders' kind engine/requests/RightsOrderRequest.h).
    // Each blocks for its transfer: workers, never the GUI thread.

    /// Fetches the account's exercise requests ("rightsList") into its table,
    /// made on first use (even when the request fails), and returns it, never
    /// null. `result`, when given, gets 1 for a reply read to the end, else -1.
    TopicTablePtr RightsList(const std::string& account, int* result = nullptr);
    /// Fetches the instruments exercisable now ("rightsAvailable") into the
    /// engine's rights-available table, emptied first: 1, or 255 for a
    /// failure or a line that is not JSON.
    int RightsAvailable(const std::string& account);
    /// Sends an exercise ("rightsNew"; `startDate` "%Y-%m-%d") and waits for
    /// it; its verdict goes to GetReplies() as the rights-new reply, "Error"
    /// for a failure. One daily-log line in `logFolder` (empty: the default
    /// folder; take it on the GUI thread). Always 1.
    int RightsNew(const std::string& account, const std::string& rightId, int quantity,
                  const std::string& startDate, const std::filesystem::path& logFolder = {});
    /// Withdraws an exercise request ("rightsCancel"); as RightsNew, into the rights-cancel reply.
    int RightsCancel(const std::string& account, int requestId, const std::filesystem::path& logFolder = {});

    // Live subscriptions (kept by Subscriptions). GUI thread. Each takes one
    // reference; only the first subscriber sends the subscribe record and
    // registers it for resubscription, only the last one to leave sends the
    // unsubscribe record. Bookkeeping never depends on the connection: a
    // subscription made while disconnected goes out with ResubscribeAll.

    /// Market-wide feeds, counted in the RefCount of their m_Market table.
    void SubscribeRunningTrade();
    /// The same; the argument is not used.
    void SubscribeRunningTrade(int unused);
    /// The last subscriber also empties the running-trade table.
    void UnsubscribeRunningTrade();
    void SubscribeAllQuotes();
    void UnsubscribeAllQuotes();
    void SubscribeBrokerQuotes();
    void UnsubscribeBrokerQuotes();
    void SubscribeIndices();
    void UnsubscribeIndices();
    void SubscribeWorldIndices();
    void UnsubscribeWorldIndices();
    void SubscribeCurrencies();
    void UnsubscribeCurrencies();
    void SubscribeNews();
    void UnsubscribeNews();

    /// Keyed topics: the subscribe returns the key's topic (shared by every
    /// subscriber) or null for a malformed key; a subscriber must not use the
    /// topic after its own unsubscribe, and the last unsubscribe empties it.
    /// Keys: "TB." code "." board, "OB." code "." board, "OBNG." code,
    /// "STSM." code "." board, "BRSM." broker "." board, "T." code, a broker
    /// code, and code "." board "." side "." price for order tracking.
    TopicTablePtr SubscribeTradeBook(const std::string& key);
    void UnsubscribeTradeBook(const std::string& key);
    TopicTablePtr SubscribeOrderBook(const std::string& key);
    void UnsubscribeOrderBook(const std::string& key);
    TopicTablePtr SubscribeNegotiatedOrderBook(const std::string& key);
    void UnsubscribeNegotiatedOrderBook(const std::string& key);
    TopicTablePtr SubscribeStockSummary(const std::string& key);
    void UnsubscribeStockSummary(const std::string& key);
    /// Nothing here creates broker-summary topics; this acts on those adopted by Subscriptions.
    void UnsubscribeBrokerSummary(const std::string& key);
    TopicTablePtr SubscribeTimeAndSales(const std::string& key);
    void UnsubscribeTimeAndSales(const std::string& key);
    BrokerDetailTopicPtr SubscribeBrokerDetail(const std::string& broker);
    void UnsubscribeBrokerDetail(const std::string& broker);
    TopicTablePtr SubscribeOrderTracking(const std::string& key);
    void UnsubscribeOrderTracking(const std::string& key);

    /// One-stock quotes: a ","-separated list of "SQ." code "." board keys,
    /// counted per key; their rows land in the shared
    /// quote table. An item that is not such a key is counted, never sent.
    void SubscribeQuotes(const std::string& keys);
    void UnsubscribeQuotes(const std::string& keys);

    // Outgoing stream records, as each topic's StreamTopic says. Any thread.
    // Each is sent only while connected, under the send lock; a record that cannot
    // go out is dropped without a word (the registry resends subscriptions
    // after the next connect). Codes and boards are texts; boards "RG", "TN"
    // and "NG" (exact), anything else goes out as no board.

    void SendRunningTradeSubscribe();
    void SendRunningTradeUnsubscribe();
    /// The three list requests, answered with the stock list, remarks and notations.
    void RequestStockList();
    void RequestRemarks();
    void RequestNotations();
    void SendAllQuotesSubscribe();
    void SendAllQuotesUnsubscribe();
    void SendQuoteSubscribe(const std::string& code, const std::string& board);
    void SendQuoteUnsubscribe(const std::string& code, const std::string& board);
    /// Board "NG" (the negotiated market) sends three frames instead of one.
    void SendOrderBookSubscribe(const std::string& code, const std::string& board);
    void SendOrderBookUnsubscribe(const std::string& code, const std::string& board);
    void SendTradeBookSubscribe(const std::string& code, const std::string& board);
    void SendTradeBookUnsubscribe(const std::string& code, const std::string& board);
    void SendIndicesSubscribe();
    void SendIndicesUnsubscribe();
    void SendBrokerQuotesSubscribe();
    void SendBrokerQuotesUnsubscribe();
    void SendWorldIndicesSubscribe();
    void SendWorldIndicesUnsubscribe();
    void SendCurrenciesSubscribe();
    void SendCurrenciesUnsubscribe();
    void SendStockSummarySubscribe(const std::string& code, const std::string& board);
    void SendStockSummaryUnsubscribe(const std::string& code, const std::string& board);
    void SendTimeAndSalesSubscribe(const std::string& code, int param1, int param2);
    void SendTimeAndSalesUnsubscribe(const std::string& code);
    void SendBrokerSummarySubscribe(const std::string& broker, const std::string& board);
    void SendBrokerSummaryUnsubscribe(const std::string& broker, const std::string& board);
    /// Two frames: the broker's buy side, then its sell side.
    void SendBrokerDetailSubscribe(const std::string& broker);
    void SendBrokerDetailUnsubscribe(const std::string& broker);
    /// Nothing is sent for a key of fewer than 4 parts or whose price is not a number.
    void SendOrderTrackingSubscribe(const std::string& key);
    void SendOrderTrackingUnsubscribe(const std::string& key);
    /// Asks for the details of one order by its exchange order number.
    void RequestOrderByIdxNumber(std::uint64_t orderNumber);
    void SendKeepAlive();
    void SendNewsSubscribe();
    void SendNewsUnsubscribe();

    /// Sends the subscribe record of every registered subscription again, in
    /// registration order, 50 ms apart, and empties the stock- and broker-
    /// summary topics first (the server resends them whole). Returns at once,
    /// or between two records, when the engine thread is asked to stop. Runs
    /// on the engine thread after a connect and on the GUI thread after a
    /// re-login. Takes the subscription lock to copy the registry and around
    /// each entry it sends, never across the pauses; an entry unsubscribed
    /// meanwhile is skipped.
    void ResubscribeAll();

    // ETF topics. GUI thread. Counted like the keyed
    // topics above and keyed by the text exactly as given; a subscription
    // made while disconnected goes out with ResubscribeAll.

    /// The net-asset-value ladder of one ETF. A ladder has no unsubscribe: it
    /// lives for the rest of the session.
    TopicTablePtr SubscribeEtfNav(const std::string& etfCode);
    /// The ETF orders of one customer; the last unsubscribe frees the topic.
    TopicTablePtr SubscribeEtfOrders(const std::string& customerId);
    void UnsubscribeEtfOrders(const std::string& customerId);
    /// Their records: 56 bytes, plain, the text cut to 16 bytes.
    void SendEtfNavSubscribe(const std::string& etfCode);
    void SendEtfOrderSubscribe(const std::string& customerId);
    void SendEtfOrderUnsubscribe(const std::string& customerId);

    // Incoming stream records (handled by StreamRecordHandlers). Engine thread. Each takes
    // the frame type and one record as it arrived (inflated when it travelled
    // deflated) and writes it where it belongs: a topic's table under the
    // subscription lock, then that table's lock, after reading any reference
    // row it needs under that row's own table lock (the market-wide and
    // reference tables, never freed, need no subscription lock). A record shorter than its
    // layout, for a topic nobody holds, or that fails its checks is dropped
    // without a word.

    /// A stock's quote (2, 36) into the quote table, keyed code "." board,
    /// with its name, status, sector, board and notation columns from the
    /// reference lists as they stand.
    void ProcessQuoteRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A stock's indicative prices and volumes (72) into its quote row.
    void ProcessIndicativePriceRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A stock-list entry (25, 31, 35); type 35 only for boards "RG" and "TN".
    void ProcessStockListRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A remark definition (27, 56); positions 14 and 15 also name a sector and a sub-sector.
    void ProcessRemarkRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A notation definition (28, 57); position 14 holds the notation colours.
    void ProcessNotationRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A trade of the running trade (1, 52), into its ring of 250 lines.
    void ProcessRunningTradeRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A market index (3, 37).
    void ProcessIndexRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A broker's market-wide activity on one board (4, 38), with its totals over the boards.
    void ProcessBrokerQuoteRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// An index of another market (18, 62).
    void ProcessWorldIndexRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// An exchange rate (19, 63).
    void ProcessCurrencyRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A news headline (20), kept when its number is above 0.
    void ProcessNewsRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// An order-book price level (5, 39) of "OB." code "." board.
    void ProcessOrderBookRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A trade-book price level (6, 40) of "TB." code "." board.
    void ProcessTradeBookRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A negotiated-market bid (12, 46) or offer (13, 47) of "OBNG." code.
    void ProcessNegotiatedOrderRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// The withdrawal of one side of a negotiated advertisement (14, 48).
    void ProcessNegotiatedRemovalRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// An order queued at one price (15, 71) of code "." board "." side "." price.
    void ProcessOrderQueueRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A stock's summary by broker (7, 41) or a broker's summary by stock (8, 42).
    void ProcessSummaryRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A trade of "T." code (9, 43); a trade number is stored once.
    void ProcessTimeAndSalesRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A broker's buy (10, 44) or sell (11, 45) trade, in that broker's topic.
    void ProcessBrokerTradeRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// An exchange notice (32), kept whole when its number is above 0.
    void ProcessExchangeNoticeRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// The detail text of an exchange order number (33, 54).
    void ProcessOrderDetailRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A rung of an ETF's net-asset-value ladder (29).
    void ProcessEtfNavRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// The state of a customer's ETF order (30).
    void ProcessEtfOrderRecord(std::uint8_t type, std::span<const std::uint8_t> record);

    // What the engine thread keeps for other threads. Any thread.

    /// A copy of the last exchange notice, zero-filled until one arrives.
    std::array<std::uint8_t, ExchangeNoticeSize> GetExchangeNotice();
    /// The detail text of an exchange order number; false while none has come.
    bool GetOrderDetail(std::uint64_t orderNumber, std::string& text);

    // The concerns. Each lives as long as the engine; any thread may hold a
    // reference and call what the concern's own header allows from it.
    Session& GetSession() { return *m_Session; }
    const Session& GetSession() const { return *m_Session; }
    Servers& GetServers() { return *m_Servers; }
    const Servers& GetServers() const { return *m_Servers; }
    StreamConnection& GetStream() { return *m_Stream; }
    const StreamConnection& GetStream() const { return *m_Stream; }
    ExchangeNotices& GetNotices() { return *m_Notices; }
    Subscriptions& GetSubscriptions() { return *m_Subscriptions; }
    Accounts& GetAccounts() { return *m_Accounts; }
    const Accounts& GetAccounts() const { return *m_Accounts; }
    Display& GetDisplay() { return *m_Display; }
    const Display& GetDisplay() const { return *m_Display; }
    ReferenceData& GetReference() { return *m_Reference; }
    const ReferenceData& GetReference() const { return *m_Reference; }
    MarketData& GetMarket() { return *m_Market; }
    AccountData& GetAccountData() { return *m_AccountData; }
    Research& GetResearch() { return *m_Research; }
    Replies& GetReplies() { return *m_Replies; }
    Repo& GetRepo() { return *m_Repo; }
    WatchLists& GetWatchLists() { return *m_WatchLists; }
    /// Where the windows' orders go when their window closes while they run;
    /// joined by the application at shutdown and, as a safety net, by this
    /// engine's destructor before the transfer library goes.
    RequestJoiner& GetRequestJoiner() { return *m_RequestJoiner; }

    /// The record handlers, each group with the concerns it uses. Engine thread.
    StreamRecordHandlers& GetRecordHandlers() { return *m_Handlers; }

    /// An engine handler of incoming records: the handlers, the frame's type
    /// and one checked record (inflated when it travelled deflated). Engine thread.
    using RecordHandler = void (*)(StreamRecordHandlers& handlers, std::uint8_t type,
                                   std::span<const std::uint8_t> record);

protected:
    /// The body of the engine thread (StreamThread).
    wxThread::ExitCode Entry() override;
    /// Hands one checked incoming record to its type's handler; a type
    /// without one is dropped. Engine thread.
    virtual void DispatchRecord(std::uint8_t type, std::span<const std::uint8_t> record);
    /// Sleeps up to `timeout` or until a stop is requested; true when it was. Engine thread.
    bool WaitForStopRequest(std::chrono::milliseconds timeout);

private:
    /// The loaders over this engine's concerns.
    ReferenceLoader Loader();
    /// Deletes the joined (or never started) thread object; the engine then has none.
    void ReleaseThread();

    /// The transfer library's process-wide set-up, for the engine's lifetime:
    /// made first, released last.
    std::unique_ptr<HttpLibrary> m_HttpLibrary;
    /// Made right after the library and released right before it: its
    /// workers' transfers need it.
    std::unique_ptr<RequestJoiner> m_RequestJoiner;

    std::unique_ptr<Session> m_Session;
    std::unique_ptr<Servers> m_Servers;
    std::unique_ptr<StreamConnection> m_Stream;
    std::unique_ptr<ExchangeNotices> m_Notices;
    std::unique_ptr<Accounts> m_Accounts;
    std::unique_ptr<Display> m_Display;
    std::unique_ptr<ReferenceData> m_Reference;
    std::unique_ptr<MarketData> m_Market;
    std::unique_ptr<AccountData> m_AccountData;
    std::unique_ptr<Research> m_Research;
    std::unique_ptr<Replies> m_Replies;
    std::unique_ptr<Repo> m_Repo;
    std::unique_ptr<WatchLists> m_WatchLists;
    /// After the stream connection and the market, which they use.
    std::unique_ptr<Subscriptions> m_Subscriptions;
    std::unique_ptr<StreamRecordHandlers> m_Handlers;
    std::unique_ptr<StopSignal> m_Stop;
};
