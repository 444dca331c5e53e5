/*
 * Owns the terminal's concerns (servers, session, accounts, market data, stream and the rest) and
 * forwards calls to them, passing along the other concerns a call needs, so that callers deal with
 * one engine object. Little state is kept here; replies and settings live in the concerns. The
 * constructor wires them together, ClearMarketData empties their tables, and StartThread and
 * StopThread run one joinable engine thread steered by a shared stop signal. Destruction depends
 * on order: the thread is joined first, then the outstanding requests, then the data is cleared,
 * while every concern still exists.
 */
#include "engine/TIKOProClass.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <utility>

#include <wx/filename.h>
#include <wx/utils.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accounts/AccountListRequest.h"
#include "engine/accounts/Accounts.h"
#include "engine/accounts/PinRequests.h"
#include "engine/display/Display.h"
#include "engine/market/BrokerRankHistory.h"
#include "engine/market/MarketData.h"
#include "engine/market/PriceHistoryRequest.h"
#include "engine/reference/ReferenceCache.h"
#include "engine/reference/ReferenceData.h"
#include "engine/reference/ReferenceLoader.h"
#include "engine/reference/RemarkNotations.h"
#include "engine/repo/Repo.h"
#include "engine/requests/Replies.h"
#include "engine/research/Research.h"
#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "engine/session/SessionRequests.h"
#include "engine/stream/ExchangeNotices.h"
#include "engine/stream/StopSignal.h"
#include "engine/stream/StreamConnection.h"
#include "engine/stream/StreamRecordHandlers.h"
#include "engine/subscriptions/Subscriptions.h"
#include "engine/watchlists/WatchLists.h"
#include "platform/WxThreadStart.h"
#include "transport/HttpTransport.h"
#include "transport/RequestJoiner.h"

namespace
{
// The one engine of the process. Atomic because request workers and the
// engine thread read it while the GUI thread owns its lifetime.
std::atomic<TIKOProClass*> g_Engine{nullptr};

// Drops the engine's references from the last topic to the first; a reader
// that still holds a topic keeps it alive until it lets go.
template <typename TopicPtr>
void ClearTopics(std::vector<TopicPtr>& topics)
{
    // Popping from the back fixes the order of release, which std::vector::clear leaves open:
    // topics A, B, C are let go as C, B, A. An empty list is left as it is. The function takes no
    // lock itself, so a list shared between threads has to be locked by the caller, as
    // ClearMarketData does for the account lists.
    while (!topics.empty())
        topics.pop_back();
}
} // namespace

// Returns null until SetGlobal has stored an engine, and again after null is stored. The pointer
// carries no ownership, so holding it does not keep the engine alive.
TIKOProClass* TIKOProClass::Get()
{
    // Acquire pairs with the release store in SetGlobal: a thread that sees the pointer also sees
    // everything the storing thread wrote before it, including the constructed members.
    return g_Engine.load(std::memory_order_acquire);
}

// Stores the pointer only: a previous engine is neither stopped nor deleted, and the new one stays
// owned by whoever created it.
void TIKOProClass::SetGlobal(TIKOProClass* engine)
{
    g_Engine.store(engine, std::memory_order_release);
}

// Subscriptions is built from the stream and the market data, and the record handlers from five
// concerns, so those must exist earlier. Members are initialised in the order the class declares
// them, not in the order of this list; moving a declaration there can make one of these
// dereferences read a pointer that is not yet set.
TIKOProClass::TIKOProClass()
    : wxThreadHelper(wxTHREAD_JOINABLE), m_HttpLibrary(std::make_unique<HttpLibrary>()),
      m_RequestJoiner(std::make_unique<RequestJoiner>()), m_Session(std::make_unique<Session>()),
      m_Servers(std::make_unique<Servers>()), m_Stream(std::make_unique<StreamConnection>()),
      m_Notices(std::make_unique<ExchangeNotices>()), m_Accounts(std::make_unique<Accounts>()),
      m_Display(std::make_unique<Display>()), m_Reference(std::make_unique<ReferenceData>()),
      m_Market(std::make_unique<MarketData>()), m_AccountData(std::make_unique<AccountData>()),
      m_Research(std::make_unique<Research>()), m_Replies(std::make_unique<Replies>()),
      m_Repo(std::make_unique<Repo>()), m_WatchLists(std::make_unique<WatchLists>()),
      m_Subscriptions(std::make_unique<Subscriptions>(*m_Stream, *m_Market)),
      m_Handlers(std::make_unique<StreamRecordHandlers>(*m_Subscriptions, *m_Market, *m_Reference, *m_Notices,
                                                        *m_Accounts)),
      m_Stop(std::make_unique<StopSignal>())
{
    // Runs in the body, after every initialiser, because it dereferences nearly all the concerns.
    ClearMarketData();

    // Seeding has to come before the rand call below; without it rand yields the same first number
    // in every process.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // A random start keeps the sequence numbers of a new session apart from
    // those of a previous one that the stream server may still remember.
    m_Subscriptions->SetRequestSequence(std::rand());
}

