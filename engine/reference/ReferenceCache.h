#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class DataRow;
class ReferenceData;

/// A text a stock's facts may lack.
struct OptionalText
{
    bool Present = false;
    std::string Value;
};

/// What the record handlers show of a listed stock: its stock-list row and
/// what its remark string means in the remark and notation tables.
struct StockFacts
{
    std::string Name;
    /// The remark string's first two characters; two blanks when it is
    /// shorter than three.
    std::string Status;
    /// The list's own index list, or else the one decoded from the remark
    /// string (25 characters on); empty when either is empty.
    std::string Index;
    short Lq45 = 0;
    short Syariah = 0;
    double TotalShares = 0;
    /// A remark string of 16 characters on names the colour, the sector, the
    /// sub-sector and the board; each text only when its definition has a
    /// description.
    bool Classified = false;
    int Colour = 0; ///< 0x00BBGGRR of the code, sector, sub-sector and name
    OptionalText Sector;
    OptionalText SubSector;
    OptionalText TradeBoard;
    /// What a plain quote shows as the watch list (the description of the
    /// remark at position 29) and what a deflated one shows (the twelve
    /// notation letters from position 18); a remark string of 30 characters on.
    OptionalText PlainWatchList;
    OptionalText DeflatedWatchList;
    /// The colour of the stock's sector number in the sector list; none when
    /// the sector is unknown.
    std::optional<int> SectorColour;
};

/// What the record handlers show of a listed broker.
struct BrokerFacts
{
    std::string Name;
    int Colour = 0; ///< the list's colour, white where the list says 0
};

/// The facts of every listed stock and broker as the lists stood at one
/// moment. Never changed once published, so it is read without a lock for
/// as long as the reader holds it.
class ReferenceSnapshot
{
public:
    ReferenceSnapshot() = default;
    // The code tables point at the facts its maps hold.
    ReferenceSnapshot(const ReferenceSnapshot&) = delete;
    ReferenceSnapshot& operator=(const ReferenceSnapshot&) = delete;

    /// The stock's facts, or nullptr when the stock list does not hold it.
    const StockFacts* FindStock(std::string_view code) const;
    /// The broker's facts, or nullptr for an empty code or a broker the list does not hold.
    const BrokerFacts* FindBroker(std::string_view code) const;

    /// A listed broker's colour; none for a broker the list does not hold.
    std::optional<int> BrokerColour(std::string_view code) const;
    /// A listed stock's SYARIAH flag; none when the stock is not listed.
    std::optional<short> Syariah(std::string_view code) const;
    /// The colour of a listed stock's sector; none when the stock is not
    /// listed or its sector is unknown.
    std::optional<int> SectorColour(std::string_view code) const;
    /// Distinct for each snapshot one cache builds, and rising: a reader that
    /// keeps what it wrote from a snapshot's facts knows by it, without
    /// comparing the facts, whether they may have changed since.
    std::uint64_t GetSerial() const { return m_Serial; }

private:
    friend class ReferenceCache;

    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    /// Each code's facts, shared with the snapshots before and after this
    /// one that did not change them: an update copies pointers, not facts.
    template <typename Facts>
    using ByCode = std::unordered_map<std::string, std::shared_ptr<Facts>, TextHash, std::equal_to<>>;

    /// What a running trade or a summary reads of a stock or a broker, kept
    /// beside its code in the code table: a busy feed reads these for
    /// thousands of records a second, and the facts themselves lie elsewhere
    /// in memory.
    struct StockBrief
    {
        short Syariah = 0;
        std::optional<int> SectorColour;
    };
    struct BrokerBrief
    {
        int Colour = 0;
    };
    static StockBrief BriefOf(const StockFacts& stock) { return {stock.Syariah, stock.SectorColour}; }
    static BrokerBrief BriefOf(const BrokerFacts& broker) { return {broker.Colour}; }

    /// Finds the facts of a code of up to seven bytes (every stock and
    /// broker code) by its bytes and length taken as one number, in an open
    /// table of a power-of-two size: a record's lookups cost a multiply and a
    /// compare or two, not a string hash, a division and a string compare.
    /// Longer codes are left to the map. Built once the map is complete.
    template <typename Facts, typename Brief>
    class ShortCodes
    {
    public:
        static constexpr std::size_t MaxLength = 7;

        struct Slot
        {
            std::uint64_t Key = 0;
            const Facts* Value = nullptr;
            Brief Summary;
        };

        void Build(const ByCode<Facts>& facts)
        {
            std::size_t size = 16;
            while (size < facts.size() * 2)
                size *= 2;
            m_Slots.assign(size, Slot{});
            m_Shift = 64;
            for (std::size_t s = size; s > 1; s /= 2)
                --m_Shift;
            for (const auto& [code, value] : facts)
                if (code.size() <= MaxLength)
                    for (std::size_t i = Position(Key(code));; i = (i + 1) & (m_Slots.size() - 1))
                        if (m_Slots[i].Value == nullptr)
                        {
                            m_Slots[i] = Slot{Key(code), value.get(), BriefOf(*value)};
                            break;
                        }
        }

