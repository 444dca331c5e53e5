// The facts the record handlers read per stock and broker: decoded from the
// lists once per change of any of them, never stale after one.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/reference/ReferenceCache.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/StreamColour.h"
#include "stream/RemarkKey.h"

namespace
{
namespace S = StockListColumn;

/// Board 'M' at 4, index marks 'A' at 5, sector '8' at 14, sub-sector '1' at 15; 32 characters.
std::string Remarks(char indexMark = 'A', char sector = '8')
{
    // Positions count from 0, and the characters not set here stay dashes.
    std::string remarks(32, '-');
    remarks[4] = 'M';
    remarks[5] = indexMark;
    remarks[14] = sector;
    // The sub-sector's definition is looked up by the sector character and this one together. With
    // the default sector the value is "81", so the same '1' means another sub-sector under sector
    // '7'.
    remarks[15] = '1';
    return remarks;
}

class ReferenceCacheTest : public ::testing::Test
{
protected:
    // The cache is not asked here, so the first Current() in a test is build number 1, which the
    // counts below rely on.
    void SetUp() override
    {
        DefineRemark(14, "8", "FINANCE");
        DefineRemark(15, "81", "BANK");
        DefineRemark(4, "M", "Main Board");
        // The description of an index mark is a bit mask. 3 is 1 + 2 and selects the notations
        // valued "1" and "2", which gives "LQ45#IDX30#". 4 selects the notation valued "4" alone.
        DefineRemark(5, "A", "3"); // the first two indices
        DefineRemark(5, "Z", "0"); // none
        DefineRemark(5, "Y", "4"); // the third index, named by no notation yet
        DefineNotation(m_Ref.GetNotationTable(), 5, "1", "LQ45");
        DefineNotation(m_Ref.GetNotationTable(), 5, "2", "IDX30");
        // The colour is a hexadecimal text, so "FF" is read as 0xFF.
        DefineNotation(m_Ref.GetNotationColourTable(), 14, "8", "FF");
        List("BBCA", "Bank Central Asia", Remarks(), 3);
        // The number 3 links a stock to this entry: List writes it into the stock's sector column.
        // The sector's name and colour here are apart from the "FINANCE" and 0xFF that the remarks
        // give.
        m_Ref.SetSector(3, {"Finance", 0x123456});
        ListBroker("YP", 0);
    }

    void DefineRemark(int position, const std::string& value, const std::string& description)
    {
        DataTable& table = m_Ref.GetRemarkTable();
        // Held from the lookup to the commit, so that no other thread can add the same key in
        // between or see a row half written.
        DataTable::ScopedLock lock(table);
        const std::string key = RemarkKey(position, value);
        DataRow* row = table.FindRow(key);
        if (!row)
            row = table.BeginRow();
        // An existing row is rewritten in place. The commit at the end marks the change in both
        // cases, and that is how the cache learns of it.
        row->SetString(RemarkColumn::Id, key);
        row->SetString(RemarkColumn::Value, value);
        row->SetString(RemarkColumn::Description, description);
        table.CommitRow();
    }

    // The table is a parameter because notations and notation colours share one layout. Only the
    // meaning of the description differs, a name in one and a colour in the other.
    static void DefineNotation(DataTable& table, int position, const std::string& value,
                               const std::string& description)
    {
        DataTable::ScopedLock lock(table);
        const std::string key = RemarkKey(position, value);
        DataRow* row = table.FindRow(key);
        if (!row)
            row = table.BeginRow();
        row->SetString(NotationColumn::Id, key);
        row->SetString(NotationColumn::Value, value);
        row->SetString(NotationColumn::Description, description);
        table.CommitRow();
    }

    void List(const std::string& code, const std::string& name, const std::string& remarks, short sector)
    {
        DataTable& table = m_Ref.GetStockListTable();
        DataTable::ScopedLock lock(table);
        // The code is written only into a new row, as it is the key. The index column is not
        // touched, so a list the cache wrote back earlier stays until the cache replaces it.
        DataRow* row = table.FindRow(code);
        if (!row)
        {
            row = table.BeginRow();
            row->SetString(S::Code, code);
        }
        row->SetString(S::Name, name);
        row->SetString(S::Remarks2, remarks);
        row->SetShort(S::Sector, sector);
        // Every stock listed through this helper carries the flag 1. A test that needs 0 must
        // change the cell itself.
        row->SetShort(S::Syariah, 1);
        table.CommitRow();
    }

