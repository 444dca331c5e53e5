#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <string>

/// The raw body of the last reply of one engine request each, read by the
/// window that made it after the request's worker has ended. Any thread.
class Replies
{
public:
    enum Kind : std::size_t
    {
        EtfOrder,
        TrailingOrder,
        GtcOrder,
        WatchListDelete,
        TaxReport,
        WdCancel,
        WdSubmit,
        RightsNew,
        RightsCancel,
        Pnl,
        PnlJournal,
        PnlPerStock,
        PnlJournalPerStock,
        KindCount
    };

    std::string Get(Kind kind) const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Texts[kind];
    }
    void Set(Kind kind, std::string text)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Texts[kind] = std::move(text);
    }

private:
    mutable std::mutex m_Lock;
    std::array<std::string, KindCount> m_Texts;
};
