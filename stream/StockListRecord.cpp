#include "stream/StockListRecord.h"

#include <algorithm>

#include "stream/WireFormat.h"

namespace
{
/// Offset and width of each field in one layout. Offset 0 (where only the
/// code lies) marks a field the layout lacks; the last field of type 35 has
/// no width of its own: it ends with the record.
struct Field
{
    std::size_t Offset = 0;
    std::size_t Width = 0;
};

struct Layout
{
    Field Board;
    Field Name;
    Field StockType;
    Field Remarks;
    Field Remarks2;
};

constexpr std::size_t ToTheEnd = 0;
constexpr std::size_t CodeWidth = 16;

constexpr Layout FirstLayout{{}, {16, 84}, {}, {100, 8}, {108, 84}};
constexpr Layout SecondLayout{{}, {16, 68}, {84, 16}, {100, 12}, {112, 80}};
constexpr Layout DeflatedLayout{{16, 4}, {20, 68}, {88, 16}, {104, 12}, {116, ToTheEnd}};

const Layout* LayoutOf(std::uint8_t type)
{
    switch (type)
    {
    case StockListRecord::Type:
        return &FirstLayout;
    case StockListRecord::SecondType:
        return &SecondLayout;
    case StockListRecord::DeflatedType:
        return &DeflatedLayout;
    default:
        return nullptr;
    }
}

/// The fields of one layout over a record `size` bytes long, each once: the
/// code, then the fields the layout has. ToBytes walks it with
/// WireFormat::Writer, FromBytes with WireFormat::Reader.
template <class Self, class Visit>
void Fields(Self& self, const Layout& layout, std::size_t size, Visit&& v)
{
    const auto text = [&](const Field& field, auto& value)
    {
        if (field.Offset != 0)
            v.Text(field.Offset, field.Width == ToTheEnd ? size - field.Offset : field.Width, value);
    };
    v.Text(0, CodeWidth, self.Code);
    text(layout.Board, self.Board);
    text(layout.Name, self.Name);
    text(layout.StockType, self.StockType);
    text(layout.Remarks, self.Remarks);
    text(layout.Remarks2, self.Remarks2);
}
} // namespace

std::vector<std::uint8_t> StockListRecord::ToBytes(std::uint8_t type) const
{
    const Layout* layout = LayoutOf(type);
    if (!layout)
        return {};
    const std::size_t size =
        layout->Remarks2.Width == ToTheEnd ? std::max(Size, layout->Remarks2.Offset + Remarks2.size()) : Size;
    std::vector<std::uint8_t> bytes(size);
    Fields(*this, *layout, size, WireFormat::Writer(bytes.data()));
    return bytes;
}

std::optional<StockListRecord> StockListRecord::FromBytes(std::uint8_t type,
                                                          std::span<const std::uint8_t> data)
{
    const Layout* layout = LayoutOf(type);
    const std::size_t least = layout && layout->Remarks2.Width == ToTheEnd ? layout->Remarks2.Offset : Size;
    if (!layout || data.size() < least)
        return std::nullopt;
    // A plain form is read as its fixed size; the deflated one as far as it goes.
    const std::size_t size = layout->Remarks2.Width == ToTheEnd ? data.size() : Size;
    std::optional<StockListRecord> result(std::in_place);
    Fields(*result, *layout, size, WireFormat::Reader(data.data()));
    return result;
}
