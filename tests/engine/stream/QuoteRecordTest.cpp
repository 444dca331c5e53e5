// Stock quotes and the reference lists behind their name, sector, board and
// notation columns: record bytes in, table rows out.
#include <map>

#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/MarketColumns.h"
#include "engine/stream/StreamColour.h"
#include "engine/stream/StreamRecordHandlers.h"
#include "stream/IndicativePriceRecord.h"
#include "stream/QuoteRecord.h"
#include "stream/RemarkRecord.h"
#include "stream/StockListRecord.h"
#include "stream/StreamRecordKind.h"
#include "tests/engine/stream/RecordTestFixture.h"

namespace
{
namespace Q = QuoteColumn;
namespace S = StockListColumn;
using Bytes = std::vector<std::uint8_t>;

/// A remark string of `length` characters: '-' but where `at` says otherwise.
std::string RemarkString(std::size_t length, const std::map<std::size_t, char>& at)
{
    std::string remarks(length, '-');
    // Positions must be below the length, since indexing does not make the string longer.
    for (const auto& [position, c] : at)
        remarks[position] = c;
    return remarks;
}

/// Status "X2", board 'M', index memberships 'A' at 5, sector '8', sub-sector '1'
/// (so "81"), notation letters from 18 and the watch list 'W' at 29.
const std::string FullRemarks =
    RemarkString(32, {{0, 'X'}, {1, '2'}, {4, 'M'}, {5, 'A'}, {14, '8'}, {15, '1'}, {18, 'N'}, {29, 'W'}});

// Builds a consistent quote from three figures. With previous 9000 and last 8975, open and high
// are 9000, low is 8975, the bid is 8950 and the offer 8975. Tests overwrite single fields where
// they need other relations.
QuoteRecord Quote(const std::string& code, const std::string& board, float previous, float last,
                  int frequency)
{
    QuoteRecord q;
    q.Code = code;
    q.Board = board;
    q.Previous = previous;
    q.Open = previous;
    q.High = last > previous ? last : previous;
    // A last price of 0 means no trade yet and must not become the day's low, so the previous
    // price stands in.
    q.Low = last < previous && last > 0 ? last : previous;
    q.Last = last;
    q.Frequency = frequency;
    q.Volume = 1000;
    // Volume times 100 shares per lot times price: a last price of 3140 gives 314,000,000.
    q.Value = 1000.0 * 100 * last;
    q.LastVolume = 5;
    q.BestBidPrice = last - 25;
    q.BestBidVolume = 300;
    q.BestOfferPrice = last;
    q.BestOfferVolume = 400;
    // Each group holds volume, value and frequency. Domestic and foreign buys add up to the volume
    // of 1000 (600 + 400), and so do the sells (450 + 550).
    q.DomesticBuy = {600, 6e8, 60};
    q.DomesticSell = {450, 4.5e8, 45};
    q.ForeignBuy = {400, 4e8, 40};
    q.ForeignSell = {550, 5.5e8, 55};
    return q;
}

class QuoteRecordTest : public RecordTestFixture
{
protected:
    /// Hands the record to the handler its type is read by.
    void Deliver(std::uint8_t type, const Bytes& record)
    {
        // The handler is looked up by type instead of being named, so a type missing from the
        // lookup tables fails here too.
        const TIKOProClass::RecordHandler handler = FindRecordHandler(type);
        // This stops a null handler from being called. A failed assertion leaves only this helper,
        // and the calling test goes on.
        ASSERT_TRUE(FindStreamRecordKind(type) && handler) << int(type);
        handler(m_Engine.GetRecordHandlers(), type, record);
    }

    void Define(std::uint8_t type, int position, const std::string& value, const std::string& description)
    {
        // Remark and notation definitions share one record layout; the type alone decides which
        // list receives the entry.
        Deliver(type, RemarkRecord{position, value, description, 0, 0}.ToBytes());
    }

    /// The remark and notation definitions FullRemarks points at.
    void DefineReferenceLists()
    {
        Define(RemarkRecord::RemarkDeflatedType, 14, "8", "FINANCE");
        // A sub-sector is looked up by the characters at 14 and 15 together, hence "81" and not
        // "1".
        Define(RemarkRecord::RemarkDeflatedType, 15, "81", "BANK");
        Define(RemarkRecord::RemarkDeflatedType, 4, "M", "Main Board");
        Define(RemarkRecord::RemarkType, 29, "W", "Watch");
        // The value 3 is 1 + 2, which selects the index notations "1" and "2" defined below.
        Define(RemarkRecord::RemarkType, 5, "A", "3"); // membership mask: the first two indices
        Define(RemarkRecord::NotationDeflatedType, 5, "1", "LQ45");
        Define(RemarkRecord::NotationDeflatedType, 5, "2", "IDX30");
        // The mask 3 does not contain 4, so IDX80 must stay out of the decoded index list.
        Define(RemarkRecord::NotationType, 5, "4", "IDX80");
        // A notation at position 14 is no index name but a hexadecimal text colour for the stocks
        // of sector 8.
        Define(RemarkRecord::NotationDeflatedType, 14, "8", "FF"); // red
    }

