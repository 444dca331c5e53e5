// The main window's account commands behind the trading PIN, the
// market-order agreement and the PIN logout.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <wx/intl.h>

#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/core/AdvancedOrderAgreement.h"
#include "app/core/PinCommands.h"
#include "app/core/StartAccount.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/AccountListRequest.h"
#include "engine/accounts/Accounts.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "engine/session/SessionRequests.h"
#include "tables/DataTable.h"
#include "ui/ModalPrompt.h"

namespace main_form_pin
{
constexpr int PinPollMilliseconds = 100;
/// The folder of the users' market-order agreements.
constexpr const char* AgreementFolder = "advorder";
} // namespace main_form_pin

using namespace main_form_pin;

void MainForm::SetPinCommandAction(int code, PinCommandAction action)
{
    m_PinCommandActions[code] = std::move(action);
    ApplyCommandAvailability();
}

void MainForm::SetSidePinCommandActions(int buyCode, int sellCode,
                                        std::function<void(int side, const std::string& account)> open)
{
    SetPinCommandAction(buyCode, [open](const std::string& account) { open(0, account); });
    SetPinCommandAction(sellCode, [open](const std::string& account) { open(1, account); });
}

void MainForm::RunPinCommand(int code)
{
    RunPinCommand(code, m_Host.GetEngine().GetAccounts().GetCurrentAccount());
}

void MainForm::RunPinCommand(int code, const std::string& account)
{
    TIKOProClass& engine = m_Host.GetEngine();
    // A command whose window the program does not have asks for nothing.
    if (!IsPinCommandAvailable(code))
        return;
    if (engine.GetAccounts().GetAccountTable().GetRowCount() == 0)
    {
        // Accounts that could not be loaded are loaded again; a user who
        // has none has nothing to ask for.
        if (!engine.GetAccounts().GetListFailure().empty())
            ReloadAccountList(code);
        return;
    }
    const std::optional<std::string> acting = PinCommandAccount(code, account);
    if (!acting)
        return;
    // A command given while a check is out takes the waiting one's place
    // and runs when that check ends, if its account is verified by then.
    m_PinCheck.Verify(*acting,
                      [this, code](const TradingPinCheck::Result& result) { OnPinChecked(code, result); });
}

void MainForm::FollowAccountList()
{
    const Accounts& accounts = m_Host.GetEngine().GetAccounts();
    const bool usable = accounts.GetAccountTable().GetRowCount() > 0 || !accounts.GetListFailure().empty();
    SetCommandItemEnabled(AccountToolId, true);
    for (const int tool : {BuyToolId, SellToolId, PortfolioToolId})
        SetCommandItemEnabled(tool, usable);
    m_BuySellToolBar->Refresh();
}

void MainForm::TellAccountListFailure()
{
    const std::string failure = m_Host.GetEngine().GetAccounts().GetListFailure();
    if (failure.empty())
        return;
    ModalPrompt::ShowMessage(
        wxString::Format(_("The trading accounts could not be loaded: %s\n\nBUY, SELL, "
                           "PORTFOLIO or a command of the Account menu loads them again."),
                         wxString::FromUTF8(failure)),
        _("Accounts"), wxOK | wxICON_WARNING | wxCENTRE, this);
}

void MainForm::ReloadAccountList(int code)
{
    if (m_AccountListReload.IsBusy())
        return;
    TIKOProClass& engine = m_Host.GetEngine();
    m_AccountListReload.Prepare().SetSteps({{"brokerAccountId", [&engine](const std::atomic<bool>& stop)
                                             {
                                                 LoadAccountList(engine.GetServers(), engine.GetSession(),
                                                                 engine.GetAccounts(), &stop);
                                             }}});
    m_AccountListReload.Start(
        [this, code](int, const std::string&)
        {
            Accounts& accounts = m_Host.GetEngine().GetAccounts();
            if (accounts.GetAccountTable().GetRowCount() == 0)
            {
                FollowAccountList();
                TellAccountListFailure();
                return;
            }
            // As after a login: the start account, and the syariah marking of the stocks.
            const StartAccount start = ChooseStartAccount(accounts.GetAccountTable());
            accounts.SetSyariahAccountFlag(accounts.GetSyariahAccountFlag() || start.m_IsSyariah);
            if (accounts.GetCurrentAccount().empty() || !accounts.FindContact(accounts.GetCurrentAccount()))
                accounts.SetCurrentAccount(start.m_Account);
            FollowAccountList();
            RunPinCommand(code);
        });
}

