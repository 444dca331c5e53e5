// How every record type the stream server sends is checked, read from the
// topics' record forms: a plain form of fixed size (or of any size) and a
// deflated twin, whose CRC covers whatever it inflates from.
#include "stream/StreamRecordKind.h"

#include <array>

#include "stream/StreamTopic.h"

namespace
{
constexpr std::size_t KindCount()
{
    std::size_t count = 0;
    for (const StreamTopic& topic : StreamTopics())
        for (const StreamRecordForm& form : topic.Records)
            count += (form.PlainType != 0) + (form.DeflatedType != 0);
    return count;
}

constexpr std::array<StreamRecordKind, KindCount()> MakeKinds()
{
    std::array<StreamRecordKind, KindCount()> kinds{};
    std::size_t next = 0;
    for (const StreamTopic& topic : StreamTopics())
        for (const StreamRecordForm& form : topic.Records)
        {
            if (form.PlainType != 0)
                kinds[next++] = {form.PlainType, form.PlainSize, false};
            if (form.DeflatedType != 0)
                kinds[next++] = {form.DeflatedType, AnyStreamRecordSize, true};
        }
    return kinds;
}

constexpr std::array<StreamRecordKind, KindCount()> Kinds = MakeKinds();

/// Kinds by type, for a lookup per received frame without a search.
constexpr std::array<const StreamRecordKind*, 256> IndexByType()
{
    std::array<const StreamRecordKind*, 256> index{};
    for (const StreamRecordKind& kind : Kinds)
    {
        if (index[kind.Type])
            throw "a record type is listed twice";
        index[kind.Type] = &kind;
    }
    return index;
}

constexpr std::array<const StreamRecordKind*, 256> ByType = IndexByType();
} // namespace

const StreamRecordKind* FindStreamRecordKind(std::uint8_t type)
{
    return ByType[type];
}