    /// List, noted to the cache as the stream's stock-list handler notes its writes.
    void NotedList(const std::string& code, const std::string& name, const std::string& remarks, short sector)
    {
        DataTable& table = m_Ref.GetStockListTable();
        std::uint64_t before = 0;
        std::uint64_t after = 0;
        {
            // The lock spans both readings of the generation, so no other writer can slip in
            // between them. List takes it again on the same thread, so it must allow nesting.
            DataTable::ScopedLock lock(table);
            before = table.GetGeneration();
            List(code, name, remarks, sector);
            after = table.GetGeneration();
        }
        // Told after the lock is released. The two generations let the cache see whether its notes
        // join up without a gap, which means that no other write came between.
        m_Cache.NoteStockChange(code, before, after);
    }

    /// A definition written into `table` as DefineRemark or DefineNotation
    /// write it, noted to the cache as the stream's definition handlers note theirs.
    void NotedDefine(DataTable& table, ReferenceCache::ChangedList list, int position,
                     const std::string& value, const std::string& description)
    {
        std::uint64_t before = 0;
        std::uint64_t after = 0;
        {
            DataTable::ScopedLock lock(table);
            before = table.GetGeneration();
            // The list names the kind of definition and must fit the table passed in, since the
            // generations are read from that table.
            if (list == ReferenceCache::ChangedList::Remarks)
                DefineRemark(position, value, description);
            else
                DefineNotation(table, position, value, description);
            after = table.GetGeneration();
        }
        // The position and value tell the cache which remark character changed, and so which
        // stocks it has to decode again.
        m_Cache.NoteDefinitionChange(list, position, value, before, after);
    }

    void ListBroker(const std::string& code, int colour)
    {
        DataTable& table = m_Ref.GetBrokerListTable();
        DataTable::ScopedLock lock(table);
        DataRow* row = table.FindRow(code);
        if (!row)
        {
            row = table.BeginRow();
            row->SetString(BrokerListColumn::Code, code);
        }
        row->SetString(BrokerListColumn::Name, "Broker " + code);
        row->SetInt(BrokerListColumn::Colour, colour);
        table.CommitRow();
    }

    // Reads the stock list itself and not a snapshot, to show what the cache wrote back. The text
    // for an unlisted stock keeps it apart from one whose index list is empty.
    std::string ListedIndex(const std::string& code)
    {
        DataTable& table = m_Ref.GetStockListTable();
        DataTable::ScopedLock lock(table);
        const DataRow* row = table.FindRow(code);
        return row ? row->GetCell(S::Index).ToString() : "(not listed)";
    }

    ReferenceData m_Ref;
    // Bound to the cache inside m_Ref, so it must be declared after it: members are initialised in
    // the order of their declaration.
    ReferenceCache& m_Cache = m_Ref.GetCache();
};
} // namespace

TEST_F(ReferenceCacheTest, AStocksFactsAreDecodedOnceAndKeptWhileNoListChanges)
{
    const auto first = m_Cache.Current();
    const StockFacts* stock = first->FindStock("BBCA");
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->Name, "Bank Central Asia");
    EXPECT_EQ(stock->Status, "--");
    EXPECT_TRUE(stock->Classified);
    // The sector comes from '8' at position 14, the sub-sector from "81" and the board from 'M'.
    // This colour is the notation colour, while SectorColour comes from the sector list under
    // number 3.
    EXPECT_EQ(stock->Sector.Value, "FINANCE");
    EXPECT_EQ(stock->SubSector.Value, "BANK");
    EXPECT_EQ(stock->TradeBoard.Value, "Main Board");
    EXPECT_EQ(stock->Colour, 0xFF);
    EXPECT_EQ(stock->Index, "LQ45#IDX30#");
    EXPECT_EQ(stock->SectorColour, 0x123456);
    EXPECT_EQ(first->FindStock("TLKM"), nullptr);
    EXPECT_EQ(first->BrokerColour("YP"), StreamColour::White) << "a list colour of 0 shows white";
    EXPECT_EQ(first->BrokerColour(""), std::nullopt);

    // Equality here means the very same snapshot, not one with equal contents.
    EXPECT_EQ(m_Cache.Current(), first);
    EXPECT_EQ(m_Cache.Current(), first);
    // The first Current() also wrote the decoded index list into the stock list. That write must
    // not count as a change, or each call would cause another build.
    EXPECT_EQ(m_Cache.GetBuildCount(), 1u);
    EXPECT_EQ(ListedIndex("BBCA"), "LQ45#IDX30#") << "the decoded list is written back into the stock list";
}

