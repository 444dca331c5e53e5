// The fund panel's orders and the questionnaire: the buy and sell actions
// of the product and holdings grids, what a reply of subscribeV2,
// redeemV2, riskProfile and createIFUA shows and starts, and the starters
// of the three requests the customer's confirmation sends.
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include <wx/datetime.h>
#include <wx/grid.h>

#include "engine/accounts/Accounts.h"
#include "engine/session/Session.h"
#include "products/core/ProductReply.h"
#include "products/funds/QuestionaireWizard.h"
#include "products/funds/ReTIKO.h"
#include "products/funds/ReTIKOBuyDlg.h"
#include "products/funds/ReTIKOInfo.h"
#include "products/funds/ReTIKOSellDlg.h"
#include "products/funds/core/FundInfoTexts.h"
#include "products/funds/core/FundOrderBodies.h"
#include "products/funds/core/FundOrderReplies.h"
#include "products/funds/core/FundRiskQuestions.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "ui/core/Utf8.h"

/// What the fund actions read of one product row, copied out under the
/// table's lock so that a reload during a dialog changes nothing sent.
struct ReTIKOFundFields
{
    int id = 0;
    std::string name;
    std::string imName;
    std::string sInvestCode;
    std::string custodianName;
    std::string logofile;
    std::string typeText;
    std::string aum;
    double oneMonth = 0;
    double threeMonth = 0;
    double sixMonth = 0;
    double oneYear = 0;
    double threeYear = 0;
    double fiveYear = 0;
    double nav = 0;
    double minSub = 0;
    double minRed = 0;
    double feeBuy = 0;
    double feeSell = 0;
    wxDateTime dateBased;
};

namespace
{
/// Starts `request` with `body` unless one of its kind is out.
template <class Worker, class OnReply>
bool SendReTIKOOrder(PolledRequest<Worker>& request, const Servers& servers, const Session& session,
                     const std::string& body, OnReply onReply)
{
    if (request.IsBusy())
        return false;
    thread_wrapper::PrepareReTIKO(request.Prepare(), servers, session, body);
    request.Start(std::move(onReply));
    return true;
}

void ReadReTIKOFund(const DataRow& row, ReTIKOFundFields& fund)
{
    row.GetIntByKey("id", fund.id);
    row.GetStringByKey("name", fund.name);
    row.GetStringByKey("imName", fund.imName);
    row.GetStringByKey("sInvestCode", fund.sInvestCode);
    row.GetStringByKey("custodianName", fund.custodianName);
    row.GetStringByKey("logofile", fund.logofile);
    row.GetStringByKey("type_str", fund.typeText);
    row.GetStringByKey("aum", fund.aum);
    const std::pair<const char*, double*> numbers[] = {
        {"oneMonth", &fund.oneMonth}, {"threeMonth", &fund.threeMonth}, {"sixMonth", &fund.sixMonth},
        {"oneYear", &fund.oneYear},   {"threeYear", &fund.threeYear},   {"fiveYear", &fund.fiveYear},
        {"nav", &fund.nav},           {"minSub", &fund.minSub},         {"minRed", &fund.minRed},
        {"feeBuy", &fund.feeBuy},     {"feeSell", &fund.feeSell}};
    for (const auto& [key, value] : numbers)
        row.GetDoubleByKey(key, *value);
    row.GetDateTimeByKey("dateBased", fund.dateBased);
}

/// The product of id `fundId`, copied; nothing when the list no longer holds it.
std::optional<ReTIKOFundFields> FindReTIKOFund(DataTable& products, int fundId)
{
    const DataTable::ScopedLock lock(products);
    const DataRow* row = products.FindRowByInt(fundId);
    if (row == nullptr)
        return std::nullopt;
    ReTIKOFundFields fund;
    ReadReTIKOFund(*row, fund);
    return fund;
}

/// "cashT0" of the first source-of-funds account; 0 when there is none.
double ReTIKOFirstCash(DataTable& banks)
{
    const DataTable::ScopedLock lock(banks);
    double cash = 0;
    if (const DataRow* row = banks.GetRowCount() > 0 ? banks.GetRow(0) : nullptr)
        row->GetDoubleByKey("cashT0", cash);
    return cash;
}

} // namespace