TIKOProClass::~TIKOProClass()
{
    // wxThreadHelper's own destructor would kill a thread that still runs;
    // stopping it here lets it leave every lock first.
    StopThread();
    // Orders whose windows went may still run, and they store their replies
    // in a concern that goes before the joiner would join them.
    m_RequestJoiner->JoinAll();
    // Nothing started by the thread or the joined requests can refill the tables by now, and the
    // members themselves are destroyed only after this body ends.
    ClearMarketData();
}

void TIKOProClass::SetServerSettings(const std::string& server, const std::string& port,
                                     const std::string& securePort, const std::string& dataURL,
                                     const std::string& orderURL, const std::string& statusURL,
                                     const std::string& dataServer, const std::string& dataPath)
{
    m_Servers->Set(server, port, securePort, dataURL, orderURL, statusURL, dataServer, dataPath);
}

void TIKOProClass::SetDefaultHttpsPort(const std::string& port)
{
    m_Servers->SetDefaultHttpsPort(port);
}

void TIKOProClass::SetBannerListUrl(const std::string& url)
{
    m_Servers->SetBannerListUrl(url);
}

TIKOProClass::ServerSettings TIKOProClass::GetServerSettings() const
{
    return m_Servers->Get();
}

void TIKOProClass::SetTransferSettings(const TransferSettings& settings)
{
    m_Servers->SetTransfer(settings);
}

TransferSettings TIKOProClass::GetTransferSettings() const
{
    return m_Servers->GetTransfer();
}

std::string TIKOProClass::GetLocalIp()
{
    return m_Stream->GetLocalIp();
}

int TIKOProClass::LoadPriceHistory(const std::string& stock, const std::string& board,
                                   const std::string& start, const std::string& end)
{
    return PriceHistoryRequest::Load(*m_Servers, m_Market->GetPriceHistoryTable(), stock, board, start, end);
}

// Works on the same broker quote table that ClearMarketData empties. The stop flag is passed on as
// a pointer, so it must outlive the call.
int TIKOProClass::ProcessBrokerRankHistory(const std::string& pathAndQuery, const std::atomic<bool>* stop)
{
    return BrokerRankHistory::Load(*m_Servers, m_Market->GetBrokerQuoteTable().Table, m_Reference->GetCache(),
                                   pathAndQuery, stop);
}

int TIKOProClass::LoadPersonalQuoteLists()
{
    return m_WatchLists->LoadLists(*m_Servers, *m_Session);
}

void TIKOProClass::SavePersonalQuoteList(const std::string& name, const std::string& codes)
{
    m_WatchLists->Save(name, codes);
}

int TIKOProClass::LoadPersonalQuoteStocks(const std::string& name, const std::atomic<bool>* stop)
{
    return m_WatchLists->LoadStocks(*m_Servers, *m_Session, name, stop);
}

int TIKOProClass::DeletePersonalQuoteList(const std::string& name, const std::atomic<bool>* stop)
{
    return m_WatchLists->Delete(*m_Servers, *m_Session, name, stop);
}

// This and the six loaders after it differ only in the CorpActionKind they pass. Each also hands
// over the display's number locale, which the research fetches further down do without.
int TIKOProClass::LoadRupsAnnouncements(const std::atomic<bool>* stop)
{
    return m_Research->Load(CorpActionKind::Rups, *m_Servers, m_Display->GetNumberLocale(), stop);
}

int TIKOProClass::LoadWarrants(const std::atomic<bool>* stop)
{
    return m_Research->Load(CorpActionKind::Warrants, *m_Servers, m_Display->GetNumberLocale(), stop);
}

