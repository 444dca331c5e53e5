#pragma once

#include <locale>

#include "panels/market/LadderGridTableDT.h"
#include "panels/market/core/AdvertisementLadder.h"

/// The negotiated advertisements' grid table over its AdvertisementLadder;
/// the key is "OBNG." + code, or empty. The broker and price cells take
/// their own colour (white without one). GUI thread only.
class AdvertisementGridTableDT : public LadderGridTableDT
{
public:
    explicit AdvertisementGridTableDT(const std::locale& numbers);

    AdvertisementLadder& GetLadder() { return m_Ladder; }
    const AdvertisementLadder& GetLadder() const { return m_Ladder; }

private:
    AdvertisementLadder& m_Ladder;
};
