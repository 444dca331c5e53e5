/*
 * Keeps the program's settings in memory and moves them between there and the INI file. Read()
 * fills a fresh Values from the file, corrects it and only then publishes it under m_Lock; Get()
 * and Update() work on that published set, and Write() saves a copy of it. VisitKeys is the shared
 * key list of both directions, while keys that are only read are listed in Read() itself.
 * ApplyServerSettings passes the connection values on to the engine.
 */
#include "settings/AppConfig.h"

#include <algorithm>
#include <filesystem>

#include "engine/DeploymentHosts.h"
#include "engine/servers/Servers.h"
#include "platform/StagedFile.h"
#include "settings/ConfigFile.h"
#include "transport/HttpTransport.h"

namespace
{
const wxString ReportHostUrl = wxString("https://") + DeploymentHosts::ReportHost;

// Every key that is both read and written, in the file's order; the same list
// drives ConfigReader and ConfigWriter, so the two can never disagree.
template <class Io>
void VisitKeys(Io& io, AppConfig::Values& v)
{
    // Key() acts in the group selected last, so a key moved past a Group() call would be looked up
    // and stored in another section.
    io.Group("/Positions/");
    io.Key("Status", v.m_Status);
    io.Key("PosX", v.m_PosX);
    io.Key("PosY", v.m_PosY);
    io.Key("SizeX", v.m_SizeX);
    io.Key("SizeY", v.m_SizeY);

    io.Group("/Display/");
    io.Key("Skin", v.m_Skin);
    io.Key("FontName", v.m_FontName);
    io.Key("FontSize", v.m_FontSize);
    io.Key("FontWeight", v.m_FontWeight);
    io.Key("FontStyle", v.m_FontStyle);
    io.Key("DefaultWorkspace", v.m_DefaultWorkspace);
    io.Key("FloatOrderRelatedMenu", v.m_FloatOrderRelatedMenu);

    io.Group("/Connection/");
    io.Key("DefaultUser", v.m_DefaultUser);
    io.Key("Server", v.m_Server);
    io.Key("Port", v.m_Port);
    io.Key("SecurePort", v.m_SecurePort);
    io.Key("DataURL", v.m_DataURL);
    io.Key("OrderURL", v.m_OrderURL);
    io.Key("StatusURL", v.m_StatusURL);
    io.Key("UpdateURL", v.m_UpdateURL);
    io.Key("UpdateServer", v.m_UpdateServer);
    io.Key("StreamServer", v.m_StreamServer);
    io.Key("StreamPort", v.m_StreamPort);
    io.Key("ChartServer", v.m_ChartServer);
    io.Key("FinanceReportServer", v.m_FinanceReportServer);
    io.Key("FinanceReportServerBase", v.m_FinanceReportServerBase);
    io.Key("CompanyProfileServer", v.m_CompanyProfileServer);
    io.Key("CorpActionServer", v.m_CorpActionServer);
    io.Key("TaxReportServer", v.m_TaxReportServer);
    io.Key("PNServer", v.m_PNServer);
    io.Key("LogoutAfterIdle", v.m_LogoutAfterIdle);

    io.Group("/Shortcut/");
    io.Key("ShortcutBuy", v.m_ShortcutBuy);
    io.Key("ShortcutSell", v.m_ShortcutSell);

    io.Group("/ConditionalOrder/");
    io.Key("CondOrderActiveDef", v.m_CondOrderActiveDef);

    io.Group("/Orders/");
    // Each element has its own key, "FractionLimit0" to "FractionLimit9", so an entry missing from
    // the file keeps its own default while the others are still read.
    for (size_t i = 0; i < v.m_FractionLimit.size(); ++i)
        io.Key(wxString::Format("FractionLimit%zu", i), v.m_FractionLimit[i]);
    for (size_t i = 0; i < v.m_FractionValue.size(); ++i)
        io.Key(wxString::Format("FractionValue%zu", i), v.m_FractionValue[i]);
    for (size_t i = 0; i < v.m_PresetVol.size(); ++i)
        io.Key(wxString::Format("PresetVol%zu", i), v.m_PresetVol[i]);
    io.Key("DefaultVol", v.m_DefaultVol);
}

// The member's default 0 is not among these styles, so Write() stores it as 90.
bool IsStoredFontStyle(int style)
{
    return style == 90 || style == 93 || style == 94;
}
} // namespace

