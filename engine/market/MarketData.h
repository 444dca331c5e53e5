#pragma once

#include "tables/DataTable.h"
#include "tables/TopicTable.h"

/// The market-wide feeds the stream writes, each a TopicTable whose RefCount
/// counts the feed's subscribers (under the subscription lock), and the
/// daily price history of one stock. The tables guard themselves and are
/// never freed, so any thread may read them under their own locks.
class MarketData
{
public:
    /// Declares the tables' columns.
    MarketData();

    /// One row per stock and board, ID = code "." board.
    TopicTable& GetStockQuoteTable() { return m_StockQuoteTable; }
    TopicTable& GetBrokerQuoteTable() { return m_BrokerQuoteTable; }
    TopicTable& GetIndexTable() { return m_IndexTable; }
    TopicTable& GetWorldIndexTable() { return m_WorldIndexTable; }
    TopicTable& GetCurrencyTable() { return m_CurrencyTable; }
    /// A ring of 250 lines.
    TopicTable& GetRunningTradeTable() { return m_RunningTradeTable; }
    TopicTable& GetNewsTable() { return m_NewsTable; }
    DataTable& GetPriceHistoryTable() { return m_PriceHistoryTable; }

private:
    TopicTable m_StockQuoteTable;
    TopicTable m_BrokerQuoteTable;
    TopicTable m_IndexTable;
    TopicTable m_WorldIndexTable;
    TopicTable m_CurrencyTable;
    TopicTable m_RunningTradeTable;
    TopicTable m_NewsTable;
    DataTable m_PriceHistoryTable;
};