    /// A stock as the start-up loader lists it, with its remark string.
    void ListWithRemarks(const std::string& code, const std::string& remarks2, short syariah = 1,
                         short lq45 = 1, double totalShares = 0)
    {
        DataTable& table = m_Engine.GetReference().GetStockListTable();
        // Held from the search to the commit, because the row pointer refers into the shared table
        // all that time.
        DataTable::ScopedLock lock(table);
        DataRow* row = table.FindRow(code);
        // A listed stock is edited in place, so columns not set below keep their values. Only a
        // new row needs its code written.
        if (!row)
        {
            row = table.BeginRow();
            row->SetString(S::Code, code);
        }
        row->SetString(S::Name, code + " Tbk.");
        row->SetString(S::Remarks2, remarks2);
        row->SetShort(S::Syariah, syariah);
        row->SetShort(S::Lq45, lq45);
        row->SetInt(S::SharesLot, 100);
        row->SetDouble(S::TotalShares, totalShares);
        table.CommitRow();
    }

    // This is the engine's live table, so clearing it or its highlights affects the deliveries
    // that follow.
    DataTable& Quotes() { return m_Engine.GetMarket().GetStockQuoteTable().Table; }
    // Returns the row by value; tests fetch it again after each further delivery.
    DataRow QuoteRow(const std::string& id) { return RowByKey(Quotes(), id); }
    DataRow ListRow(const std::string& code)
    {
        return RowByKey(m_Engine.GetReference().GetStockListTable(), code);
    }
};
} // namespace

TEST_F(QuoteRecordTest, RowsAreKeyedByCodeAndBoardAndIncompleteRecordsDropped)
{
    Deliver(QuoteRecord::DeflatedType, Quote("ABCD", "RG", 500, 510, 3).ToBytes());
    Deliver(QuoteRecord::Type, Quote("ABCD", "NG", 500, 505, 1).ToBytes());
    // The same code and board as the first quote: the row is updated in place, which is why its
    // close reads 515 below.
    Deliver(QuoteRecord::DeflatedType, Quote("ABCD", "RG", 500, 515, 4).ToBytes());
    // A key needs both parts, so a quote without a code or without a board adds no row.
    Deliver(QuoteRecord::DeflatedType, Quote("", "RG", 500, 515, 4).ToBytes());
    Deliver(QuoteRecord::DeflatedType, Quote("ABCD", "", 500, 515, 4).ToBytes());
    // EFGH occurs nowhere else. If the record were accepted although it is one byte short, it
    // would show up as a third row.
    Bytes shortRecord = Quote("EFGH", "RG", 500, 515, 4).ToBytes();
    shortRecord.pop_back();
    Deliver(QuoteRecord::Type, shortRecord);

    ASSERT_EQ(Quotes().GetRowCount(), 2);
    const DataRow regular = QuoteRow("ABCD.RG");
    EXPECT_EQ(Text(regular, Q::Code), "ABCD");
    EXPECT_EQ(Text(regular, Q::Board), "RG");
    EXPECT_EQ(regular.GetCell(Q::Close).ToFloat(), 515.0f);
    EXPECT_EQ(QuoteRow("ABCD.NG").GetCell(Q::Close).ToFloat(), 505.0f);
}

TEST_F(QuoteRecordTest, PricesAreColouredAgainstThePreviousAndMarkedWhenTheyMove)
{
    QuoteRecord q = Quote("BBCA", "RG", 9000, 8975, 10);
    // Lifts open and high above the previous 9000 so that both turn green, while close, low and
    // bid stay below it and turn red.
    q.Open = 9025;
    q.High = 9050;
    Deliver(QuoteRecord::DeflatedType, q.ToBytes());

    DataRow row = QuoteRow("BBCA.RG");
    EXPECT_EQ(row.GetCell(Q::Previous).ToFloat(), 9000.0f);
    EXPECT_EQ(row.GetTextColour(Q::Open), StreamColour::Green);
    EXPECT_EQ(row.GetTextColour(Q::Close), StreamColour::Red);
    EXPECT_EQ(row.GetTextColour(Q::High), StreamColour::Green);
    EXPECT_EQ(row.GetTextColour(Q::Low), StreamColour::Red);
    EXPECT_EQ(row.GetTextColour(Q::BestBidPrice), StreamColour::Red);
    EXPECT_EQ(row.GetCell(Q::Change).ToFloat(), -25.0f);
    // Written as a float expression because the cell is compared for exact equality; the result is
    // about -0.278 percent.
    EXPECT_EQ(row.GetCell(Q::ChangePercent).ToFloat(), -25.0f * 100.0f / 9000.0f);
    EXPECT_EQ(row.GetTextColour(Q::Change), StreamColour::Red);
    EXPECT_EQ(row.GetTextColour(Q::ChangePercent), StreamColour::Red);
    for (const int column : {Q::Close, Q::High, Q::Low, Q::BestBidPrice, Q::BestOfferPrice})
        EXPECT_TRUE(row.IsHighlighted(column)) << "a new row's prices moved from nothing: " << column;

    // The same frequency leaves the last price unmarked; only the prices that moved are marked.
    Quotes().ClearHighlights();
    // Only the high moves, from 9050 to 9075. The frequency stays at 10, which tells the handler
    // that no new trade took place.
    q.High = 9075;
    Deliver(QuoteRecord::DeflatedType, q.ToBytes());
    row = QuoteRow("BBCA.RG");
    EXPECT_FALSE(row.IsHighlighted(Q::Close));
    EXPECT_TRUE(row.IsHighlighted(Q::High));
    EXPECT_FALSE(row.IsHighlighted(Q::Low));
    EXPECT_FALSE(row.IsHighlighted(Q::BestBidPrice));

    // A new trade marks the last price even at the same price.
    Quotes().ClearHighlights();
    q.Frequency = 11;
    Deliver(QuoteRecord::DeflatedType, q.ToBytes());
    row = QuoteRow("BBCA.RG");
    EXPECT_TRUE(row.IsHighlighted(Q::Close));
    // The high is sent again as 9075, and an unchanged price gets no mark.
    EXPECT_FALSE(row.IsHighlighted(Q::High));
}