// Besides filling a new object, these defaults serve Read() as fallbacks: it builds a temporary
// Values() to fetch a single one.
AppConfig::Values::Values()
    : m_Server(DeploymentHosts::MainTradingHost), m_UpdateServer(DeploymentHosts::UpdateHost),
      m_StreamServer(DeploymentHosts::MainStreamHost),
      m_ChartServer(wxString("https://") + DeploymentHosts::ChartHost + "/chartIQ"),
      m_FinanceReportServer(ReportHostUrl + "/api/v1/financereport/newFR"),
      m_FinanceReportServerBase(ReportHostUrl + "/api/v1/financereport"),
      m_CompanyProfileServer(ReportHostUrl + "/api/v1/corporate/profile"),
      m_CorpActionServer(ReportHostUrl + "/api/v1/corporate/actions"),
      m_TaxReportServer(wxString("https://") + DeploymentHosts::ApiHost + "/api/v1/TaxReport"),
      m_PNServer(wxString("https://") + DeploymentHosts::ChartHost), m_DataServer(DeploymentHosts::ChartHost),
      m_ChartHost(DeploymentHosts::ChartHost), m_DataUpdateUrl(DeploymentHosts::DataUpdatePage),
      m_CustomerServicePhone(DeploymentHosts::CustomerServicePhone),
      m_TradingGuidelinesUrl(DeploymentHosts::TradingGuidelinesPage),
      m_UserManualUrl(DeploymentHosts::UserManualPage)
{
}

AppConfig::AppConfig(wxString fileName) : m_FileName(std::move(fileName)) {}

AppConfig::Values AppConfig::Get() const
{
    std::lock_guard lock(m_Lock);
    return m_Values;
}

// `change` runs with m_Lock held, and the mutex is not recursive: calling Get(), Update() or
// Write() on the same object from inside it would lock twice. The file is not touched until
// Write().
void AppConfig::Update(const std::function<void(Values&)>& change)
{
    std::lock_guard lock(m_Lock);
    change(m_Values);
}

void AppConfig::Read()
{
    // Held to the end, so a Write() on another thread can neither lose its temporary file to the
    // clean-up below nor save between the load and the save here.
    std::lock_guard fileLock(m_FileLock);
    // A save killed between its write and its rename (SIGKILL, a power cut)
    // left its temporary file; nothing else would ever remove it.
    RemoveStaleStagedFiles(std::filesystem::path(m_FileName.utf8_string()));
    ConfigFile file(m_FileName);
    // Starts out with the defaults; the reader passes each member's present value as the fallback
    // for its key.
    Values v;
    ConfigReader reader(file);
    VisitKeys(reader, v);
    // VisitKeys ended in "/Orders/", so the group must be chosen again. The keys below stay out of
    // VisitKeys because Write() would otherwise store them.
    file.SetGroup("/Connection/");
    reader.Key("DataServer", v.m_DataServer);
    reader.Key("DataPath", v.m_DataPath);
    reader.Key("CABundle", v.m_CaBundle);
    reader.Key("DefaultHttpsPort", v.m_DefaultHttpsPort);
    reader.Key("ChartHost", v.m_ChartHost);
    reader.Key("BannerListURL", v.m_BannerListUrl);
    reader.Key("DataUpdateURL", v.m_DataUpdateUrl);
    reader.Key("CustomerServicePhone", v.m_CustomerServicePhone);
    reader.Key("TradingGuidelinesURL", v.m_TradingGuidelinesUrl);
    reader.Key("UserManualURL", v.m_UserManualUrl);

    const auto& retired = DeploymentHosts::RetiredTradingHosts;
    // Only the value in memory changes here; the file keeps the retired name until the next
    // Write().
    if (std::find(retired.begin(), retired.end(), v.m_Server) != retired.end())
        v.m_Server = DeploymentHosts::MainTradingHost;
    // Whatever the file holds for OrderURL is discarded.
    v.m_OrderURL = Values().m_OrderURL;
    if (v.m_UpdateServer != DeploymentHosts::UpdateHost)
    {
        // The launcher must find the current update host even when this run
        // never gets as far as writing its settings.
        v.m_UpdateServer = DeploymentHosts::UpdateHost;
        // The group is still "/Connection/", and `file` carries no other change, so this save
        // alters just this key.
        file.WriteText("UpdateServer", v.m_UpdateServer);
        file.Save();
    }
    if (v.m_ChartHost.empty())
        v.m_ChartHost = Values().m_ChartHost;
    if (v.m_PNServer.empty())
        v.m_PNServer = "https://" + v.m_ChartHost;
    // Shown to a user who cannot log in: an empty value would leave the
    // help text without a way out.
    if (v.m_DataUpdateUrl.empty())
        v.m_DataUpdateUrl = Values().m_DataUpdateUrl;
    if (v.m_CustomerServicePhone.empty())
        v.m_CustomerServicePhone = Values().m_CustomerServicePhone;
    // A link without a target would lead the user nowhere.
    if (v.m_TradingGuidelinesUrl.empty())
        v.m_TradingGuidelinesUrl = Values().m_TradingGuidelinesUrl;
    if (v.m_UserManualUrl.empty())
        v.m_UserManualUrl = Values().m_UserManualUrl;
    // The pages of the chart windows are found on the chart host, whatever
    // an older file says.
    v.m_ChartServer = "https://" + v.m_ChartHost + "/chartIQ";

    // Taken only after the file work, so Get() on another thread waits for no disk access. The
    // order m_FileLock, then m_Lock, is the same in Write().
    std::lock_guard lock(m_Lock);
    m_Values = std::move(v);
}

