// The cash withdrawal's windows: the request list panel, the dialog behind
// account command 19, and the reload of the current account's list after
// an accepted request.
#include <atomic>
#include <memory>

#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/WithdrawalRequests.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "panels/account/CashWithdrawDialog.h"
#include "panels/account/WDList.h"
#include "workspace/PanelFactories.h"

namespace main_form_cash_withdraw
{
// Registers the factory of the withdrawal list panel and the action of the command number below,
// and reloads one account's requests in a stoppable step. The panel's own callback runs that same
// command through RunPinCommand, so asking from the list and from the command reaches the same
// dialog. The dialog in turn is given ReloadWithdrawList as a callback. The factory and the action
// fetch the engine from the host each time they run.
constexpr int CashWithdrawCommand = 19;
} // namespace main_form_cash_withdraw

using namespace main_form_cash_withdraw;

void MainForm::RegisterCashWithdraw()
{
    m_Workspaces.GetPanelFactories().Register(
        PanelKind::CashWithdrawList,
        [this](PanelContext& context) -> CustomPanel*
        {
            TIKOProClass& engine = m_Host.GetEngine();
            auto* panel = new WDList(
                context.parent, engine.GetServers(), engine.GetSession(), engine.GetAccounts(),
                engine.GetReference(), engine.GetAccountData(), engine.GetDisplay().GetNumberLocale(),
                [&engine] { return engine.GetLocalIp(); },
                [this](const std::string& account) { RunPinCommand(CashWithdrawCommand, account); });
            // The grid font may be null; the panel then keeps the font it was built with.
            if (const wxFont* font = m_Host.GetGridFont())
                panel->ApplyGridFont(panel, *font);
            return panel;
        });
    SetPinCommandAction(CashWithdrawCommand,
                        [this](const std::string& account)
                        {
                            TIKOProClass& engine = m_Host.GetEngine();
                            // Built on the stack, so it lives only until ShowPrompt returns. The
                            // start date and the local address are read at each opening, not at
                            // registration.
                            CashWithdrawDialog dialog(this, engine.GetServers(), engine.GetSession(),
                                                      engine.GetAccounts(), engine.GetAccountData(),
                                                      engine.GetDisplay().GetNumberLocale(), m_StartDate,
                                                      engine.GetLocalIp(), [this] { ReloadWithdrawList(); });
                            dialog.SelectAccount(wxString::FromUTF8(account));
                            dialog.ShowPrompt();
                        });
}

void MainForm::ReloadWithdrawList()
{
    // A call during a running reload returns at once and queues nothing.
    if (m_WithdrawListReload.IsBusy())
        return;
    TIKOProClass& engine = m_Host.GetEngine();
    // Copied here and captured by value: the step goes on loading this account even if the user
    // switches to another meanwhile.
    const std::string account = engine.GetAccounts().GetCurrentAccount();
    if (account.empty())
        return;
    m_WithdrawListReload.Prepare().SetSteps({{"wdList", [&engine, account](const std::atomic<bool>& stop)
                                              {
                                                  WithdrawalRequests::LoadWdList(
                                                      engine.GetServers(), engine.GetSession(),
                                                      engine.GetAccountData(), account, &stop);
                                              }}});
    // The end callback ignores its code and text, so neither success nor failure is reported from
    // here.
    m_WithdrawListReload.Start([](int, const std::string&) {});
}