TEST_F(QuoteRecordTest, WithoutALastOrAPreviousPriceTheChangeIsZeroAndYellow)
{
    // The first pair has no last price and would otherwise show a loss of 100 percent. The second
    // has no previous price and would divide by zero.
    for (const auto& [previous, last] : {std::pair{9000.0f, 0.0f}, std::pair{0.0f, 9000.0f}})
    {
        SCOPED_TRACE(testing::Message() << previous << " " << last);
        Deliver(QuoteRecord::Type, Quote("BBCA", "RG", previous, last, 1).ToBytes());
        const DataRow row = QuoteRow("BBCA.RG");
        EXPECT_EQ(row.GetCell(Q::Change).ToFloat(), 0.0f);
        EXPECT_EQ(row.GetCell(Q::ChangePercent).ToFloat(), 0.0f);
        EXPECT_EQ(row.GetTextColour(Q::Change), StreamColour::Yellow);
        EXPECT_EQ(row.GetTextColour(Q::ChangePercent), StreamColour::Yellow);
    }
}

TEST_F(QuoteRecordTest, TotalsAndNetsOfDomesticAndForeignInvestors)
{
    QuoteRecord q = Quote("TLKM", "RG", 3130, 3140, 105);
    // This copies the whole group, so the foreign sell frequency below is 40 and both foreign nets
    // are 0.
    q.ForeignSell = q.ForeignBuy; // level: yellow
    Deliver(QuoteRecord::DeflatedType, q.ToBytes());
    const DataRow row = QuoteRow("TLKM.RG");
    EXPECT_EQ(Double(row, Q::Volume), 1000);
    EXPECT_EQ(Double(row, Q::Value), 314'000'000);
    EXPECT_EQ(Int(row, Q::Frequency), 105);
    EXPECT_EQ(Double(row, Q::LastVolume), 5);
    EXPECT_EQ(Double(row, Q::BestBidVolume), 300);
    EXPECT_EQ(Double(row, Q::BestOfferVolume), 400);
    EXPECT_EQ(Int(row, Q::DomesticBuyFrequency), 60);
    EXPECT_EQ(Double(row, Q::DomesticBuyVolume), 600);
    EXPECT_EQ(Double(row, Q::DomesticSellValue), 4.5e8);
    EXPECT_EQ(Int(row, Q::ForeignSellFrequency), 40);
    // Net is buy minus sell: 600 - 450 in volume and 6e8 - 4.5e8 in value.
    EXPECT_EQ(Double(row, Q::DomesticNetVolume), 150);
    EXPECT_EQ(Double(row, Q::DomesticNetValue), 1.5e8);
    EXPECT_EQ(row.GetTextColour(Q::DomesticNetVolume), StreamColour::Green);
    EXPECT_EQ(Double(row, Q::ForeignNetVolume), 0);
    EXPECT_EQ(row.GetTextColour(Q::ForeignNetValue), StreamColour::Yellow);

    // The net volume becomes 100 - 450 = -350, so the colour has to change from green to red on
    // the existing row.
    q.DomesticBuy.Volume = 100;
    Deliver(QuoteRecord::DeflatedType, q.ToBytes());
    EXPECT_EQ(QuoteRow("TLKM.RG").GetTextColour(Q::DomesticNetVolume), StreamColour::Red);
}

