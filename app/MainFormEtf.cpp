// The ETF windows behind account commands 14 (the order list), 15 (a buy)
// and 16 (a sell): a new modeless window each time, centred on the main
// window, which keeps no pointer to it: each ends and goes by itself. They
// act on an ETF account: the current one when it is one, else the user's first.
#include <optional>
#include <string>

#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "orders/ETFBuyOrderDlg.h"
#include "orders/ETFOrderListDlg.h"
#include "orders/EtfOrderServices.h"

namespace main_form_etf
{
constexpr int EtfOrderListCommand = 14;
constexpr int EtfBuyCommand = 15;
constexpr int EtfSellCommand = 16;

EtfOrderServices ServicesOf(TIKOProClass& engine)
{
    return {engine.GetSubscriptions(), engine.GetReference(),
            engine.GetAccounts(),      engine.GetServers(),
            engine.GetSession(),       engine.GetReplies(),
            engine.GetRequestJoiner(), engine.GetDisplay().GetNumberLocale()};
}
} // namespace main_form_etf

using namespace main_form_etf;

std::optional<std::string> MainForm::PinCommandAccount(int code, const std::string& given) const
{
    const Accounts& accounts = m_Host.GetEngine().GetAccounts();
    // A session that has no current account acts on its first: the window
    // opened never stands on no account at all.
    const std::string current = given.empty() ? accounts.ActingAccount() : given;
    if (code != EtfOrderListCommand && code != EtfBuyCommand && code != EtfSellCommand)
        return current;
    // An ETF order never goes out for a regular account, whichever is current.
    std::string etf = accounts.EtfAccountFor(current);
    if (etf.empty())
        return std::nullopt;
    return etf;
}

void MainForm::RegisterEtfOrders()
{
    SetPinCommandAction(EtfOrderListCommand,
                        [this](const std::string& /*account*/)
                        {
                            auto* list = new ETFOrderListDlg(this, ServicesOf(m_Host.GetEngine()));
                            list->CentreOnParent();
                            list->Show();
                        });
    for (const int code : {EtfBuyCommand, EtfSellCommand})
        SetPinCommandAction(code,
                            [this, code](const std::string& account)
                            {
                                auto* order =
                                    new ETFBuyOrderDlg(this, ServicesOf(m_Host.GetEngine()), account);
                                order->CentreOnParent();
                                order->Show();
                                const bool sell = code == EtfSellCommand;
                                order->SetMode(sell ? 1 : 0);
                                order->SetBoxLabels(sell ? "ETF Sell Order" : "ETF Buy Order");
                                order->Refresh();
                            });
}