        /// The slot of a code of up to MaxLength bytes; nullptr when none.
        const Slot* Find(std::string_view code) const
        {
            if (m_Slots.empty())
                return nullptr;
            const std::uint64_t key = Key(code);
            for (std::size_t i = Position(key);; i = (i + 1) & (m_Slots.size() - 1))
            {
                const Slot& slot = m_Slots[i];
                if (slot.Value == nullptr)
                    return nullptr;
                if (slot.Key == key)
                    return &slot;
            }
        }

    private:
        static std::uint64_t Key(std::string_view code)
        {
            // Byte by byte: a memcpy of a length known only at run time is a
            // library call, dearer than the lookup itself for a 4-byte code.
            // The bytes land where a little-endian memcpy would put them.
            std::uint64_t key = 0;
            for (std::size_t i = 0; i < code.size(); ++i)
                key |= static_cast<std::uint64_t>(static_cast<unsigned char>(code[i])) << (8 * i);
            return key | static_cast<std::uint64_t>(code.size()) << 56;
        }
        std::size_t Position(std::uint64_t key) const
        {
            return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> m_Shift);
        }

        std::vector<Slot> m_Slots;
        int m_Shift = 64;
    };
    /// What `read` takes of the brief of a code (an optional), or none when
    /// the code is not listed: from its slot when the code is short, else
    /// from its facts. The brief is read where it lies, not copied out.
    template <typename Facts, typename Brief, typename Read>
    static auto ReadBrief(const ByCode<Facts>& facts, const ShortCodes<Facts, Brief>& shortCodes,
                          std::string_view code, Read read)
    {
        using Result = decltype(read(std::declval<const Brief&>()));
        if (code.size() <= ShortCodes<Facts, Brief>::MaxLength)
        {
            const auto* slot = shortCodes.Find(code);
            return slot ? read(slot->Summary) : Result();
        }
        const auto it = facts.find(code);
        return it == facts.end() ? Result() : read(BriefOf(*it->second));
    }
    template <typename Facts, typename Brief>
    static const Facts* FindIn(const ByCode<Facts>& facts, const ShortCodes<Facts, Brief>& shortCodes,
                               std::string_view code)
    {
        if (code.size() <= ShortCodes<Facts, Brief>::MaxLength)
        {
            const auto* slot = shortCodes.Find(code);
            return slot ? slot->Value : nullptr;
        }
        const auto it = facts.find(code);
        return it == facts.end() ? nullptr : it->second.get();
    }

    /// The generations of the lists this was built from (ReferenceCache::Generations).
    struct Generations
    {
        std::uint64_t Stocks = 0;
        std::uint64_t Remarks = 0;
        std::uint64_t Notations = 0;
        std::uint64_t NotationColours = 0;
        std::uint64_t Brokers = 0;
        std::uint64_t Sectors = 0;
        bool operator==(const Generations&) const = default;
    };

    ByCode<StockFacts> m_Stocks;
    ByCode<BrokerFacts> m_Brokers;
    ShortCodes<StockFacts, StockBrief> m_ShortStocks;
    ShortCodes<BrokerFacts, BrokerBrief> m_ShortBrokers;
    Generations m_Built;
    std::uint64_t m_Serial = 0;
};

// The briefs are read in line: a running trade asks three times per record,
// and an optional returned from a call went through the stack, written a
// field at a time and read back whole, which stalled the caller for longer
// than the lookup took.

inline std::optional<int> ReferenceSnapshot::BrokerColour(std::string_view code) const
{
    if (code.empty())
        return std::nullopt;
    return ReadBrief(m_Brokers, m_ShortBrokers, code,
                     [](const BrokerBrief& broker) { return std::optional<int>(broker.Colour); });
}

inline std::optional<short> ReferenceSnapshot::Syariah(std::string_view code) const
{
    return ReadBrief(m_Stocks, m_ShortStocks, code,
                     [](const StockBrief& stock) { return std::optional<short>(stock.Syariah); });
}

inline std::optional<int> ReferenceSnapshot::SectorColour(std::string_view code) const
{
    return ReadBrief(m_Stocks, m_ShortStocks, code,
                     [](const StockBrief& stock) { return stock.SectorColour; });
}

/// The per-stock and per-broker facts the stream's record handlers read for
/// every record, decoded from the stock list, the remark, notation and
/// notation-colour tables, the broker list and the sectors once per change
/// of any of them, instead of once per record under a lock per table.
///
/// Any thread, but never while holding a table's lock: a rebuild takes the
/// lists' locks one at a time under the cache's own. The lists' writers
/// (loaders, stream handlers) never take the cache's lock. A change is
/// noticed by the lists' generations, so a writer must commit (or raise the
/// version) as the tables ask of every writer.
///
/// A writer that changes a stock-list entry or a remark, notation or
/// notation-colour definition may say which (NoteStockChange,
/// NoteDefinitionChange): when only those lists moved since the last facts,
/// and only by writes noted so, the next Current reads and decodes the
/// stocks they touch alone and keeps every other stock's facts, instead of
/// rebuilding all of them. A list answered entry by entry among live quotes
/// then costs each quote one entry's update, not one rebuild of the whole list.
class ReferenceCache
{
public:
    explicit ReferenceCache(ReferenceData& reference);