TEST_F(QuoteRecordTest, ReferenceListsNameClassifyAndColourAListedStock)
{
    DefineReferenceLists();
    ListWithRemarks("BBCA", FullRemarks, 0, 1);
    {
        // The block releases the lock before the quote is delivered, since the quote handler works
        // on this table as well.
        DataTable::ScopedLock lock(m_Engine.GetReference().GetStockListTable());
        m_Engine.GetReference().GetStockListTable().FindRow("BBCA")->SetInt(S::SharesLot, 500);
    }
    // The list has no index list yet: the quote decodes it from the remark string.
    Deliver(QuoteRecord::Type, Quote("BBCA", "RG", 9000, 9025, 1).ToBytes());

    DataRow row = QuoteRow("BBCA.RG");
    EXPECT_EQ(Text(row, Q::Name), "BBCA Tbk.");
    // The status is the pair of characters at positions 0 and 1.
    EXPECT_EQ(Text(row, Q::Status), "X2");
    EXPECT_EQ(Text(row, Q::Sector), "FINANCE");
    EXPECT_EQ(Text(row, Q::SubSector), "BANK");
    EXPECT_EQ(Text(row, Q::TradeBoard), "Main Board");
    EXPECT_EQ(Text(row, Q::WatchList), "Watch");
    // The mask 3 at position 5 picks LQ45 and IDX30. Each name is followed by '#', the last one
    // too.
    EXPECT_EQ(Text(row, Q::Index), "LQ45#IDX30#");
    EXPECT_EQ(row.GetCell(Q::Lq45).ToShort(), 1) << "the list's own LQ45 flag, not its shares per lot";
    for (const int column : {Q::Code, Q::Sector, Q::SubSector, Q::Name})
        EXPECT_EQ(row.GetTextColour(column), StreamColour::Red) << column;
    EXPECT_FALSE(row.IsStrikethrough(Q::Code)) << "no syariah account: nothing is struck through";
    EXPECT_EQ(Text(ListRow("BBCA"), S::Index), "LQ45#IDX30#") << "written back into the list";

    // The deflated form shows the twelve notation letters from position 18 as its watch list.
    Deliver(QuoteRecord::DeflatedType, Quote("BBCA", "RG", 9000, 9025, 2).ToBytes());
    // Positions 18 to 29 are shown as they stand: the N, ten dashes and the W. The plain form
    // above looked up the W and showed its description instead.
    EXPECT_EQ(Text(QuoteRow("BBCA.RG"), Q::WatchList), FullRemarks.substr(18, 12));

    // The name is copied once; a colour without its description is white.
    ListWithRemarks("BBCA", RemarkString(16, {{14, '9'}}));
    {
        DataTable::ScopedLock lock(m_Engine.GetReference().GetStockListTable());
        m_Engine.GetReference().GetStockListTable().FindRow("BBCA")->SetString(S::Name, "Renamed");
    }
    // The list now says "Renamed" and has the undefined sector 9, but the quote row already
    // carries a name and a sector.
    Deliver(QuoteRecord::DeflatedType, Quote("BBCA", "RG", 9000, 9025, 3).ToBytes());
    row = QuoteRow("BBCA.RG");
    EXPECT_EQ(Text(row, Q::Name), "BBCA Tbk.");
    EXPECT_EQ(row.GetTextColour(Q::Code), StreamColour::White);
    EXPECT_EQ(Text(row, Q::Sector), "FINANCE") << "a sector without a definition leaves the cell";
}

// A remark string is used only as far as its length allows. The classification needs 16
// characters, because the sub-sector sits at position 15, and the board at position 4 waits for
// that length as well.
TEST_F(QuoteRecordTest, ShortRemarkStringsSetOnlyWhatTheyReach)
{
    DefineReferenceLists();
    struct Case
    {
        std::size_t length;
        // Two characters would already hold the status, yet they show as blanks; 15 are enough to
        // show "X2".
        const char* status;
        bool classified;
    };
    // The last case follows a classified stock: nothing of it may carry over.
    for (const Case& c :
         {Case{2, "  ", false}, Case{15, "X2", false}, Case{16, "X2", true}, Case{15, "X2", false}})
    {
        SCOPED_TRACE(c.length);
        // Each case needs a row begun anew. The definitions are sent again afterwards, so they are
        // in place whatever the clearing removed.
        m_Engine.ClearMarketData();
        DefineReferenceLists();
        ListWithRemarks("BBRI", FullRemarks.substr(0, c.length));
        Deliver(QuoteRecord::Type, Quote("BBRI", "RG", 4640, 4650, 1).ToBytes());
        const DataRow row = QuoteRow("BBRI.RG");
        EXPECT_EQ(Text(row, Q::Status), c.status);
        EXPECT_EQ(Text(row, Q::Sector), c.classified ? "FINANCE" : "");
        EXPECT_EQ(Text(row, Q::SubSector), c.classified ? "BANK" : "");
        EXPECT_EQ(Text(row, Q::TradeBoard), c.classified ? "Main Board" : "");
        // Without a classification the colour stays at the default. White appears only when the
        // string is long enough but its sector letter has no colour.
        EXPECT_EQ(row.GetTextColour(Q::Code), c.classified ? StreamColour::Red : StreamColour::Default);
        EXPECT_EQ(Text(row, Q::Index), "") << "fewer than 25 characters decode no index list";
    }
}

