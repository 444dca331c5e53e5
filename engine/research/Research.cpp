/*
 * Owns the research and corporate-action tables and routes a kind to its table and loader. Fetch
 * and Load look up the table and pass it on, leaving the locking of rows to the loaders, while the
 * two content texts share one mutex.
 */
#include "engine/research/Research.h"

#include "engine/TableSchemas.h"

Research::Research()
{
    // The table members are already built when the constructor's body runs, and their columns are
    // declared before a loader can write to them.
    TableSchemas::Declare(*this);
}

DataTable& Research::GetTable(ResearchKind kind)
{
    switch (kind)
    {
    case ResearchKind::DailyTechnical:
        return m_DailyTechnicalTable;
    case ResearchKind::SargaNews:
        return m_SargaNewsTable;
    case ResearchKind::TradingIdea:
        return m_TradingIdeaTable;
    case ResearchKind::InDepth:
        break;
    }
    // InDepth breaks out of the switch to this return, so a value outside the enum would get this
    // table too.
    return m_InDepthTable;
}

int Research::Fetch(ResearchKind kind, const Servers& servers, const std::atomic<bool>* stop)
{
    return ResearchFeed::Load(servers, kind, GetTable(kind), stop);
}

DataTable& Research::GetTable(CorpActionKind kind)
{
    switch (kind)
    {
    case CorpActionKind::Rups:
        return m_RupsTable;
    case CorpActionKind::Warrants:
        return m_WarrantTable;
    case CorpActionKind::Rights:
        return m_RightsIssueTable;
    case CorpActionKind::CashDividend:
        return m_CashDividendTable;
    case CorpActionKind::StockDividend:
        return m_StockDividendTable;
    case CorpActionKind::ReverseSplit:
        return m_ReverseSplitTable;
    case CorpActionKind::StockSplit:
        break;
    }
    return m_StockSplitTable;
}

int Research::Load(CorpActionKind kind, const Servers& servers, const std::locale& numbers,
                   const std::atomic<bool>* stop)
{
    return CorporateActions::Load(servers, kind, GetTable(kind), numbers, stop);
}

std::string Research::GetNewsContent() const
{
    // The returned copy is made before the lock is released, so a concurrent setter cannot change
    // it halfway.
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_NewsContent;
}

void Research::SetNewsContent(std::string content)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_NewsContent = std::move(content);
}

std::string Research::GetResearchContent() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_ResearchContent;
}

void Research::SetResearchContent(std::string content)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_ResearchContent = std::move(content);
}
