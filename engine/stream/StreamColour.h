#pragma once

/// Text colours the stream's records give table cells, as 0x00BBGGRR ints.
namespace StreamColour
{
/// No colour of its own: the cell shows its column's colour.
constexpr int Default = -1;
constexpr int Green = 0x00FF00;
constexpr int Red = 0x0000FF;
constexpr int Yellow = 0x00FFFF;
constexpr int White = 0xFFFFFF;
/// The investor-type cell of a domestic ('D') investor.
constexpr int DomesticInvestor = 0x8E4585;

/// Green above the reference, red below, yellow level with it.
constexpr int Direction(double value, double reference)
{
    return value > reference ? Green : value < reference ? Red : Yellow;
}
} // namespace StreamColour