// When a stock drops out of the reference list, the next quote resets some of the columns filled
// from it and leaves others alone.
TEST_F(QuoteRecordTest, AnUnlistedStockClearsItsReferenceColumns)
{
    DefineReferenceLists();
    m_Engine.SetSyariahAccountFlag(true);
    ListWithRemarks("BBCA", FullRemarks, 0);
    Deliver(QuoteRecord::DeflatedType, Quote("BBCA", "RG", 9000, 9025, 1).ToBytes());
    // Confirms that the mark was set, so that the checks for its absence below mean something.
    ASSERT_TRUE(QuoteRow("BBCA.RG").IsStrikethrough(Q::Code));

    m_Engine.GetReference().GetStockListTable().Clear();
    Deliver(QuoteRecord::DeflatedType, Quote("BBCA", "RG", 9000, 9025, 2).ToBytes());
    const DataRow row = QuoteRow("BBCA.RG");
    // The cleared sector is the number 0, not an empty text as in the neighbouring columns. Code
    // that reads this cell must cope with both kinds.
    EXPECT_EQ(row.GetCell(Q::Sector).GetKind(), CellValue::KindShort);
    EXPECT_EQ(row.GetCell(Q::Sector).ToShort(), 0);
    EXPECT_EQ(Text(row, Q::SubSector), "");
    EXPECT_EQ(Text(row, Q::Name), "");
    EXPECT_EQ(Text(row, Q::Status), "");
    EXPECT_EQ(row.GetCell(Q::Lq45).ToShort(), 0);
    EXPECT_FALSE(row.IsStrikethrough(Q::Id));
    EXPECT_FALSE(row.IsStrikethrough(Q::Code));
    EXPECT_EQ(Text(row, Q::TradeBoard), "Main Board") << "what an unlisted stock does not clear stays";
    EXPECT_EQ(row.GetCell(Q::MarketCap).ToDouble(), 0) << "no shares to count";
}

// Guards against reference facts kept from the row that used to lie in the same place. The TLKM
// row must show its own name and status although BBCA was there before.
TEST_F(QuoteRecordTest, ARowBegunWhereAClearedRowLayShowsItsOwnStock)
{
    DefineReferenceLists();
    ListWithRemarks("BBCA", FullRemarks);
    ListWithRemarks("TLKM", RemarkString(16, {{0, 'Y'}, {1, '1'}}));
    Deliver(QuoteRecord::DeflatedType, Quote("BBCA", "RG", 9000, 9025, 1).ToBytes());
    // The second quote reaches a row that is already known, so both the first fill and the update
    // have run before the table is cleared.
    Deliver(QuoteRecord::DeflatedType, Quote("BBCA", "RG", 9000, 9050, 2).ToBytes());
    ASSERT_EQ(Text(QuoteRow("BBCA.RG"), Q::Name), "BBCA Tbk.");

    // The quotes alone are cleared, as the reference lists stand; the next
    // row is begun by an indicative price, which names nothing.
    Quotes().Clear();
    Deliver(IndicativePriceRecord::DeflatedType,
            IndicativePriceRecord{"TLKM", "RG", 3140, 100, 3130, 100, 3150, 100}.ToBytes());
    // The row already exists here but was not begun by a quote. Skipping the name for known rows
    // would leave it empty, or show the one of BBCA.
    Deliver(QuoteRecord::DeflatedType, Quote("TLKM", "RG", 3130, 3140, 1).ToBytes());
    const DataRow row = QuoteRow("TLKM.RG");
    EXPECT_EQ(Text(row, Q::Name), "TLKM Tbk.");
    EXPECT_EQ(Text(row, Q::Status), "Y1");
}

// Facts remembered for a known row must not hide a change of the record form or of the account
// flag, even though the reference lists stay the same.
TEST_F(QuoteRecordTest, AQuoteOfAKnownRowShowsTheFactsInItsOwnFormAndForTheAccount)
{
    DefineReferenceLists();
    ListWithRemarks("BBCA", FullRemarks, 0);
    Deliver(QuoteRecord::DeflatedType, Quote("BBCA", "RG", 9000, 9025, 1).ToBytes());
    Deliver(QuoteRecord::DeflatedType, Quote("BBCA", "RG", 9000, 9050, 2).ToBytes());
    ASSERT_EQ(Text(QuoteRow("BBCA.RG"), Q::WatchList), FullRemarks.substr(18, 12));

    // The lists stand as they were: only the form of the quote changes, then the account.
    Deliver(QuoteRecord::Type, Quote("BBCA", "RG", 9000, 9050, 3).ToBytes());
    EXPECT_EQ(Text(QuoteRow("BBCA.RG"), Q::WatchList), "Watch");
    // The stock is listed with a syariah flag of 0, but that has no effect before the account flag
    // is set.
    EXPECT_FALSE(QuoteRow("BBCA.RG").IsStrikethrough(Q::Code));
    m_Engine.SetSyariahAccountFlag(true);
    Deliver(QuoteRecord::Type, Quote("BBCA", "RG", 9000, 9050, 4).ToBytes());
    // The account flag alone has changed, and the next quote must already strike the row through.
    EXPECT_TRUE(QuoteRow("BBCA.RG").IsStrikethrough(Q::Code));
}