TEST_F(ReferenceCacheTest, EveryListItReadsRebuildsItWhenItChanges)
{
    // The predicate runs on the snapshots from before and after the change. It must be false on
    // the first and true on the second, so each change has to differ from the state the case
    // before left.
    struct Case
    {
        const char* change;
        std::function<void()> apply;
        std::function<bool(const ReferenceSnapshot&)> seen;
    };
    // The order matters. The removal of BBCA comes last, as the other predicates use its facts
    // without a check for null.
    const Case cases[] = {
        {"stock list", [&] { List("BBCA", "Renamed", Remarks(), 3); },
         [](const ReferenceSnapshot& s)
         {
             return s.FindStock("BBCA")->Name == "Renamed";
         }},
        {"remarks", [&] { DefineRemark(14, "8", "BANKING"); },
         [](const ReferenceSnapshot& s)
         {
             return s.FindStock("BBCA")->Sector.Value == "BANKING";
         }},
        {"notations", [&] { DefineNotation(m_Ref.GetNotationTable(), 5, "4", "IDX80"); },
         [](const ReferenceSnapshot& s)
         {
             // TLKM has the mark 'Y' with mask 4, which names nothing until this notation is
             // defined.
             return s.FindStock("TLKM")->Index == "IDX80#";
         }},
        {"notation colours", [&] { DefineNotation(m_Ref.GetNotationColourTable(), 14, "8", "FF00"); },
         [](const ReferenceSnapshot& s)
         {
             return s.FindStock("BBCA")->Colour == 0xFF00;
         }},
        {"brokers", [&] { ListBroker("YP", 0x00FFFF); },
         [](const ReferenceSnapshot& s)
         {
             return s.BrokerColour("YP") == 0x00FFFF;
         }},
        {"sectors",
         [&] {
             m_Ref.SetSector(3, {"Finance", 0x654321});
         },
         [](const ReferenceSnapshot& s)
         {
             return s.SectorColour("BBCA") == 0x654321;
         }},
        {"a stock removed", [&] { m_Ref.GetStockListTable().RemoveRowByKey("BBCA"); },
         [](const ReferenceSnapshot& s)
         {
             return s.FindStock("BBCA") == nullptr;
         }},
    };
    // Its index list decodes to nothing yet, so nothing is written back for it.
    List("TLKM", "Telkom", Remarks('Y'), 3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        // Held through the change on purpose: the old snapshot must live on and keep its facts
        // while the cache moves to a new one.
        const auto before = m_Cache.Current();
        const std::uint64_t builds = m_Cache.GetBuildCount();
        c.apply();
        const auto after = m_Cache.Current();
        EXPECT_TRUE(c.seen(*after));
        // Exactly one more build: the change is noticed, and one call is enough to catch up.
        EXPECT_EQ(m_Cache.GetBuildCount(), builds + 1);
        EXPECT_FALSE(c.seen(*before)) << "what was built stays as it was";
    }
}

