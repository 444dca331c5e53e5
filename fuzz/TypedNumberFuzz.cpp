// Arbitrary text through the reading of a typed number, as a customer's
// keys or a paste meet it, in the Indonesian, the English and the classic
// number format, for whole numbers, decimals with a prefix and digits only,
// plus what must hold of every reading: a clean value is finite, within the
// field's limits and has no more decimals than the field takes, and a
// refused text is always said.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <string>
#include <string_view>

#include "ui/core/TypedNumber.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Marks : std::numpunct<char>
{
    Marks(char decimal, char group) : m_Decimal(decimal), m_Group(group) {}
    char do_decimal_point() const override { return m_Decimal; }
    char do_thousands_sep() const override { return m_Group; }
    std::string do_grouping() const override { return "\3"; }
    char m_Decimal;
    char m_Group;
};

void CheckReading(std::string_view text, const std::locale& numbers, const NumberFieldKind& kind)
{
    const TypedNumber reading = ReadTypedNumber(text, numbers, kind);
    const std::string said = NumberRefusal("Price", text, reading, numbers, kind);
    Check(reading.Refused() == !said.empty());
    if (!reading.Clean())
        return;
    Check(std::isfinite(reading.value));
    Check(reading.value >= kind.minimum && reading.value <= kind.maximum);
    const double scaled = reading.value * std::pow(10.0, kind.decimals);
    Check(std::fabs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, std::fabs(scaled)));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::locale indonesian(std::locale::classic(), new Marks(',', '.'));
    static const std::locale english(std::locale::classic(), new Marks('.', ','));
    static const NumberFieldKind kinds[] = {
        NumberFieldKind::Whole(2147483647.0),
        []
        {
            NumberFieldKind amount = NumberFieldKind::Fraction(4, 1e12, 0.0001);
            amount.prefix = "Rp. ";
            return amount;
        }(),
        []
        {
            NumberFieldKind year = NumberFieldKind::Whole(9999, 1900);
            year.grouped = false;
            return year;
        }(),
    };
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::locale* numbers : {&indonesian, &english, &std::locale::classic()})
        for (const NumberFieldKind& kind : kinds)
            CheckReading(text, *numbers, kind);
    return 0;
}
