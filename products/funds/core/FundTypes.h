#pragma once

#include <string>

/// The names the fund service's integer fund types are shown by.
namespace FundTypes
{
/// 0 "Campuran", 1 "Saham", 2 "Pendapatan Tetap", 3 "Pasar Uang",
/// 4 "Terproteksi", 5 "Penyertaan Terbatas", 6 "Dana Investasi Real Estate",
/// 7 "Reksadana Global"; any other value "Lain-lain".
std::string Name(int type);
} // namespace FundTypes