TEST_F(QuoteRecordTest, ASyariahAccountSeesStocksOutsideTheShariaListStruckThrough)
{
    ListWithRemarks("BBCA", "", 0);
    ListWithRemarks("TLKM", "", 1);
    // Checks on each call that id and code carry the same mark, then returns it.
    const auto struck = [&](const std::string& id)
    {
        const DataRow row = QuoteRow(id);
        EXPECT_EQ(row.IsStrikethrough(Q::Id), row.IsStrikethrough(Q::Code));
        return row.IsStrikethrough(Q::Code);
    };

    Deliver(QuoteRecord::DeflatedType, Quote("BBCA", "RG", 9000, 9025, 1).ToBytes());
    EXPECT_FALSE(struck("BBCA.RG"));
    m_Engine.SetSyariahAccountFlag(true);
    // Setting the account flag does not touch existing rows in this test; the quote delivered
    // after it brings the mark.
    Deliver(QuoteRecord::DeflatedType, Quote("BBCA", "RG", 9000, 9025, 2).ToBytes());
    Deliver(QuoteRecord::DeflatedType, Quote("TLKM", "RG", 3130, 3140, 1).ToBytes());
    EXPECT_TRUE(struck("BBCA.RG"));
    EXPECT_FALSE(struck("TLKM.RG"));

    // With the flag clear the mark is left as it is.
    m_Engine.SetSyariahAccountFlag(false);
    // With the flag off the handler neither sets nor removes the mark, so the row stays struck
    // through.
    Deliver(QuoteRecord::DeflatedType, Quote("BBCA", "RG", 9000, 9025, 3).ToBytes());
    EXPECT_TRUE(struck("BBCA.RG"));

    // A new row does not inherit the marks of the row begun before it, even
    // where the handler leaves the mark alone.
    m_Engine.SetSyariahAccountFlag(true);
    // Another board means another row. It is begun with the flag on, so the row begun before the
    // next one carries the mark.
    Deliver(QuoteRecord::DeflatedType, Quote("BBCA", "TN", 9000, 9025, 1).ToBytes());
    EXPECT_TRUE(struck("BBCA.TN"));
    m_Engine.SetSyariahAccountFlag(false);
    // The flag is off, so the handler leaves the mark alone and the result depends only on the new
    // row starting without one.
    Deliver(QuoteRecord::DeflatedType, Quote("BBCA", "NG", 9000, 9025, 1).ToBytes());
    EXPECT_FALSE(struck("BBCA.NG"));
}

