// The engine's start-up reference data: sectors, stock, one-day, broker and
// ETF lists, and the stream-server choice.
#include <array>

#include <wx/translation.h>

#include "ReferenceListParser.h"
#include "TIKOProClass.h"

namespace
{
struct BuiltInSector
{
    const char* Name;
    int Colour; ///< 0x00BBGGRR
};

constexpr std::array<BuiltInSector, 10> BuiltInSectors = {{
    {"ALL SECTORS", 0xFFFFFF},
    {"AGRI", 0xFBFEFA},
    {"MINING", 0xB7B7B7},
    {"BASIC-IND, MANUFACTUR", 0xFCB7B7},
    {"MISC-IND", 0xFCB7FA},
    {"CONSUMER", 0xFDFA9B},
    {"PROPERTY", 0xC8C8C7},
    {"INFRASTRUC", 0x8DFB82},
    {"FINANCE", 0xA3AEFC},
    {"TRADE", 0xFF9933},
}};

std::string Translated(const char* text)
{
    return wxGetTranslation(text).utf8_string();
}
} // namespace

void TIKOProClass::InitSectorList()
{
    const std::string allSubSectors = Translated("ALL SUBSECTORS");
    std::lock_guard<std::mutex> lock(m_Reference.m_SectorLock);
    for (int n = 0; n < static_cast<int>(BuiltInSectors.size()); ++n)
    {
        const std::string name = Translated(BuiltInSectors[static_cast<std::size_t>(n)].Name);
        m_Reference.m_Sectors[n] = {name, BuiltInSectors[static_cast<std::size_t>(n)].Colour};
        m_Reference.m_SubSectors[10 * n] = {name, allSubSectors};
    }
}
