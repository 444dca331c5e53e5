#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "panels/account/core/FundHistory.h"

/// Which fund-activity lists the portfolio panel still has to send, and
/// whether a reply still belongs to what the year pickers show. A year picked
/// while the lists of another year are out supersedes them: the owner cancels
/// the running requests, drops their replies (Accept is false) and sends the
/// new year's lists as each request becomes idle (Due). GUI thread.
class FundActivityRound
{
public:
    /// A year picked, or a run's lists due for `account`: true (and the three
    /// lists wanted for them) when the year differs from the last one sent,
    /// or the account is not empty and differs from the last one.
    bool Pick(const std::string& account, const std::string& year);

    /// The body to send now for `kind`, when that list is wanted and its
    /// request is idle; the list then counts as sent.
    std::optional<std::string> Due(FundKind kind, bool requestIdle);

    /// A reply of `kind` arrived: true when no pick came after it was sent.
    bool Accept(FundKind kind) const;

    /// True while a list is wanted whose request has not been sent yet.
    bool Waiting(FundKind kind) const { return m_Wanted[Index(kind)]; }

    const std::string& Year() const { return m_Year; }
    const std::string& Account() const { return m_Account; }

private:
    static std::size_t Index(FundKind kind) { return static_cast<std::size_t>(kind); }

    std::string m_Year;
    std::string m_Account;
    /// Counts the picks; each sent list remembers the pick it was sent for.
    std::uint64_t m_Pick = 0;
    std::array<bool, kFundKinds.size()> m_Wanted{};
    std::array<std::uint64_t, kFundKinds.size()> m_SentFor{};
};