void ReTIKO::OnGridCellLeftClick(wxGridEvent& event)
{
    // The grid's own click handling runs whatever is done here.
    event.Skip();
    CustomGrid* products = m_ReTIKOListGrid->GetGrid();
    CustomGrid* holdings = m_ReTIKOPortfolioGrid->GetGrid();
    const auto* grid = dynamic_cast<const CustomGrid*>(event.GetEventObject());
    if (grid == nullptr || (grid != products && grid != holdings) || event.GetCol() < 0)
        return;
    // By the label, so that a moved column keeps its action.
    const std::string label = Utf8(grid->GetColLabelValue(event.GetCol()));
    if (grid == products)
    {
        if (label != "Beli" && label != "Info")
            return;
        ReTIKOFundFields fund;
        if (!grid->ReadDataRow(event.GetRow(), *m_productTable,
                               [&fund](const DataRow& row) { ReadReTIKOFund(row, fund); }))
            return;
        if (label == "Info")
        {
            const FundInfoTexts texts = FundInfoTexts::Make(m_Numbers, fund.minSub, fund.minRed, fund.feeBuy,
                                                            fund.feeSell, fund.dateBased);
            ReTIKOInfo info(m_Numbers, "Fund Info");
            info.SetFundInfo(fund.imName, fund.name, fund.typeText, fund.oneMonth, fund.threeMonth,
                             fund.sixMonth, fund.oneYear, fund.threeYear, fund.fiveYear, fund.aum,
                             texts.minSubscription, texts.minRedemption, texts.buyFee, texts.sellFee,
                             fund.logofile, fund.custodianName, texts.inceptionDate);
            if (info.ShowPrompt() != wxID_OK)
                return;
        }
        BuyFund(fund, true);
        return;
    }
    if (label != "Beli" && label != "Jual")
        return;
    int fundId = 0;
    double free = 0;
    double sell = 0;
    double offer = 0;
    if (!grid->ReadDataRow(event.GetRow(), *m_portfolioTable,
                           [&](const DataRow& row)
                           {
                               row.GetIntByKey("fundId", fundId);
                               row.GetDoubleByKey("free", free);
                               row.GetDoubleByKey("sell", sell);
                               row.GetDoubleByKey("offer", offer);
                           }))
        return;
    // A fund no longer on offer (or while the list is fetched again) opens nothing.
    const std::optional<ReTIKOFundFields> fund = FindReTIKOFund(*m_productTable, fundId);
    if (!fund)
        return;
    if (label == "Beli")
        BuyFund(*fund, false);
    else
        SellFund(*fund, free, free - sell - offer);
}

void ReTIKO::BuyFund(const ReTIKOFundFields& fund, bool fromProducts)
{
    if (!IsPinStillValid())
        return;
    const std::string account = m_TradingAccount;
    ReTIKOBuyDlg dialog(this, m_bankSaldoTable, m_Numbers, wxID_ANY, "Pembelian");
    dialog.SetFundInfo(fund.imName, fund.name, fund.nav, fund.oneYear, fund.aum, fund.minSub, fund.minRed,
                       fund.feeBuy, fund.feeSell, ReTIKOFirstCash(m_bankSaldoTable), fund.logofile);
    // An account changed while the dialog was open never gets this one's order.
    if (dialog.ShowPrompt() != wxID_OK || account != m_TradingAccount)
        return;
    FundOrderBodies::Subscription order;
    order.tradingAccount = account;
    order.customerId = m_Session.GetUserId();
    if (fromProducts)
        order.fundId = fund.id;
    order.fundsInvestCode = fund.sInvestCode;
    order.sourceBankAccount = dialog.m_accountNo;
    order.clientIp = m_LocalIp ? m_LocalIp() : std::string();
    order.amount = dialog.m_amount;
    order.nav = fund.nav;
    order.clientTime = FundOrderBodies::ClientTime(std::time(nullptr));
    if (!SendSubscription(FundOrderBodies::SubscriptionBody(order)))
        ShowReply(FundOrderReplies::StillSending());
}

