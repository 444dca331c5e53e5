/*
 * Keeps the last picked year and account and, for each kind of list, whether it is still to be
 * sent and which pick it was sent for. Pick raises a counter, Due stamps the list it releases with
 * that counter, and Accept compares the two, so a reply to an earlier pick is turned down.
 */
#include "panels/account/core/FundActivityRound.h"

bool FundActivityRound::Pick(const std::string& account, const std::string& year)
{
    if (year == m_Year && (account.empty() || account == m_Account))
        return false;
    m_Year = year;
    m_Account = account;
    ++m_Pick;
    m_Wanted.fill(true);
    return true;
}

std::optional<std::string> FundActivityRound::Due(FundKind kind, bool requestIdle)
{
    if (!requestIdle || !m_Wanted[Index(kind)])
        return std::nullopt;
    // Cleared as the body is handed out, so asking again for the same pick gives nothing.
    m_Wanted[Index(kind)] = false;
    m_SentFor[Index(kind)] = m_Pick;
    return FundHistoryBody(m_Account, m_Year, kind);
}

bool FundActivityRound::Accept(FundKind kind) const
{
    return m_SentFor[Index(kind)] == m_Pick && !m_Wanted[Index(kind)];
}