int TIKOProClass::LoadRightsIssues(const std::atomic<bool>* stop)
{
    return m_Research->Load(CorpActionKind::Rights, *m_Servers, m_Display->GetNumberLocale(), stop);
}

int TIKOProClass::LoadCashDividends(const std::atomic<bool>* stop)
{
    return m_Research->Load(CorpActionKind::CashDividend, *m_Servers, m_Display->GetNumberLocale(), stop);
}

int TIKOProClass::LoadStockDividends(const std::atomic<bool>* stop)
{
    return m_Research->Load(CorpActionKind::StockDividend, *m_Servers, m_Display->GetNumberLocale(), stop);
}

int TIKOProClass::LoadReverseSplits(const std::atomic<bool>* stop)
{
    return m_Research->Load(CorpActionKind::ReverseSplit, *m_Servers, m_Display->GetNumberLocale(), stop);
}

int TIKOProClass::LoadStockSplits(const std::atomic<bool>* stop)
{
    return m_Research->Load(CorpActionKind::StockSplit, *m_Servers, m_Display->GetNumberLocale(), stop);
}

// The four research fetches differ only in their ResearchKind; each kind has its own table among
// those ClearMarketData empties.
int TIKOProClass::ProcessDailyTech(const std::atomic<bool>* stop)
{
    return m_Research->Fetch(ResearchKind::DailyTechnical, *m_Servers, stop);
}

int TIKOProClass::ProcessSargaNews(const std::atomic<bool>* stop)
{
    return m_Research->Fetch(ResearchKind::SargaNews, *m_Servers, stop);
}

int TIKOProClass::ProcessTradingIdea(const std::atomic<bool>* stop)
{
    return m_Research->Fetch(ResearchKind::TradingIdea, *m_Servers, stop);
}

int TIKOProClass::ProcessIndepthAnalysis(const std::atomic<bool>* stop)
{
    return m_Research->Fetch(ResearchKind::InDepth, *m_Servers, stop);
}

// Called on construction and on destruction. It treats two sorts of data differently: single
// tables are cleared in place and remain the same objects, while the per-account lists lose their
// entries altogether. A new table added to a concern has to be added here too, or its rows survive
// the call.
void TIKOProClass::ClearMarketData()
{
    m_Reference->ClearSectors();
    m_Reference->GetStockListTable().Clear();
    m_Reference->GetBrokerListTable().Clear();
    m_Reference->GetRemarkTable().Clear();
    m_Market->GetStockQuoteTable().Table.Clear();
    m_Market->GetBrokerQuoteTable().Table.Clear();

    m_Subscriptions->ClearMarketTopics();
    {
        // The named variable holds the lock until the closing brace; an unnamed temporary would
        // release it at the end of this statement, before the lists are touched. All five lists
        // are emptied under one lock, so no one else taking it finds some emptied and others not.
        const auto lists = m_AccountData->LockLists();
        ClearTopics(m_AccountData->GetGtcOrderListTables());
        ClearTopics(m_AccountData->GetOrderListTables());
        ClearTopics(m_AccountData->GetTradeListTables());
        ClearTopics(m_AccountData->GetWithdrawListTables());
        ClearTopics(m_AccountData->GetRightsListTables());
    }

    AccountData& account = *m_AccountData;
    // The list holds addresses of tables the concerns own, so clearing goes through to the real
    // tables and not to copies. It runs after the list lock is released.
    for (DataTable* table :
         {&m_Market->GetIndexTable().Table, &m_Market->GetWorldIndexTable().Table,
          &m_Market->GetCurrencyTable().Table, &m_Market->GetRunningTradeTable().Table,
          &account.GetConditionalOrderTable(), &account.GetTradeHistoryTable(),
          &account.GetTransactionLimitTable(), &account.GetTradingLimitTable(),
          &account.GetReceivablePayableTable(), &account.GetWithdrawableCashTable(),
          &account.GetPortfolioTable(), &account.GetCashFlowTable(), &m_Market->GetNewsTable().Table,
          &m_Research->GetDailyTechnicalTable(), &m_Research->GetSargaNewsTable(),
          &m_Research->GetTradingIdeaTable(), &m_Research->GetInDepthTable()})
        table->Clear();

    m_Notices->ClearOrderDetails();
}

std::string TIKOProClass::GetUserId() const
{
    return m_Session->GetUserId();
}

std::string TIKOProClass::GetSessionId() const
{
    return m_Session->GetSessionId();
}

