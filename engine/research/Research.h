#pragma once

#include <atomic>
#include <locale>
#include <mutex>
#include <string>

#include "engine/research/CorporateActions.h"
#include "engine/research/ResearchFeed.h"
#include "tables/DataTable.h"

class Servers;

/// Research lists and corporate actions, and the texts of the last news and
/// research content. Any thread: the tables guard themselves, the texts sit
/// behind the concern's lock and come out as copies.
class Research
{
public:
    /// Declares the tables' columns.
    Research();

    DataTable& GetDailyTechnicalTable() { return m_DailyTechnicalTable; }
    DataTable& GetSargaNewsTable() { return m_SargaNewsTable; }
    DataTable& GetTradingIdeaTable() { return m_TradingIdeaTable; }
    DataTable& GetInDepthTable() { return m_InDepthTable; }
    DataTable& GetRupsTable() { return m_RupsTable; }
    DataTable& GetWarrantTable() { return m_WarrantTable; }
    DataTable& GetRightsIssueTable() { return m_RightsIssueTable; }
    DataTable& GetStockDividendTable() { return m_StockDividendTable; }
    DataTable& GetCashDividendTable() { return m_CashDividendTable; }
    DataTable& GetReverseSplitTable() { return m_ReverseSplitTable; }
    DataTable& GetStockSplitTable() { return m_StockSplitTable; }
    /// The research list of `kind`: one of the four tables above.
    DataTable& GetTable(ResearchKind kind);

    /// Merges the chart host's list of `kind` into its table (ResearchFeed::Load):
    /// 1, or -1 for a failed transfer, another status or a line that is not
    /// JSON. Blocks for the transfer: worker threads only; `stop` ends it.
    int Fetch(ResearchKind kind, const Servers& servers, const std::atomic<bool>* stop = nullptr);

    /// The corporate-action table of `kind`: one of the seven tables above.
    DataTable& GetTable(CorpActionKind kind);
    /// Adds the report host's actions of `kind` to its table
    /// (CorporateActions::Load): 1, or -1 for a failed transfer, another
    /// status or a reply not of the kind's shape. Blocks for the transfer:
    /// worker threads only, several at once; `stop` ends it.
    int Load(CorpActionKind kind, const Servers& servers, const std::locale& numbers,
             const std::atomic<bool>* stop = nullptr);

    /// Body of the last news-content reply; written by a panel's worker and read by its poll.
    std::string GetNewsContent() const;
    void SetNewsContent(std::string content);
    /// Preview text of the research page; no request fills it.
    std::string GetResearchContent() const;
    void SetResearchContent(std::string content);

private:
    DataTable m_DailyTechnicalTable;
    DataTable m_SargaNewsTable;
    DataTable m_TradingIdeaTable;
    DataTable m_InDepthTable;
    DataTable m_RupsTable;
    DataTable m_WarrantTable;
    DataTable m_RightsIssueTable;
    DataTable m_StockDividendTable;
    DataTable m_CashDividendTable;
    DataTable m_ReverseSplitTable;
    DataTable m_StockSplitTable;

    mutable std::mutex m_Lock;
    std::string m_NewsContent;
    std::string m_ResearchContent;
};
