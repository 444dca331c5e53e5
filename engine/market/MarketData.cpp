#include "engine/market/MarketData.h"

#include "engine/TableSchemas.h"

MarketData::MarketData()
{
    TableSchemas::Declare(*this);
}
