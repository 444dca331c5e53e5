// The fund panel's orders and the questionnaire: what a reply of
// subscribeV2, redeemV2, riskProfile and createIFUA shows and starts, and
// the starters of the three requests the customer's confirmation sends.
#include <ctime>
#include <utility>

#include <wx/msgdlg.h>

#include "products/core/ProductReply.h"
#include "products/funds/QuestionaireWizard.h"
#include "products/funds/ReTIKO.h"
#include "products/funds/core/FundOrderBodies.h"
#include "products/funds/core/FundOrderReplies.h"
#include "products/funds/core/FundRiskQuestions.h"
#include "ui/ModalPrompt.h"

namespace
{
/// The reply's message, if any, centred and without a parent; a failed
/// transfer or status with the error icon.
void ShowReTIKOReply(const ProductReply& reply)
{
    if (reply.message.empty())
        return;
    const long icon = reply.outcome == ProductReply::Outcome::Failed ? wxICON_ERROR : 0;
    ModalPrompt::ShowMessage(wxString::FromUTF8(reply.message), wxString::FromUTF8(reply.caption),
                             wxOK | wxCENTRE | icon, nullptr);
}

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

/// An order's reply shown; the order list asked for again, once the box is
/// closed, when the order is in or may be.
void ReTIKOOrderResult(ReTIKO& panel, FundOrderReplies::Order order, int status, const std::string& body)
{
    const FundOrderReplies::OrderResult result = FundOrderReplies::ReadOrder(order, status, body);
    ShowReTIKOReply(result.reply);
    if (result.reloadOrders)
        panel.RequestOrderList(panel.GetTradingAccount());
}
} // namespace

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
    ReTIKOOrderResult(*this, FundOrderReplies::Order::Subscribe, status, body);
}

void ReTIKO::ProcessRedeem(int status, const std::string& body)
{
    ReTIKOOrderResult(*this, FundOrderReplies::Order::Redeem, status, body);
}

void ReTIKO::ProcessCreateIfua(int status, const std::string& body)
{
    // It only informs: the account is looked at again when it is next chosen.
    for (const ProductReply& reply : FundOrderReplies::ReadCreateIfua(status, body))
        ShowReTIKOReply(reply);
}

void ReTIKO::ProcessRiskProfile(int status, const std::string& body)
{
    const FundRiskQuestions::Reply read = FundRiskQuestions::Read(status, body);
    ShowReTIKOReply(read.reply);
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
