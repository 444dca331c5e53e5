/*
 * Maps an integer fund type to its display name through a table indexed by the type.
 */
#include "products/funds/core/FundTypes.h"

#include <array>

std::string FundTypes::Name(int type)
{
    // The position is the type, so the order must not change. Removing a name without lowering the
    // 8 would leave a null pointer at the end.
    static constexpr std::array<const char*, 8> kNames = {"Campuran",
                                                          "Saham",
                                                          "Pendapatan Tetap",
                                                          "Pasar Uang",
                                                          "Terproteksi",
                                                          "Penyertaan Terbatas",
                                                          "Dana Investasi Real Estate",
                                                          "Reksadana Global"};
    // The range is tested before the cast, as -1 would become a huge index.
    return type >= 0 && type < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(type)]
                                                               : "Lain-lain";
}