void MainForm::OnPinChecked(int code, const TradingPinCheck::Result& result)
{
    if (result.outcome == TradingPinCheck::Outcome::Cancelled)
        return;
    // Run from the next poll, not from inside the prompt's or the check's handler.
    m_PinChecked = PinChecked{code, result};
    m_PinCommandTimer.Start(PinPollMilliseconds);
}

void MainForm::OnPinCommandTimer(wxTimerEvent&)
{
    m_PinCommandTimer.Stop();
    if (!m_PinChecked)
        return;
    const PinChecked checked = *std::exchange(m_PinChecked, std::nullopt);
    switch (checked.result.outcome)
    {
    case TradingPinCheck::Outcome::Verified:
        break;
    case TradingPinCheck::Outcome::Invalid:
    case TradingPinCheck::Outcome::Undecided:
        ModalPrompt::ShowMessage(_("Invalid PIN!"), _("PIN Status"), wxOK | wxCENTRE, this);
        return;
    case TradingPinCheck::Outcome::Failed:
    case TradingPinCheck::Outcome::Cancelled:
    case TradingPinCheck::Outcome::OtherAccount:
        // A transfer that failed says nothing and runs nothing.
        return;
    }
    const std::string& account = checked.result.account;
    m_Host.GetEngine().SetCurrentAccount(account);
    ShowCurrentAccount();
    RunPinCommandAction(checked.command, account);
}

void MainForm::RunPinCommandAction(int code, const std::string& account)
{
    const PinCommand* command = FindPinCommand(code);
    const auto action = m_PinCommandActions.find(code);
    if (!command || action == m_PinCommandActions.end() || !action->second)
        return;
    if (command->needsAgreement)
    {
        Session& session = m_Host.GetEngine().GetSession();
        if (!session.GetAdvancedOrderAgreed())
            session.SetAdvancedOrderAgreed(CheckAdvancedOrderAgreement());
        if (!session.GetAdvancedOrderAgreed())
            return;
    }
    action->second(account);
}

bool MainForm::CheckAdvancedOrderAgreement()
{
    const std::filesystem::path file =
        AdvancedOrderAgreement::File(AgreementFolder, m_Host.GetEngine().GetSession().GetUserId());
    // Anything but the agreement (a file half written when the program died,
    // one that cannot be read) asks again: it must never lock the user out of
    // the order windows without a word.
    if (AdvancedOrderAgreement::Read(file) == AdvancedOrderAgreement::Found::Agreed)
        return true;
    if (!m_AgreementPrompt || !m_AgreementPrompt(*this))
        return false;
    // Accepted is accepted: a file that cannot be written only means the
    // question comes again in a later session.
    AdvancedOrderAgreement::Write(file);
    return true;
}

void MainForm::OnLogoutPin(wxCommandEvent&)
{
    TIKOProClass& engine = m_Host.GetEngine();
    engine.ClearPinValid();
    auto loggedOut = std::make_shared<std::atomic<bool>>(false);
    m_PinLogout.Prepare().SetSteps(
        {{"logoutPin", [&engine, loggedOut](const std::atomic<bool>& stop)
          {
              loggedOut->store(SessionRequests::LogoutPin(engine.GetServers(), engine.GetSession(), &stop));
          }}});
    m_PinLogout.Start(
        [this, loggedOut](int, const std::string&)
        {
            ModalPrompt::ShowMessage(loggedOut->load() ? _("Trading PIN Logout successful")
                                                       : _("Trading PIN Logout Failed!!"),
                                     _("Logout PIN"), wxOK | wxCENTRE, this);
        });
}