    /// The facts as the lists stand now, rebuilt first when one of them has
    /// changed since the last build. Hold the result for the whole record.
    std::shared_ptr<const ReferenceSnapshot> Current();
    /// Whether no list has changed since `snapshot` was built: a reader that
    /// keeps a snapshot between records asks this, without the lock, instead
    /// of Current for every record.
    bool IsCurrent(const ReferenceSnapshot& snapshot) const { return snapshot.m_Built == ReadGenerations(); }

    /// The lists a noted write may change: the stock list and the three definition tables.
    enum class ChangedList
    {
        Stocks,
        Remarks,
        Notations,
        NotationColours,
    };
    /// Notes that one hold of the stock list's lock wrote the row of `code`
    /// (and nothing else), moving the list's generation from `before` to
    /// `after` (both read under that hold). Call it after releasing the
    /// list's lock; it takes a lock of its own, never the cache's.
    void NoteStockChange(std::string_view code, std::uint64_t before, std::uint64_t after);
    /// As NoteStockChange, for the definition of `value` at `position` of a
    /// remark string in the remark, notation or notation-colour table.
    void NoteDefinitionChange(ChangedList list, int position, std::string_view value, std::uint64_t before,
                              std::uint64_t after);

    /// How many times the facts were rebuilt whole (tests prove a hit with it).
    std::uint64_t GetBuildCount() const;
    /// How many times the facts of some stocks alone were brought up to date.
    std::uint64_t GetUpdateCount() const;

private:
    struct Listed;
    /// A noted write: a stock's code, or a definition's position and value.
    struct ListChange
    {
        ChangedList List = ChangedList::Stocks;
        int Position = 0;
        std::string Text;
        std::uint64_t Before = 0;
        std::uint64_t After = 0;
    };
    /// Beyond this many notes waiting, further ones are dropped and the next
    /// Current rebuilds whole.
    static constexpr std::size_t MaxPendingChanges = 4096;

    ReferenceSnapshot::Generations ReadGenerations() const;
    std::shared_ptr<const ReferenceSnapshot> Build(const ReferenceSnapshot::Generations& generations);
    /// `previous` with the facts of `codes` read again from the stock list.
    std::shared_ptr<const ReferenceSnapshot> Update(const ReferenceSnapshot& previous,
                                                    const std::vector<std::string>& codes,
                                                    const ReferenceSnapshot::Generations& generations);
    void Note(ListChange change);
    static std::uint64_t GenerationOf(const ReferenceSnapshot::Generations& generations, ChangedList list);
    /// Whether the notes of `list` among `changes` account for every move of
    /// its generation from `from` to `to`.
    static bool CoveredBy(const std::vector<ListChange>& changes, ChangedList list, std::uint64_t from,
                          std::uint64_t to);
    /// The codes of the stocks the changes after `built` touch.
    std::vector<std::string> TouchedCodes(const std::vector<ListChange>& changes,
                                          const ReferenceSnapshot::Generations& built);
    /// A list row's facts as far as the row alone tells them. The list's lock held.
    static std::pair<Listed, StockFacts> ReadListed(const DataRow& row);
    /// Completes the facts of `listed` from the remark, notation-colour and
    /// notation tables and the sectors, each under its own lock; the decoded
    /// index lists to write back into the stock list.
    std::vector<std::pair<std::string, std::string>>
    Decode(std::vector<std::pair<Listed, StockFacts*>>& listed);
    /// Indexes the codes of `built` and writes `toStore` back; `built` as published.
    std::shared_ptr<const ReferenceSnapshot>
    Publish(std::shared_ptr<ReferenceSnapshot> built,
            const std::vector<std::pair<std::string, std::string>>& toStore);
    /// Writes decoded index lists into the stock-list rows whose own is still
    /// empty; the stock list's generation afterwards, when nothing else
    /// changed it meanwhile.
    std::optional<std::uint64_t>
    StoreIndexLists(const std::vector<std::pair<std::string, std::string>>& indexLists, std::uint64_t seen);

    ReferenceData& m_Reference;
    mutable std::mutex m_Lock;
    std::shared_ptr<const ReferenceSnapshot> m_Current;
    std::uint64_t m_Builds = 0;
    std::uint64_t m_Updates = 0;
    // The writers' notes, behind a lock of their own: a writer never waits for a rebuild.
    std::mutex m_PendingLock;
    std::vector<ListChange> m_Pending;
};
