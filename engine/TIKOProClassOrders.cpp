// The engine's order-list and conditional-order operations, forwarded to
// their concern in engine/accountdata/.
#include "engine/TIKOProClass.h"

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/ConditionalOrders.h"
#include "engine/accountdata/OrderListData.h"

int TIKOProClass::ProcessOrderList(const std::string& account, const std::string& reply)
{
    return OrderListData::ProcessOrderList(*m_AccountData, account, reply);
}

int TIKOProClass::ViewOrderConditional(const std::string& account)
{
    return ConditionalOrders::ViewOrderConditional(*m_Servers, *m_Session, *m_AccountData, account);
}

int TIKOProClass::OrderConditional(const std::string& account, const std::string& stockCode,
                                   const std::string& boardCode, const std::string& volume,
                                   const std::string& price, const std::string& bs,
                                   const std::string& condition, const std::string& priceCondition,
                                   const std::string& volCondition, const std::string& timeCondition,
                                   const std::string& status, const std::string& active,
                                   const std::string& expDate)
{
    return ConditionalOrders::OrderConditional(*m_Servers, *m_Session,
                                               {account, stockCode, boardCode, volume, price, bs, condition,
                                                priceCondition, volCondition, timeCondition, status, active,
                                                expDate});
}

int TIKOProClass::SetActiveConditional(const std::string& account, const std::string& id,
                                       const std::string& active)
{
    return ConditionalOrders::SetActiveConditional(*m_Servers, *m_Session, account, id, active);
}

int TIKOProClass::DeleteConditional(const std::string& account, const std::string& id)
{
    return ConditionalOrders::DeleteConditional(*m_Servers, *m_Session, account, id);
}

int TIKOProClass::ProcessCondorderList(const std::string& reply)
{
    return ConditionalOrders::ProcessCondorderList(m_AccountData->GetConditionalOrderTable(), reply);
}

std::string TIKOProClass::BuildConditionText(const std::string& condition,
                                             const std::string& priceConditionText,
                                             const std::string& volConditionText,
                                             const std::string& timeCondition, const std::string& priceText,
                                             const std::string& side) const
{
    return ConditionalOrders::BuildConditionText(condition, priceConditionText, volConditionText,
                                                 timeCondition, priceText, side);
}
