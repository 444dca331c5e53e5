#include "engine/market/MarketData.h"

#include "engine/TableSchemas.h"

MarketData::MarketData()
{
    TableSchemas::Declare(*this);
    // The stream writes the feeds while windows read them: the windows read
    // copies, so the stream never waits for a window. The price history
    // comes from a request and keeps none.
    for (TopicTable* feed : {&m_StockQuoteTable, &m_BrokerQuoteTable, &m_IndexTable, &m_WorldIndexTable,
                             &m_CurrencyTable, &m_RunningTradeTable, &m_NewsTable})
        feed->Table.KeepReadersCopy();
}
