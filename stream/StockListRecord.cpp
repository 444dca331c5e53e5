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

void Put(std::uint8_t* p, const Field& field, std::size_t recordSize, const std::string& text)
{
    if (field.Offset == 0)
        return;
    const std::size_t width = field.Width == ToTheEnd ? recordSize - field.Offset : field.Width;
    WireFormat::PutText(p + field.Offset, width, text);
}

std::string Get(const std::uint8_t* p, const Field& field, std::size_t recordSize)
{
    if (field.Offset == 0)
        return {};
    const std::size_t width = field.Width == ToTheEnd ? recordSize - field.Offset : field.Width;
    return WireFormat::GetText(p + field.Offset, width);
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
    std::uint8_t* p = bytes.data();
    WireFormat::PutText(p, CodeWidth, Code);
    Put(p, layout->Board, size, Board);
    Put(p, layout->Name, size, Name);
    Put(p, layout->StockType, size, StockType);
    Put(p, layout->Remarks, size, Remarks);
    Put(p, layout->Remarks2, size, Remarks2);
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
    const std::uint8_t* p = data.data();
    StockListRecord r;
    r.Code = WireFormat::GetText(p, CodeWidth);
    r.Board = Get(p, layout->Board, size);
    r.Name = Get(p, layout->Name, size);
    r.StockType = Get(p, layout->StockType, size);
    r.Remarks = Get(p, layout->Remarks, size);
    r.Remarks2 = Get(p, layout->Remarks2, size);
    return r;
}
