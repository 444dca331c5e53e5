#pragma once

#include <array>

/// Host names and addresses built into the program. They belong to the broker
/// that ships it and are changed here when it is packaged; everything that
/// reaches a server reads them through the settings, whose defaults they are,
/// so a test or a user points the program elsewhere without a rebuild.
namespace DeploymentHosts
{
/// The trading server: host of every named HTTPS request.
inline constexpr const char* MainTradingHost = "trade.tickora.example";
/// A second name of the main trading host; a user who types it gets the main host.
inline constexpr const char* MainTradingHostAlias = "olt.tickora.example";
/// The trading servers the connection settings offer, "Main" first, then the backups.
inline constexpr std::array<const char*, 7> TradingHosts = {
    MainTradingHost, "trade-backup.tickora.example",
    "203.0.113.12",  "203.0.113.13",
    "203.0.113.14",  "203.0.113.15",
    "203.0.113.16",
};
/// Server values from older installations that now mean the main trading host:
/// a retired address of the trading server and the firm's public web host.
inline constexpr std::array<const char*, 2> RetiredTradingHosts = {"192.0.2.10", "www.tickora.example"};

/// The built-in stream endpoint (port "9016"): the stream host used when the
/// trading server names none.
inline constexpr const char* MainStreamHost = "stream.tickora.example";
/// The stream servers the connection settings offer, main first, then the backups.
inline constexpr std::array<const char*, 4> StreamHosts = {MainStreamHost, "203.0.113.31", "203.0.113.32",
                                                           "203.0.113.33"};

/// The customer data-update page, linked from the second-factor help text.
inline constexpr const char* DataUpdatePage = "https://pengkinian.tickora.example/pengkinian";
/// The broker's customer-service telephone number, shown beside that link.
inline constexpr const char* CustomerServicePhone = "1500-845";
/// The exchange's trading guidelines, linked from the market-order terms.
inline constexpr const char* TradingGuidelinesPage =
    "https://docs.tickora.example/idx-trading-guidelines.pdf";
/// The program's user manual, linked from the market-order terms.
inline constexpr const char* UserManualPage = "https://docs.tickora.example/tickora-user-manual.pdf";
/// The storage host of the login-banner list and its pictures.
inline constexpr const char* BannerHost = "storage.tickora.example";

/// The update server the launcher asks for new files.
inline constexpr const char* UpdateHost = "update.tickora.example";
/// The update server's address, the launcher's own default for "UpdateServer".
inline constexpr const char* UpdateAddress = "203.0.113.40";
/// The stream server's address, the launcher's own default for "StreamServer".
inline constexpr const char* StreamAddress = StreamHosts[1];
/// The trading servers the launcher's settings offer as "Server 1" to
/// "Server 5", in that order; the second is the main trading host, the
/// launcher's default.
inline constexpr std::array<const char*, 5> LauncherTradingHosts = {
    TradingHosts[1], MainTradingHost, TradingHosts[2], TradingHosts[3], TradingHosts[4],
};
/// The chart and news web host.
inline constexpr const char* ChartHost = "chart.tickora.example";
/// The financial-report, company-profile and corporate-action services.
inline constexpr const char* ReportHost = "report.tickora.example";
/// The tax-report service.
inline constexpr const char* ApiHost = "api.tickora.example";
} // namespace DeploymentHosts