TEST_F(ReferenceCacheTest, NotedStockListWritesUpdateTheirEntriesAloneUntilAnotherWriteComesBetween)
{
    // Its mark 'Z' has mask 0, so its index list is empty and nothing is written back for it.
    List("TLKM", "Telkom", Remarks('Z'), 3);
    const auto first = m_Cache.Current();
    const StockFacts* telkom = first->FindStock("TLKM");
    ASSERT_NE(telkom, nullptr);

    // A renamed stock and a new one whose index list decodes: both read,
    // the new one's list written back, nothing else rebuilt.
    NotedList("BBCA", "Renamed", Remarks(), 3);
    NotedList("BMRI", "Bank Mandiri", Remarks(), 3);
    // BBCA is noted twice before the cache is asked, and the later write must win.
    NotedList("BBCA", "Renamed again", Remarks('Z'), 3);
    const auto updated = m_Cache.Current();
    // Three notes lead to one update and no build, as the work is put off until the next Current()
    // and then done together.
    EXPECT_EQ(m_Cache.GetBuildCount(), 1u);
    EXPECT_EQ(m_Cache.GetUpdateCount(), 1u);
    ASSERT_NE(updated->FindStock("BBCA"), nullptr);
    EXPECT_EQ(updated->FindStock("BBCA")->Name, "Renamed again");
    ASSERT_NE(updated->FindStock("BMRI"), nullptr);
    EXPECT_EQ(updated->FindStock("BMRI")->Sector.Value, "FINANCE");
    EXPECT_EQ(updated->FindStock("BMRI")->Index, "LQ45#IDX30#");
    EXPECT_EQ(updated->FindStock("BMRI")->SectorColour, 0x123456);
    EXPECT_EQ(updated->Syariah("BMRI"), 1);
    // An update writes its decoded lists back just as a full build does.
    EXPECT_EQ(ListedIndex("BMRI"), "LQ45#IDX30#");
    EXPECT_EQ(m_Cache.Current(), updated) << "its own write-back leaves the update current";
    EXPECT_EQ(updated->FindStock("TLKM")->Name, "Telkom");
    EXPECT_EQ(first->FindStock("BBCA")->Name, "Bank Central Asia") << "what was built stays as it was";

    // A write nobody noted between two noted ones: every entry is read again.
    NotedList("BBCA", "Noted", Remarks(), 3);
    // This write moves the generation without a note. The note for BMRI then starts after the
    // point where the one for BBCA ended, and the gap tells the cache that its notes do not cover
    // everything.
    List("TLKM", "Not noted", Remarks('Z'), 3);
    NotedList("BMRI", "Noted too", Remarks(), 3);
    const auto rebuilt = m_Cache.Current();
    EXPECT_EQ(m_Cache.GetBuildCount(), 2u);
    // An update of the noted entries alone would have kept the old name here.
    EXPECT_EQ(rebuilt->FindStock("TLKM")->Name, "Not noted");
    EXPECT_EQ(rebuilt->FindStock("BMRI")->Name, "Noted too");

    // A noted write beside a change of another list: rebuilt whole too.
    NotedList("BBCA", "With a broker", Remarks(), 3);
    // The broker list has no note of its own, so the notes on the stock list cannot describe all
    // that changed.
    ListBroker("YP", 0x00FFFF);
    const auto both = m_Cache.Current();
    EXPECT_EQ(m_Cache.GetBuildCount(), 3u);
    EXPECT_EQ(both->FindStock("BBCA")->Name, "With a broker");
    EXPECT_EQ(both->BrokerColour("YP"), 0x00FFFF);
    // Still the one update from the start: neither of the rebuilds was counted as an update.
    EXPECT_EQ(m_Cache.GetUpdateCount(), 1u);
}

