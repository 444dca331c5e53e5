// The index memberships a stock's remark string marks, named by the
// notation definitions.
#include "engine/reference/RemarkIndices.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "stream/RemarkKey.h"

namespace
{
/// A description or value read as a decimal integer the way the remark
/// tables store masks: leading blanks and one sign, digits up to the first
/// other character, 0 without digits; a value beyond int is held at its end.
int LeadingInteger(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : static_cast<int>(value));
}

/// The remark table's key of a position of a remark string and the character there.
std::string RemarkKeyAt(const std::string& remarks, std::size_t position)
{
    return RemarkKey(static_cast<int>(position), std::string_view(remarks).substr(position, 1));
}
} // namespace

std::string DecodeRemarkIndices(const ReferenceData& reference, const std::string& remarks)
{
    constexpr std::size_t First = 5;
    constexpr std::size_t Last = 13;
    // Every position's mask first, under one hold of the remark table's lock:
    // the stream decodes the remarks of every quote of a stock outside the
    // indices, whose masks are all 0, and then needs nothing more.
    std::array<int, Last - First + 1> masks{};
    bool anyMask = false;
    {
        const DataTable& table = reference.GetRemarkTable();
        DataTable::ScopedLock lock(table);
        std::string description;
        for (std::size_t p = First; p <= Last && p < remarks.size(); ++p)
        {
            const DataRow* row = table.FindRow(RemarkKeyAt(remarks, p));
            if (row == nullptr)
                continue;
            row->GetString(RemarkColumn::Description, description);
            masks[p - First] = LeadingInteger(description);
            anyMask = anyMask || masks[p - First] != 0;
        }
    }
    if (!anyMask)
        return {};

    // The remark table's lock is released by now.
    const DataTable& notations = reference.GetNotationTable();
    std::string result;
    std::string id;
    std::string value;
    for (std::size_t p = First; p <= Last; ++p)
    {
        const int mask = masks[p - First];
        // No notation matches an empty mask.
        if (mask == 0)
            continue;
        // A notation row belongs to the position when its key holds the
        // position's prefix anywhere.
        const std::string positionKey = RemarkPositionPrefix(static_cast<int>(p));
        DataTable::ScopedLock lock(notations);
        for (int i = 0; i < notations.GetRowCount(); ++i)
        {
            const DataRow* row = notations.GetRow(i);
            row->GetString(NotationColumn::Id, id);
            row->GetString(NotationColumn::Value, value);
            if (id.find(positionKey) == std::string::npos || (mask & LeadingInteger(value)) == 0)
                continue;
            std::string name;
            row->GetString(NotationColumn::Description, name);
            result += name;
            result += '#';
        }
    }
    return result;
}
