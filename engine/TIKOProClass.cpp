#include "engine/TIKOProClass.h"

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <utility>

namespace
{
// The one engine of the process. Atomic because request workers and the
// engine thread read it while the GUI thread owns its lifetime.
std::atomic<TIKOProClass*> g_Engine{nullptr};

// A LANG naming a locale the machine lacks makes std::locale("") throw;
// numbers then fall back to the classic format rather than the program
// failing to start.
std::locale UserDefaultLocale()
{
    try
    {
        return std::locale("");
    }
    catch (const std::runtime_error&)
    {
        return std::locale::classic();
    }
}

// Drops the engine's references from the last topic to the first; a reader
// that still holds a topic keeps it alive until it lets go.
template <typename TopicPtr>
void ClearTopics(std::vector<TopicPtr>& topics)
{
    while (!topics.empty())
        topics.pop_back();
}
} // namespace

TIKOProClass* TIKOProClass::Get()
{
    return g_Engine.load(std::memory_order_acquire);
}

void TIKOProClass::SetGlobal(TIKOProClass* engine)
{
    g_Engine.store(engine, std::memory_order_release);
}

TIKOProClass::TIKOProClass() : wxThreadHelper(wxTHREAD_JOINABLE)
{
    InitTableSchemas();
    ClearMarketData();

    m_Stream.m_LastReceiveTime = wxDateTime::Now();
    m_Stream.m_LastKeepAliveTime = m_Stream.m_LastReceiveTime;

    std::srand(static_cast<unsigned>(std::time(nullptr)));
    InitAccountTable();
    // A random start keeps the sequence numbers of a new session apart from
    // those of a previous one that the stream server may still remember.
    m_Subscriptions.m_RequestSeq = std::rand();

    m_Display.m_NumberLocale = UserDefaultLocale();
}

TIKOProClass::~TIKOProClass()
{
    // wxThreadHelper's own destructor would kill a thread that still runs;
    // stopping it here lets it leave every lock first.
    StopThread();
    ClearMarketData();
}

void TIKOProClass::InitAccountTable()
{
    DataTable& table = m_Accounts.m_AccountTable;
    table.Reset();
    table.AddColumn(ColumnType::Text, "ID", "Id", false, 60);
    table.AddColumn(ColumnType::Text, "ACCOUNT_TYPE", "Type", false, 30);
    table.AddColumn(ColumnType::Text, "DISPLAY", "Display", false, 60);
    table.AddColumn(ColumnType::Int, "PINVALID", "Pin Valid", false, 35);
    table.AddColumn(ColumnType::Text, "EMAIL", "E-mail", false, 60);
    table.SetKeyColumn(0);
}

void TIKOProClass::SetServerSettings(const std::string& server, const std::string& port,
                                     const std::string& securePort, const std::string& dataURL,
                                     const std::string& orderURL, const std::string& statusURL,
                                     const std::string& dataServer, const std::string& dataPath)
{
    std::lock_guard<std::mutex> lock(m_ServersLock);
    m_Servers.m_Server = server;
    m_Servers.m_Port = port;
    m_Servers.m_SecurePort = securePort;
    m_Servers.m_DataURL = dataURL;
    m_Servers.m_OrderURL = orderURL;
    m_Servers.m_StatusURL = statusURL;
    m_Servers.m_DataServer = dataServer;
    m_Servers.m_DataPath = dataPath;
}

void TIKOProClass::SetDefaultHttpsPort(const std::string& port)
{
    std::lock_guard<std::mutex> lock(m_ServersLock);
    m_Servers.m_DefaultHttpsPort = port;
}

void TIKOProClass::SetBannerListUrl(const std::string& url)
{
    std::lock_guard<std::mutex> lock(m_ServersLock);
    m_Servers.m_BannerListUrl = url;
}

TIKOProClass::ServerSettings TIKOProClass::GetServerSettings() const
{
    std::lock_guard<std::mutex> lock(m_ServersLock);
    return m_Servers;
}

void TIKOProClass::SetTransferSettings(const TransferSettings& settings)
{
    std::lock_guard<std::mutex> lock(m_ServersLock);
    m_Transfer = settings;
}

TransferSettings TIKOProClass::GetTransferSettings() const
{
    std::lock_guard<std::mutex> lock(m_ServersLock);
    return m_Transfer;
}

std::string TIKOProClass::GetLocalIp()
{
    std::lock_guard<std::mutex> lock(m_StreamShared.m_Lock);
    return m_StreamShared.m_LocalIp;
}