TEST_F(QuoteRecordTest, OnlyTheDeflatedQuoteCarriesTheMarketCapitalisation)
{
    ListWithRemarks("ANTM", "", 1, 1, 24'030'764'725);
    // There is no last price yet, so the previous 500 is multiplied by the share count, giving
    // 12,015,382,362,500.
    Deliver(QuoteRecord::DeflatedType, Quote("ANTM", "RG", 500, 0, 0).ToBytes());
    EXPECT_EQ(Double(QuoteRow("ANTM.RG"), Q::MarketCap), 500.0 * 24'030'764'725);
    Deliver(QuoteRecord::DeflatedType, Quote("ANTM", "RG", 500, 505, 1).ToBytes());
    EXPECT_EQ(Double(QuoteRow("ANTM.RG"), Q::MarketCap), 505.0 * 24'030'764'725);
    // Sent to a board without a row, because the RG row already holds a capitalisation and could
    // not show that the plain form adds none.
    Deliver(QuoteRecord::Type, Quote("ANTM", "TN", 500, 505, 1).ToBytes());
    EXPECT_EQ(Double(QuoteRow("ANTM.TN"), Q::MarketCap), 0);
}

TEST_F(QuoteRecordTest, IndicativePricesFillTheQuoteRowInLots)
{
    Deliver(QuoteRecord::DeflatedType, Quote("BBRI", "RG", 4640, 0, 0).ToBytes());
    // The values after code and board are price and volume for the equilibrium, the bid and the
    // offer. Volumes come in shares and are shown divided by 100.
    Deliver(IndicativePriceRecord::DeflatedType,
            IndicativePriceRecord{"BBRI", "RG", 4650, 250'000, 4640, 120'050, 4630, 99}.ToBytes());
    const DataRow row = QuoteRow("BBRI.RG");
    EXPECT_EQ(row.GetCell(Q::EquilibriumPrice).ToFloat(), 4650.0f);
    EXPECT_EQ(Double(row, Q::EquilibriumVolume), 2'500);
    EXPECT_EQ(Double(row, Q::BidVolume), 1'200.5);
    // Odd lots keep their fraction: 99 shares are 0.99 lots, not 0 or 1.
    EXPECT_EQ(Double(row, Q::OfferVolume), 0.99);
    // The colours compare with the previous price of 4640 from the quote above: 4650 is higher,
    // 4640 is level and 4630 is lower.
    EXPECT_EQ(row.GetTextColour(Q::EquilibriumPrice), StreamColour::Green);
    EXPECT_EQ(row.GetTextColour(Q::BidPrice), StreamColour::Yellow);
    EXPECT_EQ(row.GetTextColour(Q::OfferPrice), StreamColour::Red);

    // Before any quote the row is begun with no previous price.
    Deliver(IndicativePriceRecord::DeflatedType,
            IndicativePriceRecord{"GOTO", "RG", 70, 100, 69, 100, 71, 100}.ToBytes());
    const DataRow fresh = QuoteRow("GOTO.RG");
    EXPECT_EQ(Text(fresh, Q::Code), "GOTO");
    EXPECT_EQ(fresh.GetCell(Q::Previous).ToFloat(), 0.0f);
    // A missing previous price counts as 0 here, so 70 is above it and shows green. The change
    // column of a quote turns yellow in that situation.
    EXPECT_EQ(fresh.GetTextColour(Q::EquilibriumPrice), StreamColour::Green);
    Deliver(IndicativePriceRecord::DeflatedType,
            IndicativePriceRecord{"GOTO", "", 70, 1, 69, 1, 71, 1}.ToBytes());
    // The record without a board is dropped, which leaves the rows of BBRI and GOTO.
    EXPECT_EQ(Quotes().GetRowCount(), 2);
}

TEST_F(QuoteRecordTest, StockListEntriesInTheirThreeLayouts)
{
    DefineReferenceLists();
    // The start-up loader's row: the stream keeps what it does not carry.
    ListWithRemarks("BBCA", "", 1, 1, 123'275'050'000);
    // The values are code, board, name, stock type, remarks and the remark string. The blanks
    // around the stock type show which layout trims it.
    const StockListRecord entry{"BBCA", "RG", "Bank Central Asia Tbk.", "  Saham  ", "--U", FullRemarks};

    struct Case
    {
        std::uint8_t type;
        const char* stockType;
        const char* index;
    };
    for (const Case& c :
         {Case{StockListRecord::Type, "", ""}, Case{StockListRecord::SecondType, "  Saham  ", "LQ45#IDX30#"},
          Case{StockListRecord::DeflatedType, "Saham", "LQ45#IDX30#"}})
    {
        SCOPED_TRACE(int(c.type));
        {
            // The stock type is emptied before each layout, so a text left by the previous case
            // cannot pass for this one. The index list is not reset, so the layout expecting an
            // empty one runs first.
            DataTable::ScopedLock lock(m_Engine.GetReference().GetStockListTable());
            m_Engine.GetReference().GetStockListTable().FindRow("BBCA")->SetString(S::StockType, "");
        }
        Deliver(c.type, entry.ToBytes(c.type));
        const DataRow row = ListRow("BBCA");
        EXPECT_EQ(Text(row, S::Name), "Bank Central Asia Tbk.");
        EXPECT_EQ(Text(row, S::Remarks), "--U");
        EXPECT_EQ(Text(row, S::Remarks2), FullRemarks);
        // The first layout brings no stock type, the second keeps the blanks and the deflated one
        // trims them.
        EXPECT_EQ(Text(row, S::StockType), c.stockType);
        EXPECT_EQ(Text(row, S::Index), c.index);
        EXPECT_EQ(row.GetCell(S::Syariah).ToShort(), 1);
        // The share count and the syariah flag come from the loader's row, so an entry has to
        // update that row and not rebuild it.
        EXPECT_EQ(Double(row, S::TotalShares), 123'275'050'000);
    }

    // The deflated list names every board: the negotiated one is not listed,
    // and an empty stock type leaves the one listed.
    StockListRecord other = entry;
    other.Code = "ASII";
    other.Board = "NG";
    Deliver(StockListRecord::DeflatedType, other.ToBytes(StockListRecord::DeflatedType));
    EXPECT_EQ(m_Engine.GetReference().GetStockListTable().FindRow("ASII"), nullptr);
    // The same entry on the TN board is accepted, so it is the board that kept it out before.
    other.Board = "TN";
    other.StockType = "";
    Deliver(StockListRecord::DeflatedType, other.ToBytes(StockListRecord::DeflatedType));
    EXPECT_EQ(Text(ListRow("ASII"), S::Name), "Bank Central Asia Tbk.");
    // Puts "Saham" back first, so that the following entry with an empty stock type has something
    // it could wrongly erase.
    Deliver(StockListRecord::DeflatedType, entry.ToBytes(StockListRecord::DeflatedType));
    other.Code = "BBCA";
    Deliver(StockListRecord::DeflatedType, other.ToBytes(StockListRecord::DeflatedType));
    EXPECT_EQ(Text(ListRow("BBCA"), S::StockType), "Saham");
    other.Code = "";
    // An entry without a code adds no row; BBCA and ASII remain the only two.
    Deliver(StockListRecord::SecondType, other.ToBytes(StockListRecord::SecondType));
    EXPECT_EQ(m_Engine.GetReference().GetStockListTable().GetRowCount(), 2);
}

TEST_F(QuoteRecordTest, RemarkDefinitionsNameSectorsAndSubSectors)
{
    // Fills in the initial sector names and colours, which the definitions below partly replace.
    m_Engine.InitSectorList();
    Define(RemarkRecord::RemarkDeflatedType, 14, "3", "BASIC-IND");
    // The two-digit value is the index into the sub-sectors, so "31" names entry 31.
    Define(RemarkRecord::RemarkType, 15, "31", "CEMENT");
    Define(RemarkRecord::RemarkType, 15, "36", "ANIMAL FEED");
    Define(RemarkRecord::RemarkType, 0, "0", "position 0 is no definition");
    Define(RemarkRecord::RemarkType, -4, "M", "nor is a negative one");
    {
        auto sectors = m_Engine.GetReference().GetSectors();
        auto subSectors = m_Engine.GetReference().GetSubSectors();
        EXPECT_EQ(sectors[3].Name, "BASIC-IND");
        EXPECT_EQ(sectors[3].Colour, 0xFCB7B7) << "the colour stays";
        // No definition was sent for sector 2, so it still has its initial name.
        EXPECT_EQ(sectors[2].Name, "MINING");
        EXPECT_EQ(subSectors[31].SubSectorName, "CEMENT");
        EXPECT_EQ(subSectors[36].SubSectorName, "ANIMAL FEED");
    }
    DataTable& remarks = m_Engine.GetReference().GetRemarkTable();
    // Two sub-sectors and one sector are stored; the definitions at positions 0 and -4 are
    // dropped.
    EXPECT_EQ(remarks.GetRowCount(), 3);
    // The key joins position and value with a dot.
    const DataRow row = RowByKey(remarks, "15.31");
    EXPECT_EQ(Text(row, RemarkColumn::Id), "15.31");
    EXPECT_EQ(row.GetCell(RemarkColumn::Type).GetKind(), CellValue::KindInt);
    EXPECT_EQ(Int(row, RemarkColumn::Type), 15);
    EXPECT_EQ(Text(row, RemarkColumn::Value), "31");

    // A definition sent again replaces the earlier one.
    Deliver(RemarkRecord::RemarkType, RemarkRecord{15, "31", "SEMEN", 7, 9}.ToBytes());
    EXPECT_EQ(remarks.GetRowCount(), 3);
    EXPECT_EQ(Text(RowByKey(remarks, "15.31"), RemarkColumn::Description), "SEMEN");
    // The last number of the record lands in the End column, which shows that the whole row is
    // replaced and not only the description.
    EXPECT_EQ(Int(RowByKey(remarks, "15.31"), RemarkColumn::End), 9);
}

TEST_F(QuoteRecordTest, NotationDefinitionsOfTheSectorPositionAreColours)
{
    // Position 14 leads to the colour table and other positive positions to the notation table.
    // The entry at position 0 goes to neither.
    Define(RemarkRecord::NotationDeflatedType, 14, "A", "FF");
    Define(RemarkRecord::NotationType, 18, "X", "Special monitoring");
    Define(RemarkRecord::NotationType, 0, "0", "ignored");

    ASSERT_EQ(m_Engine.GetReference().GetNotationColourTable().GetRowCount(), 1);
    EXPECT_EQ(
        Text(RowByKey(m_Engine.GetReference().GetNotationColourTable(), "14.A"), NotationColumn::Description),
        "FF");
    DataTable& notations = m_Engine.GetReference().GetNotationTable();
    EXPECT_EQ(notations.GetRowCount(), 2) << "the seed row and 18.X";
    EXPECT_EQ(Text(RowByKey(notations, "00.0"), NotationColumn::Description), "ALL");
    EXPECT_EQ(Int(RowByKey(notations, "18.X"), NotationColumn::Type), 18);

    // A stock with A at position 14 shows its code, sector, sub-sector and name in that colour.
    ListWithRemarks("BBNI", RemarkString(16, {{14, 'A'}}));
    Deliver(QuoteRecord::DeflatedType, Quote("BBNI", "RG", 4950, 4960, 1).ToBytes());
    const DataRow row = QuoteRow("BBNI.RG");
    for (const int column : {Q::Code, Q::Sector, Q::SubSector, Q::Name})
        EXPECT_EQ(row.GetTextColour(column), 0x0000FF) << column;
    // The id column is left out of the colouring.
    EXPECT_EQ(row.GetTextColour(Q::Id), StreamColour::Default);

    // The colour is read as a hexadecimal number the way strtoul reads one.
    const std::pair<const char*, int> colours[] = {
        {"a3aefc", 0xA3AEFC}, {"0x00FF00", 0x00FF00},
        {"  FF", 0xFF},       {"+1F", 0x1F},
        {"12G4", 0x12},       {"zz", 0},
        {"-1", -1},           {"FFFFFFFFFFFFFFFFFF", -1},
    };
    // Reading stops at the first character that is no hexadecimal digit, so "12G4" gives 0x12 and
    // "zz" gives 0. For "-1" and for a number too large, strtoul yields the largest unsigned long,
    // which becomes -1 as an int.
    for (int i = 0; i < static_cast<int>(std::size(colours)); ++i)
    {
        Define(RemarkRecord::NotationDeflatedType, 14, "A", colours[i].first);
        // A new quote has to follow each redefinition for the row to take the colour; the
        // frequency grows with it as it would with new trades.
        Deliver(QuoteRecord::DeflatedType, Quote("BBNI", "RG", 4950, 4960, 2 + i).ToBytes());
        EXPECT_EQ(QuoteRow("BBNI.RG").GetTextColour(Q::Code), colours[i].second) << colours[i].first;
    }
}