bool AppConfig::Write() const
{
    std::error_code error;
    return Write(error);
}

bool AppConfig::Write(std::error_code& error) const
{
    std::lock_guard fileLock(m_FileLock);
    // Copied after m_FileLock is taken, so of two overlapping writes the later one cannot store
    // older values.
    Values v = Get();
    // Changes the copy alone; the running program keeps its style value.
    if (!IsStoredFontStyle(v.m_FontStyle))
        v.m_FontStyle = 90;
    // Loaded afresh on each write, so lines the launcher has changed since Read() are carried
    // over, not overwritten with old ones.
    ConfigFile file(m_FileName);
    ConfigWriter writer(file);
    VisitKeys(writer, v);
    return file.Save(error);
}

// Works from the values given at the time of the call, so a later Update() reaches the engine only
// through another call.
void ApplyServerSettings(const AppConfig::Values& values, Servers& servers)
{
    servers.Set(values.m_Server.utf8_string(), values.m_Port.utf8_string(), values.m_SecurePort.utf8_string(),
                values.m_DataURL.utf8_string(), values.m_OrderURL.utf8_string(),
                values.m_StatusURL.utf8_string(), values.m_DataServer.utf8_string(),
                values.m_DataPath.utf8_string());
    servers.SetDefaultHttpsPort(values.m_DefaultHttpsPort.utf8_string());
    // An empty setting is replaced here, before the engine sees it.
    servers.SetBannerListUrl(values.m_BannerListUrl.empty() ? ServerSettings::DefaultBannerListUrl()
                                                            : values.m_BannerListUrl.utf8_string());
    // The chart base comes from PNServer, not from ChartServer, which holds the "/chartIQ" page
    // address.
    servers.SetChartBase(values.m_PNServer.utf8_string());
    servers.SetFinanceReportBase(values.m_FinanceReportServerBase.utf8_string());
    servers.SetCompanyProfileUrl(values.m_CompanyProfileServer.utf8_string());
    servers.SetCorpActionBase(values.m_CorpActionServer.utf8_string());
    servers.SetTaxReportUrl(values.m_TaxReportServer.utf8_string());
    // Fetched, changed and set back, so the other transfer settings keep their present values.
    TransferSettings transfer = servers.GetTransfer();
    transfer.caBundle = values.m_CaBundle.utf8_string();
    servers.SetTransfer(transfer);
}
