/*
 * Gives the base table a new AdvertisementLadder and keeps a typed reference to it.
 */
#include "panels/market/AdvertisementGridTableDT.h"

#include <memory>

AdvertisementGridTableDT::AdvertisementGridTableDT(const std::locale& numbers)
    : LadderGridTableDT(numbers, std::make_unique<AdvertisementLadder>()),
      m_Ladder(static_cast<AdvertisementLadder&>(GetRowView()))
{
}