TEST_F(ReferenceCacheTest, NotedDefinitionsUpdateTheStocksWhoseRemarksReadThem)
{
    using Changed = ReferenceCache::ChangedList;
    List("TLKM", "Telkom", Remarks('Y', '7'), 3); // decodes to nothing yet
    // The first build has to happen before the cases, as a note can only update a snapshot that
    // exists.
    m_Cache.Current();
    struct Case
    {
        const char* change;
        std::function<void()> apply;
        std::function<bool(const ReferenceSnapshot&)> seen;
    };
    const Case cases[] = {
        {"a board's name", [&] { NotedDefine(m_Ref.GetRemarkTable(), Changed::Remarks, 4, "M", "Main"); },
         [](const ReferenceSnapshot& s)
         {
             // Both stocks carry 'M' at position 4, so one definition must reach both.
             return s.FindStock("BBCA")->TradeBoard.Value == "Main" &&
                    s.FindStock("TLKM")->TradeBoard.Value == "Main";
         }},
        {"a sub-sector's name, keyed by two characters",
         [&] { NotedDefine(m_Ref.GetRemarkTable(), Changed::Remarks, 15, "71", "TELECOM"); },
         [](const ReferenceSnapshot& s)
         {
             // TLKM has sector '7' and so reads "71", while BBCA reads "81". The character at
             // position 15 is '1' for both and would not tell them apart.
             return s.FindStock("TLKM")->SubSector.Value == "TELECOM" &&
                    s.FindStock("BBCA")->SubSector.Value == "BANK";
         }},
        {"an index name", [&] { NotedDefine(m_Ref.GetNotationTable(), Changed::Notations, 5, "4", "IDX80"); },
         [](const ReferenceSnapshot& s)
         {
             return s.FindStock("TLKM")->Index == "IDX80#";
         }},
        {"a sector's colour",
         [&] { NotedDefine(m_Ref.GetNotationColourTable(), Changed::NotationColours, 14, "7", "FF00"); },
         [](const ReferenceSnapshot& s)
         {
             // Only TLKM has sector '7', so the colour of BBCA must stay at 0xFF.
             return s.FindStock("TLKM")->Colour == 0xFF00 && s.FindStock("BBCA")->Colour == 0xFF;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        const auto before = m_Cache.Current();
        const std::uint64_t builds = m_Cache.GetBuildCount();
        const std::uint64_t updates = m_Cache.GetUpdateCount();
        c.apply();
        const auto after = m_Cache.Current();
        EXPECT_TRUE(c.seen(*after));
        EXPECT_FALSE(c.seen(*before));
        // Each noted definition must cost an update and no build, unlike the same kinds of change
        // made without a note.
        EXPECT_EQ(m_Cache.GetBuildCount(), builds);
        EXPECT_EQ(m_Cache.GetUpdateCount(), updates + 1);
    }
}

TEST_F(ReferenceCacheTest, AListClearedAndRefilledToTheSameVersionIsNoticed)
{
    DataTable& stocks = m_Ref.GetStockListTable();
    const auto before = m_Cache.Current();
    // Taken after Current(), since building may write an index list into this table and so change
    // its version.
    const int version = stocks.GetVersion();
    stocks.Clear();
    // As many commits as before the clear: the version is back where it was.
    while (stocks.GetVersion() < version)
        List("BBCA", "Relisted", Remarks('Z'), 3);
    // Confirms the premise: the version alone now looks as if nothing had happened, so the cache
    // must go by something else to notice the new rows.
    ASSERT_EQ(stocks.GetVersion(), version);
    const StockFacts* stock = m_Cache.Current()->FindStock("BBCA");
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->Name, "Relisted");
}

TEST_F(ReferenceCacheTest, AnEmptyIndexListIsRememberedAsDecoded)
{
    // Marks whose mask names no index: the decoded list is empty.
    List("TLKM", "Telkom", Remarks('Z'), 3);
    const auto built = m_Cache.Current();
    ASSERT_NE(built->FindStock("TLKM"), nullptr);
    // An empty text is a finished result here. If it were taken for "not decoded yet", each quote
    // would start the work again, which the loop below rules out.
    EXPECT_EQ(built->FindStock("TLKM")->Index, "");
    for (int quote = 0; quote < 3; ++quote)
        EXPECT_EQ(m_Cache.Current(), built);
    EXPECT_EQ(ListedIndex("TLKM"), "") << "nothing to write back";
    // BBCA's list was written back in the same build, so the count below covers a build that did
    // change the stock list.
    EXPECT_EQ(ListedIndex("BBCA"), "LQ45#IDX30#");
    EXPECT_EQ(m_Cache.GetBuildCount(), 1u) << "its own write-back does not make the cache stale";
}

TEST_F(ReferenceCacheTest, ReadersAndListWritersOnOtherThreads)
{
    // The stream thread reads while a loader rewrites the lists; under the
    // thread sanitizer this proves the hand-over sound.
    std::atomic<bool> done{false};
    // Three lists change in each round, and none of the writes is noted. The mark switches between
    // 'A' and 'Z', so the cache also has index lists to write back while the loader writes.
    std::thread loader(
        [&]
        {
            for (int i = 0; i < 300; ++i)
            {
                List("BBCA", i % 2 ? "Odd" : "Even", Remarks(i % 3 ? 'A' : 'Z'), 3);
                DefineRemark(14, "8", i % 2 ? "FINANCE" : "BANKING");
                ListBroker("YP", i);
            }
            done = true;
        });
    int reads = 0;
    // The second condition makes sure of at least one read, even if the loader finishes before
    // this loop starts.
    while (!done || reads == 0)
    {
        const auto snapshot = m_Cache.Current();
        const StockFacts* stock = snapshot->FindStock("BBCA");
        ASSERT_NE(stock, nullptr);
        // Any of the three names is right, depending on when the snapshot was built. What must not
        // appear is a null entry or a mixture of two names.
        EXPECT_TRUE(stock->Name == "Even" || stock->Name == "Odd" || stock->Name == "Bank Central Asia");
        ++reads;
    }
    loader.join();
    // Asked after the join, so it must show the last round, i = 299: an odd number gives "Odd" and
    // "FINANCE", and the broker's colour is 299.
    const auto last = m_Cache.Current();
    EXPECT_EQ(last->FindStock("BBCA")->Name, "Odd");
    EXPECT_EQ(last->FindStock("BBCA")->Sector.Value, "FINANCE");
    EXPECT_EQ(last->BrokerColour("YP"), 299);
}

TEST_F(ReferenceCacheTest, CodesOfEveryLengthFindTheirOwnFactsOnly)
{
    // Codes up to seven bytes are found by their bytes and length, longer ones by the map.
    for (const std::string code : {"B", "BB", "BBCA-W", "BBCA-W1", "BBCA-W12", "BBCAXXXXXXXXXX"})
        List(code, std::string("Name of ").append(code), Remarks(), 3);
    // Enough codes to fill the lookup table well beyond a few entries. The colour is i + 1,
    // because a listed colour of 0 would come back as white.
    for (int i = 0; i < 300; ++i)
        ListBroker(std::string("K").append(std::to_string(i)), i + 1);
    const auto facts = m_Cache.Current();

    // "BBCA-W1" has seven bytes and "BBCA-W12" eight, so the codes cover both sides of the limit.
    // They also begin alike, so a lookup that compared only the first bytes would mix them up.
    for (const std::string code : {"B", "BB", "BBCA", "BBCA-W", "BBCA-W1", "BBCA-W12", "BBCAXXXXXXXXXX"})
    {
        const StockFacts* stock = facts->FindStock(code);
        ASSERT_NE(stock, nullptr) << code;
        EXPECT_EQ(stock->Name, code == "BBCA" ? "Bank Central Asia" : std::string("Name of ").append(code));
    }
    // Near misses: a code cut short, one with a blank added, one in lower case and one a character
    // too long.
    for (const std::string code : {"", "BBC", "BB ", "bbca", "BBCA-W123"})
        EXPECT_EQ(facts->FindStock(code), nullptr) << code;
    // The length is given so that the zero byte is part of the code. Without the length in the
    // comparison, a short code filled up with zeros would match "BB".
    EXPECT_EQ(facts->FindStock(std::string_view("BB\0", 3)), nullptr) << "a zero byte is not the end";
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(facts->BrokerColour(std::string("K").append(std::to_string(i))), i + 1);
    // One past the last broker listed.
    EXPECT_EQ(facts->BrokerColour("K300"), std::nullopt);
    EXPECT_EQ(facts->FindBroker(""), nullptr);
}

TEST_F(ReferenceCacheTest, ShortAndLongCodesGiveTheSameSyariahFlagAndColours)
{
    // Short codes answer from the code table's copy, long ones from the facts.
    List("BBCA-W12", "Warrant", Remarks(), 3);
    // Sector 7 is never given to SetSector, so this stock is listed but has no sector colour.
    List("BBCA-W", "Warrant", Remarks(), 7);
    {
        DataTable& table = m_Ref.GetStockListTable();
        DataTable::ScopedLock lock(table);
        // List sets the flag to 1, so it is cleared here by hand. No commit follows, so the
        // version is raised to mark the change.
        table.FindRow("BBCA-W")->SetShort(S::Syariah, 0);
        table.IncrementVersion();
    }
    // Ten bytes, too long for the code table, so its colour has to come by way of the map.
    ListBroker("LONGBROKER", 0x0000AA);
    const auto facts = m_Cache.Current();
    EXPECT_EQ(facts->Syariah("BBCA"), 1);
    EXPECT_EQ(facts->Syariah("BBCA-W12"), 1);
    // A 0 says that the stock is listed without the flag. An unlisted stock gives no value at all,
    // and a caller must keep the two apart.
    EXPECT_EQ(facts->Syariah("BBCA-W"), 0);
    EXPECT_EQ(facts->Syariah("NONE"), std::nullopt);
    EXPECT_EQ(facts->SectorColour("BBCA"), 0x123456);
    EXPECT_EQ(facts->SectorColour("BBCA-W12"), 0x123456);
    EXPECT_EQ(facts->SectorColour("BBCA-W"), std::nullopt) << "sector 7 is not in the sector list";
    EXPECT_EQ(facts->BrokerColour("YP"), StreamColour::White) << "the list's 0 reads as white";
    EXPECT_EQ(facts->BrokerColour("LONGBROKER"), 0x0000AA);
    EXPECT_EQ(facts->BrokerColour(""), std::nullopt);
}