void TIKOProClass::ClearMarketData()
{
    {
        std::lock_guard<std::mutex> lock(m_Reference.m_SectorLock);
        m_Reference.m_Sectors.clear();
        m_Reference.m_SubSectors.clear();
    }

    m_Reference.m_StockListTable.Clear();
    m_Reference.m_BrokerListTable.Clear();
    m_Reference.m_RemarkTable.Clear();
    m_Market.m_StockQuoteTable.Table.Clear();
    m_Market.m_BrokerQuoteTable.Table.Clear();

    {
        std::lock_guard<std::recursive_mutex> lock(m_Subscriptions.m_Lock);
        ClearTopics(m_Subscriptions.m_WatchLists);
        ClearTopics(m_Subscriptions.m_TradeBookTopics);
        ClearTopics(m_Subscriptions.m_OrderBookTopics);
        ClearTopics(m_Subscriptions.m_StockSummaryTopics);
        ClearTopics(m_Subscriptions.m_BrokerSummaryTopics);
        ClearTopics(m_Subscriptions.m_TimeAndSalesTopics);
        ClearTopics(m_Subscriptions.m_BrokerDetailTopics);
    }
    ClearTopics(m_AccountData.m_GtcOrderListTables);
    ClearTopics(m_AccountData.m_OrderListTables);
    ClearTopics(m_AccountData.m_TradeListTables);
    ClearTopics(m_AccountData.m_WithdrawListTables);
    ClearTopics(m_AccountData.m_RightsListTables);

    for (DataTable* table :
         {&m_Market.m_IndexTable.Table, &m_Market.m_WorldIndexTable.Table, &m_Market.m_CurrencyTable.Table,
          &m_Market.m_RunningTradeTable.Table, &m_AccountData.m_ConditionalOrderTable,
          &m_AccountData.m_TradeHistoryTable, &m_AccountData.m_TransactionLimitTable,
          &m_AccountData.m_TradingLimitTable, &m_AccountData.m_ReceivablePayableTable,
          &m_AccountData.m_WithdrawableCashTable, &m_AccountData.m_PortfolioTable,
          &m_AccountData.m_CashFlowTable, &m_Market.m_NewsTable.Table, &m_Research.m_DailyTechnicalTable,
          &m_Research.m_SargaNewsTable, &m_Research.m_TradingIdeaTable, &m_Research.m_InDepthTable})
        table->Clear();

    {
        std::lock_guard<std::mutex> lock(m_StreamShared.m_Lock);
        m_StreamShared.m_OrderDetails.clear();
    }
    std::lock_guard<std::recursive_mutex> lock(m_Subscriptions.m_Lock);
    ClearTopics(m_Subscriptions.m_EtfNavTopics);
}

std::string TIKOProClass::GetUserId() const
{
    std::lock_guard<std::mutex> lock(m_Session.m_Lock);
    return m_Session.m_UserId;
}

std::string TIKOProClass::GetSessionId() const
{
    std::lock_guard<std::mutex> lock(m_Session.m_Lock);
    return m_Session.m_SessionId;
}

std::vector<std::string> TIKOProClass::GetSessionCookies() const
{
    std::lock_guard<std::mutex> lock(m_Session.m_Lock);
    return m_Session.m_SessionCookies;
}

bool TIKOProClass::IsOneDayAccount(const std::string& account) const
{
    const DataTable& table = m_Accounts.m_AccountTable;
    DataTable::ScopedLock lock(table);
    const int idColumn = table.GetSchema().GetIndex("ID");
    const int typeColumn = table.GetSchema().GetIndex("ACCOUNT_TYPE");
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        const DataRow* row = table.GetRow(i);
        std::string id;
        row->GetString(idColumn, id);
        if (id != account)
            continue;
        std::string type;
        row->GetString(typeColumn, type);
        return type == "O";
    }
    return false;
}

bool TIKOProClass::StartThread()
{
    if (wxThread* thread = GetThread(); thread && thread->IsRunning())
        return true;
    // A thread that ended by itself is joined and released before a new one starts.
    StopThread();
    m_StopRequested.store(false, std::memory_order_release);
    if (CreateThread(wxTHREAD_JOINABLE) != wxTHREAD_NO_ERROR)
        return false;
    if (GetThread()->Run() != wxTHREAD_NO_ERROR)
    {
        // A thread that never ran is still parked inside the library: Delete
        // releases and joins it, where Wait would block for ever.
        GetThread()->Delete();
        ReleaseThread();
        return false;
    }
    return true;
}

void TIKOProClass::StopThread()
{
    wxThread* thread = GetThread();
    if (!thread)
        return;
    {
        std::lock_guard<std::mutex> lock(m_StopLock);
        m_StopRequested.store(true, std::memory_order_release);
    }
    m_StopSignal.notify_all();
    // Every thread object here has run (StartThread releases one that could
    // not), so Wait joins it whether it still runs or has already ended.
    thread->Wait();
    ReleaseThread();
}

void TIKOProClass::ReleaseThread()
{
    wxCriticalSectionLocker locker(m_critSection);
    delete m_thread;
    m_thread = nullptr;
}

bool TIKOProClass::WaitForStopRequest(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_StopLock);
    return m_StopSignal.wait_for(lock, timeout, [this] { return IsStopRequested(); });
}