std::vector<std::string> TIKOProClass::GetSessionCookies() const
{
    return m_Session->GetCookies();
}

bool TIKOProClass::IsOneDayAccount(const std::string& account) const
{
    return m_Accounts->IsOneDayAccount(account);
}

bool TIKOProClass::IsIpoAccount(const std::string& account) const
{
    return m_Accounts->IsIpoAccount(account);
}

int TIKOProClass::GetPinValid(const std::string& account) const
{
    return m_Accounts->GetPinValid(account);
}

void TIKOProClass::SetPinValid(const std::string& account, int value)
{
    m_Accounts->SetPinValid(account, value);
}

void TIKOProClass::ClearPinValid()
{
    m_Accounts->ClearPinValid();
}

// Unlike ChangePin, this passes the accounts concern along, the same one that holds the
// per-account PIN state and reads the reply in ParseStorePinReply.
int TIKOProClass::StorePin(const std::string& account, const std::string& pin)
{
    return PinRequests::StorePin(*m_Servers, *m_Session, *m_Accounts, account, pin);
}

int TIKOProClass::ParseStorePinReply(const std::string& account, const std::string& reply)
{
    return m_Accounts->ReadStorePinReply(account, reply);
}

std::string TIKOProClass::GetPinStatusText() const
{
    return m_Accounts->GetPinStatusText();
}

int TIKOProClass::ChangePin(const std::string& account, const std::string& oldPin, const std::string& newPin)
{
    return PinRequests::ChangePin(*m_Servers, *m_Session, account, oldPin, newPin);
}

void TIKOProClass::SetCurrentAccount(const std::string& account)
{
    m_Accounts->SetCurrentAccount(account);
}

bool TIKOProClass::IsSyariahAccount(const std::string& account) const
{
    return m_Accounts->IsSyariahAccount(account);
}

// One flag for the whole engine, separate from IsSyariahAccount, which answers for a given
// account.
void TIKOProClass::SetSyariahAccountFlag(bool on)
{
    m_Accounts->SetSyariahAccountFlag(on);
}

bool TIKOProClass::GetSyariahAccountFlag() const
{
    return m_Accounts->GetSyariahAccountFlag();
}

int TIKOProClass::ReadAccountList(const std::string& reply)
{
    return m_Accounts->ReadAccountList(reply);
}

// Returns true when the engine thread is running on return, so calling it again while one runs
// changes nothing. False means the thread could not be created or started.
bool TIKOProClass::StartThread()
{
    if (wxThread* thread = GetThread(); thread && thread->IsRunning())
        return true;
    // A thread that ended by itself is joined and released before a new one starts.
    StopThread();
    // StopThread raises the stop request, so it is withdrawn here, after that call and before the
    // new thread runs. Otherwise the new thread would find the old request and take it as its own.
    m_Stop->Reset();
    PrepareWxThreadStart();
    if (CreateThread(wxTHREAD_JOINABLE) != wxTHREAD_NO_ERROR)
        return false;
    if (GetThread()->Run() != wxTHREAD_NO_ERROR)
    {
        // A thread that never ran is still parked inside the library: Delete
        // releases and joins it, where Wait would block for ever.
        GetThread()->Delete();
        // Delete ends a joinable thread but leaves its C++ object. Freeing it and nulling the
        // pointer makes a later StopThread return at once and lets the next StartThread begin
        // afresh.
        ReleaseThread();
        return false;
    }
    return true;
}

// Blocks until the thread has ended; with no thread it does nothing, so repeated calls are
// harmless. It must not be called from the engine thread, which would then wait for itself.
void TIKOProClass::StopThread()
{
    wxThread* thread = GetThread();
    if (!thread)
        return;
    // The request must precede Wait, or the wait would be for a thread that was never told to
    // finish.
    m_Stop->Request();
    // Every thread object here has run (StartThread releases one that could
    // not), so Wait joins it whether it still runs or has already ended.
    thread->Wait();
    ReleaseThread();
}

// Precondition: the thread has been joined, since its object is deleted here. Clearing m_thread
// also keeps the wxThreadHelper destructor from touching the freed object.
void TIKOProClass::ReleaseThread()
{
    // GetThread reads m_thread under this same critical section, so a caller gets either the old
    // pointer or null, never a half-made change.
    wxCriticalSectionLocker locker(m_critSection);
    delete m_thread;
    m_thread = nullptr;
}