void ReTIKO::SellFund(const ReTIKOFundFields& fund, double freeUnits, double unitsAvailable)
{
    if (!IsPinStillValid())
        return;
    const std::string account = m_TradingAccount;
    ReTIKOSellDlg dialog(this, m_redeemAccountTable, m_Numbers, wxID_ANY, "Penjualan");
    dialog.SetFundInfo(fund.imName, fund.name, fund.nav, fund.aum, fund.minSub, fund.minRed, fund.feeBuy,
                       fund.feeSell, unitsAvailable, 0, fund.logofile);
    if (dialog.ShowPrompt() != wxID_OK || account != m_TradingAccount)
        return;
    FundOrderBodies::Redemption order;
    order.tradingAccount = account;
    order.customerId = m_Session.GetUserId();
    order.fundCode = fund.sInvestCode;
    order.destinationBankAccount = dialog.m_accountNo;
    order.clientIp = m_LocalIp ? m_LocalIp() : std::string();
    order.units = dialog.m_units;
    order.freeUnits = freeUnits;
    order.nav = fund.nav;
    order.clientTime = FundOrderBodies::ClientTime(std::time(nullptr));
    if (!SendRedemption(FundOrderBodies::RedemptionBody(order)))
        ShowReply(FundOrderReplies::StillSending());
}

bool ReTIKO::IsPinStillValid()
{
    // A "Logout PIN" since the account was taken leaves the lists shown, but
    // no order goes out for the account until its PIN is given again.
    if (m_Accounts.GetPinValid(m_TradingAccount) == 1)
        return true;
    SelectAccount(m_TradingAccount);
    return false;
}

bool ReTIKO::SendSubscription(const std::string& body)
{
    return SendReTIKOOrder(m_subscribeRequest, m_Servers, m_Session, body,
                           [this](int status, const std::string& reply) { ProcessSubscribe(status, reply); });
}

bool ReTIKO::SendRedemption(const std::string& body)
{
    return SendReTIKOOrder(m_redeemRequest, m_Servers, m_Session, body,
                           [this](int status, const std::string& reply) { ProcessRedeem(status, reply); });
}

bool ReTIKO::SendCreateIfua(const std::string& body)
{
    return SendReTIKOOrder(m_createIfuaRequest, m_Servers, m_Session, body,
                           [this](int status, const std::string& reply)
                           { ProcessCreateIfua(status, reply); });
}

void ReTIKO::ProcessSubscribe(int status, const std::string& body)
{
    ProcessOrder(FundOrderReplies::Order::Subscribe, status, body);
}

void ReTIKO::ProcessRedeem(int status, const std::string& body)
{
    ProcessOrder(FundOrderReplies::Order::Redeem, status, body);
}

void ReTIKO::ProcessOrder(FundOrderReplies::Order order, int status, const std::string& body)
{
    const FundOrderReplies::OrderResult result = FundOrderReplies::ReadOrder(order, status, body);
    ShowReply(result.reply);
    // Once the box is closed: the order is in, or may be. What it moved is
    // fetched again too, so that the holdings' units ("Unit Dimiliki", what
    // a sale's "100%" offers) and the balance a purchase may spend are the
    // broker's after it, never those from before.
    if (result.reloadOrders)
    {
        RequestOrderList(m_TradingAccount);
        RequestPortfolio(m_TradingAccount);
        RequestBankSaldo(m_TradingAccount);
    }
}

void ReTIKO::ProcessCreateIfua(int status, const std::string& body)
{
    // It only informs: the account is looked at again when it is next chosen.
    for (const ProductReply& reply : FundOrderReplies::ReadCreateIfua(status, body))
        ShowReply(reply);
}

void ReTIKO::ProcessRiskProfile(int status, const std::string& body)
{
    const FundRiskQuestions::Reply read = FundRiskQuestions::Read(status, body);
    ShowReply(read.reply);
    if (read.questions.empty())
        return;
    const std::string account = m_TradingAccount;
    QuestionaireWizard wizard(this);
    for (const FundRiskQuestions::Question& question : read.questions)
        wizard.AddQuestion(question);
    wizard.ChainPages();
    // Another account taken while the questions were open never gets these answers.
    if (!wizard.Run() || account != m_TradingAccount)
        return;
    SendCreateIfua(FundOrderBodies::CreateIfuaBody(account, FundOrderBodies::ClientTime(std::time(nullptr)),
                                                   wizard.GetAnswers()));
}