// Waits on the signal StopThread raises, so a pause taken here can be cut short by a stop, which a
// plain sleep could not.
bool TIKOProClass::WaitForStopRequest(std::chrono::milliseconds timeout)
{
    return m_Stop->WaitFor(timeout);
}

bool TIKOProClass::IsStopRequested() const
{
    return m_Stop->IsRequested();
}

// Builds a fresh loader for every call, and it is gone when the calling statement ends. Whatever a
// load must leave behind therefore has to be stored in the four concerns passed in.
ReferenceLoader TIKOProClass::Loader()
{
    return ReferenceLoader(*m_Servers, *m_Session, *m_Reference, *m_Stream);
}

int TIKOProClass::InitStockList()
{
    return Loader().InitStockList();
}

int TIKOProClass::InitStockListOneDay()
{
    return Loader().InitStockListOneDay();
}

int TIKOProClass::InitBrokerList()
{
    return Loader().InitBrokerList();
}

int TIKOProClass::InitETFList2()
{
    return Loader().InitETFList2();
}

void TIKOProClass::InitSectorList()
{
    Loader().InitSectorList();
}

int TIKOProClass::ChoosingAppropriateStreamingServer(const std::string& configuredPort)
{
    return Loader().ChoosingAppropriateStreamingServer(configuredPort);
}

// Uses the static function because Loader() is not const and cannot be called from here; only the
// servers are needed.
std::string TIKOProClass::DownloadBannerList() const
{
    return ReferenceLoader::DownloadBannerList(*m_Servers);
}

void TIKOProClass::ReadDeviceIdentity()
{
    SessionRequests::ReadDeviceIdentity(*m_Session);
}

// Sends nothing itself: the caller has already made the request and passes the reply and cookies,
// which are read into the session.
int TIKOProClass::ProcessLoginV3(const std::string& reply, const std::vector<std::string>& cookies,
                                 const std::string& user, const std::string& sessionId)
{
    return SessionRequests::ReadLoginReply(*m_Session, reply, cookies, user, sessionId);
}

int TIKOProClass::ParseIsLoginReply(const std::string& reply)
{
    return SessionRequests::ReadHeartbeatReply(*m_Session, reply);
}

// The return value is 1 whatever the reply holds. The outcome is the token, which replaces the
// previous one and is read back through GetDataUpdateToken.
int TIKOProClass::ParseRequiresPengkinianReply(const std::string& reply)
{
    m_Session->SetDataUpdateToken(SessionRequests::RequiresPengkinianToken(reply));
    return 1;
}

std::string TIKOProClass::GetDataUpdateToken() const
{
    return m_Session->GetDataUpdateToken();
}

int TIKOProClass::Logout()
{
    return SessionRequests::Logout(*m_Servers, *m_Session);
}

bool TIKOProClass::LogoutPin()
{
    return SessionRequests::LogoutPin(*m_Servers, *m_Session);
}

int TIKOProClass::LoadAccList()
{
    return LoadAccountList(*m_Servers, *m_Session, *m_Accounts);
}

// The stock code has no influence: equal remarks give equal text for any code.
std::string TIKOProClass::DecodeRemarks(const std::string& remarks, const std::string& /*code*/) const
{
    return RemarkNotations::DecodeRemarks(*m_Reference, remarks);
}

std::string TIKOProClass::GetNotationCodes(const std::string& code, const std::string& separator) const
{
    return RemarkNotations::GetNotationCodes(*m_Reference, code, separator);
}

std::string TIKOProClass::GetNotationCodeAt29(const std::string& code, const std::string& separator) const
{
    return RemarkNotations::GetNotationCodeAt29(*m_Reference, code, separator);
}

void TIKOProClass::OpenUserManual() const
{
    // The relative name is resolved against the current working directory: started in /opt/app, it
    // becomes /opt/app/TIKOProVer3.pdf. The path is kept in a variable because argv holds only a
    // pointer to its characters.
    const wxString path = wxFileName("TIKOProVer3.pdf").GetAbsolutePath();
    // An argument vector, not a command line: the path is never split or
    // interpreted by a shell.
    const wchar_t* const argv[] = {L"xdg-open", path.wc_str(), nullptr};
    // Returns without waiting for the viewer. The null that ends argv is required, as it is how
    // wxExecute finds the end of the arguments.
    wxExecute(argv, wxEXEC_ASYNC);
}
