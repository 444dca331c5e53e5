/*
 * Feeds hand-written server replies to the loaders of ReferenceListParser and checks the returned
 * status, the table rows, the name-to-code map and the search database they leave behind. A
 * fixture owns a ReferenceData and hands its tables to the loader by reference, so successive
 * loads in one test act on the same state. The one-day tests extend the stock fixture, because
 * that loader copies its rows out of a stock list that must be filled first. A result of 1 covers
 * a load that merely stopped early at an unreadable line, while -1 means a malformed reply.
 */
#include <climits>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/reference/ReferenceData.h"
#include "engine/reference/ReferenceListParser.h"
#include "engine/reference/SearchDatabase.h"
#include "tables/DataTable.h"
#include "tests/support/TempWorkDir.h"

namespace
{
namespace S = StockListColumn;
namespace B = BrokerListColumn;
namespace E = EtfListColumn;

/// A stock line of the "stockInit" reply.
std::string StockLine(const std::string& code, const std::string& board, const std::string& name,
                      const std::string& rest = "8500,8,\"Bank\",true,false,100,123275050000,\"--\"")
{
    // Code and board get their JSON quotes here, but the name goes in raw, so a caller quotes it
    // itself or passes a bare null. The default rest has eight elements, which makes eleven with
    // code, board and name; the malformed cases below show that ten are too few.
    return R"({"data":[")" + code + R"(",")" + board + R"(",)" + name + "," + rest + "]}";
}

std::string Text(const DataTable& t, const std::string& key, int column)
{
    // Stays in place when the key is not found, so a missing row can be told from a row with an
    // empty cell.
    std::string out = "<no row>";
    // The row pointer refers to a row of the table, so the lock spans both the lookup and the
    // read.
    DataTable::ScopedLock lock(t);
    if (const DataRow* row = t.FindRow(key))
        row->GetString(column, out);
    return out;
}

int Int(const DataTable& t, const std::string& key, int column)
{
    // No expectation in these tests uses INT_MIN, so a missing row shows up as a failed
    // comparison.
    int out = INT_MIN;
    DataTable::ScopedLock lock(t);
    if (const DataRow* row = t.FindRow(key))
        row->GetInt(column, out);
    return out;
}

// Loading a stock list involves a database file under the relative path cdb/, which is why the
// fixture builds on a temporary working directory.
class StockListTest : public TempWorkDirTest
{
protected:
    int Load(const std::string& reply)
    {
        return ReferenceListParser::LoadStockList(reply, m_Stocks, m_Search, m_NameToCode, m_SectorColours);
    }

    // Must stay ahead of the two references below: members are initialised in the order of
    // declaration, and both bind to objects obtained from this one.
    ReferenceData m_Reference;
    DataTable& m_Stocks = m_Reference.GetStockListTable();
    SearchDatabase& m_Search = m_Reference.GetStockSearchDb();
    NameToCodeMap m_NameToCode;
    // Sectors such as 2 and 77 are left out on purpose of the tests that need a sector without a
    // colour.
    SectorColourMap m_SectorColours{{0, 0xFFFFFF}, {8, 0xA3AEFC}};
};
} // namespace

// The name map and the search database both hold names in this form, so spellings that differ in
// case or spacing fold to one key. Punctuation stays, as the full stop shows.
TEST(NameKey, UpperCasesAsciiAndDropsEveryWhiteSpace)
{
    EXPECT_EQ(ReferenceListParser::NameKey("Alpha Beta Tbk."), "ALPHABETATBK.");
    // Covers all six ASCII white-space characters, with the space at both ends.
    EXPECT_EQ(ReferenceListParser::NameKey(" a\tb\nc\vd\fe\rf "), "ABCDEF");
    // Bytes outside ASCII (UTF-8 of "é") pass unchanged.
    EXPECT_EQ(ReferenceListParser::NameKey("caf\xC3\xA9 x"), "CAF\xC3\xA9X");
}

TEST_F(StockListTest, FillsRowsOfRegularBoardLinesAndTheirSearchTexts)
{
    // Two of the four lines must leave no trace: the TN line, which would otherwise overwrite the
    // name of BBCA, and the NULL line, whose name is null. ANTM has a number as its eleventh
    // element, where the remarks belong, and a surplus twelfth one that is passed over.
    const std::string reply = StockLine("BBCA", "RG", "\"Bank Central Asia Tbk.\"") + "\n" +
                              StockLine("BBCA", "TN", "\"Cash Board Copy\"") + "\n" +
                              StockLine("NULL", "RG", "null") + "\n" +
                              StockLine("ANTM", "RG", "\"Aneka Tambang Tbk.\"",
                                        "1500,2,null,false,true,100,24030764725,7,\"ignored\"") +
                              "\n";
    EXPECT_EQ(Load(reply), 1);

    ASSERT_EQ(m_Stocks.GetRowCount(), 2);
    DataTable::ScopedLock lock(m_Stocks);
    const DataRow* bbca = m_Stocks.FindRow("BBCA");
    ASSERT_NE(bbca, nullptr);
    EXPECT_EQ(bbca->GetCell(S::Name).ToString(), "Bank Central Asia Tbk.");
    // The argument types matter here: float for the price, short for sector and flags, int for the
    // lot, and double for the share count, which does not fit 32 bits.
    EXPECT_EQ(bbca->GetCell(S::Previous), CellValue(8500.0f));
    EXPECT_EQ(bbca->GetCell(S::Sector), CellValue(short(8)));
    EXPECT_EQ(bbca->GetCell(S::SubSector).ToString(), "Bank");
    // The colour is not part of the line; it comes from the entry for sector 8 in the colour map.
    EXPECT_EQ(bbca->GetCell(S::Colour), CellValue(0xA3AEFC));
    EXPECT_EQ(bbca->GetCell(S::Lq45), CellValue(short(1)));
    EXPECT_EQ(bbca->GetCell(S::Syariah), CellValue(short(0)));
    EXPECT_EQ(bbca->GetCell(S::SharesLot), CellValue(100));
    EXPECT_EQ(bbca->GetCell(S::TotalShares), CellValue(123275050000.0));
    EXPECT_EQ(bbca->GetCell(S::Remarks).ToString(), "--");
    // No element of the line supplies this column. A new row is expected to hold a dash, whereas
    // the reload test shows that a value already present is kept.
    EXPECT_EQ(bbca->GetCell(S::Remarks2).ToString(), "-");

    const DataRow* antm = m_Stocks.FindRow("ANTM");
    ASSERT_NE(antm, nullptr);
    EXPECT_EQ(antm->GetCell(S::SubSector).ToString(), "") << "null sub-sector";
    EXPECT_EQ(antm->GetCell(S::Colour), CellValue(0)) << "sector 2 is not in the colour map";
    EXPECT_EQ(antm->GetCell(S::Remarks).ToString(), "") << "a number where text belongs";
    EXPECT_EQ(m_Stocks.FindRow("NULL"), nullptr);

    // Comparing the whole map also proves that the TN and NULL lines added no name.
    EXPECT_EQ(m_NameToCode, (NameToCodeMap{{"BANKCENTRALASIATBK.", "BBCA"}, {"ANEKATAMBANGTBK.", "ANTM"}}));
    EXPECT_TRUE(m_Search.IsOpen());
    // A stock adds two texts, its name key and its code, and an exact search finds either one by
    // itself.
    for (const std::string text : {"BANKCENTRALASIATBK.", "BBCA", "ANEKATAMBANGTBK.", "ANTM"})
        EXPECT_EQ(m_Search.Retrieve(text, SearchDatabase::Exact, 1), std::vector<std::string>{text}) << text;
    EXPECT_TRUE(m_Search.Retrieve("CASHBOARDCOPY", SearchDatabase::Exact, 1).empty()) << "TN adds no text";
}

TEST_F(StockListTest, ReloadOverwritesKnownStocksButKeepsWhatTheStreamFilled)
{
    {
        // The inner block releases the lock before Load works on the same table.
        DataTable::ScopedLock lock(m_Stocks);
        DataRow* row = m_Stocks.BeginRow();
        row->SetString(S::Code, "TLKM");
        row->SetString(S::Remarks2, "--U-------------------------");
        row->SetString(S::StockType, "ORDI");
        row->SetString(S::Index, "LQ45");
        // Differs from both colours in the map, so its survival shows that the load did not write
        // the column.
        row->SetInt(S::Colour, 0x123456);
        m_Stocks.CommitRow();
    }
    // Taken after the row made by hand was committed, so the one line loaded next accounts for the
    // whole difference of 1.
    const int version = m_Stocks.GetVersion();
    EXPECT_EQ(Load(StockLine("TLKM", "RG", "\"Telkom Indonesia (Persero) Tbk.\"",
                             "3150,77,\"Telco\",true,true,100,99062216600,\"x\"")),
              1);

    // The known code was updated in place and not appended as a second row.
    EXPECT_EQ(m_Stocks.GetRowCount(), 1);
    EXPECT_EQ(m_Stocks.GetVersion(), version + 1) << "an in-place update is committed";
    EXPECT_EQ(Text(m_Stocks, "TLKM", S::Name), "Telkom Indonesia (Persero) Tbk.");
    EXPECT_EQ(Text(m_Stocks, "TLKM", S::SubSector), "Telco");
    EXPECT_EQ(Int(m_Stocks, "TLKM", S::SharesLot), 100);
    EXPECT_EQ(Text(m_Stocks, "TLKM", S::Remarks2), "--U-------------------------");
    EXPECT_EQ(Text(m_Stocks, "TLKM", S::StockType), "ORDI");
    EXPECT_EQ(Text(m_Stocks, "TLKM", S::Index), "LQ45");
    EXPECT_EQ(Int(m_Stocks, "TLKM", S::Colour), 0x123456) << "sector 77 is not listed: colour kept";
}

TEST_F(StockListTest, SameNameKeyKeepsTheFirstCodeButBothAreSearchable)
{
    // The names differ in case and in the number of spaces, yet both fold to TWINNAME. The map can
    // hold one code for that key and keeps AAAA, while the database receives the text once per
    // stock and so returns it twice.
    const std::string reply =
        StockLine("AAAA", "RG", "\"Twin Name\"") + "\n" + StockLine("BBBB", "RG", "\"TWIN  name\"") + "\n";
    EXPECT_EQ(Load(reply), 1);
    EXPECT_EQ(m_NameToCode.at("TWINNAME"), "AAAA");
    EXPECT_EQ(m_Search.Retrieve("TWINNAME", SearchDatabase::Exact, 1),
              (std::vector<std::string>{"TWINNAME", "TWINNAME"}));
    EXPECT_EQ(m_Stocks.GetRowCount(), 2);
}

TEST_F(StockListTest, LineThatIsNotJsonEndsTheLoadAsRead)
{
    // Separates two kinds of odd line. The array is valid JSON, so it is skipped and BBRI after it
    // still loads; the HTML is not JSON, so reading stops there and BMRI is never reached. The
    // result is still 1, and the search database is completed with what was read.
    const std::string reply = "[1,2,3]\n" + StockLine("BBRI", "RG", "\"Bank Rakyat Indonesia\"") +
                              "\n<html>Bad Gateway</html>\n" + StockLine("BMRI", "RG", "\"Bank Mandiri\"");
    EXPECT_EQ(Load(reply), 1);
    EXPECT_NE(Text(m_Stocks, "BBRI", S::Name), "<no row>") << "a JSON line that is not an object is skipped";
    EXPECT_EQ(Text(m_Stocks, "BMRI", S::Name), "<no row>");
    EXPECT_TRUE(m_Search.IsOpen());
    EXPECT_EQ(m_Search.Retrieve("BBRI", SearchDatabase::Exact, 1).size(), 1u);
}

TEST_F(StockListTest, EmptyOrFailedReplyWritesAnEmptyDatabase)
{
    // The first reply has no content and the second is plain error text that fails as JSON on its
    // first line. Both count as a finished load of nothing.
    for (const std::string reply : {"", "Could not resolve host: trading.example"})
    {
        EXPECT_EQ(Load(reply), 1);
        EXPECT_EQ(m_Stocks.GetRowCount(), 0);
        // A version of 0 shows that no row was committed, not merely that none remained.
        EXPECT_EQ(m_Stocks.GetVersion(), 0);
        EXPECT_TRUE(m_Search.IsOpen());
    }
}

TEST_F(StockListTest, MalformedLineEndsTheLoadWithRowsKeptAndSearchClosed)
{
    // Each entry breaks one thing in an otherwise acceptable line. Code, board, numbers and flags
    // are strict about their type, in contrast to sub-sector and remarks, where the first test has
    // a null and a number read as empty text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"no data", R"({"date":[]})"},
        {"data not an array", R"({"data":{"0":"BBCA"}})"},
        {"ten elements", R"({"data":["X","RG","n",1,1,"s",true,true,100,1]})"},
        {"previous as text", StockLine("X", "RG", "\"n\"", "\"8500\",8,\"s\",true,false,100,1,\"r\"")},
        {"sector as bool", StockLine("X", "RG", "\"n\"", "8500,true,\"s\",true,false,100,1,\"r\"")},
        {"lot null", StockLine("X", "RG", "\"n\"", "8500,8,\"s\",true,false,null,1,\"r\"")},
        {"shares as text", StockLine("X", "RG", "\"n\"", "8500,8,\"s\",true,false,100,\"1\",\"r\"")},
        {"LQ45 as number", StockLine("X", "RG", "\"n\"", "8500,8,\"s\",1,false,100,1,\"r\"")},
        {"syariah null", StockLine("X", "RG", "\"n\"", "8500,8,\"s\",true,null,100,1,\"r\"")},
        {"code as number", R"({"data":[7,"RG","n",1,1,"s",true,true,100,1,"r"]})"},
        {"board null", R"({"data":["X",null,"n",1,1,"s",true,true,100,1,"r"]})"},
    };
    for (const auto& [name, bad] : cases)
    {
        // A fresh directory and fresh tables per case keep one case from affecting the next, above
        // all in the file check at the end. Being declared first, the directory is destroyed last,
        // after the objects that work in it.
        TempWorkDir dir;
        ReferenceData reference;
        DataTable& stocks = reference.GetStockListTable();
        SearchDatabase& search = reference.GetStockSearchDb();
        NameToCodeMap map;
        // The bad line sits between two good ones: INDF before it must be kept and ICBP after it
        // must not be reached, which gives the row count of 1.
        const std::string reply = StockLine("INDF", "RG", "\"Indofood Sukses Makmur\"") + "\n" + bad + "\n" +
                                  StockLine("ICBP", "RG", "\"Indofood CBP\"");
        EXPECT_EQ(ReferenceListParser::LoadStockList(reply, stocks, search, map, m_SectorColours), -1)
            << name;
        EXPECT_EQ(stocks.GetRowCount(), 1) << name;
        EXPECT_NE(Text(stocks, "INDF", S::Name), "<no row>") << name;
        // No database was complete before: there is none to search, and the
        // broken reply's does not take its place.
        EXPECT_FALSE(search.IsOpen()) << name;
        EXPECT_FALSE(std::filesystem::exists("cdb/stockList.db")) << name;
    }
}

TEST_F(StockListTest, NumbersOutsideTheirWidthAreCutAndHeld)
{
    // Two kinds of overflow are handled differently. The sector is cut to 16 bits, 65544 - 65536 =
    // 8, and the colour is then looked up for 8. The lot of 1e12 is held at INT_MAX instead. A
    // negative share count passes through unchanged.
    EXPECT_EQ(Load(StockLine("WIDE", "RG", "\"Wide\"", "1234.5,65544,\"s\",false,false,1e12,-5,null")), 1);
    DataTable::ScopedLock lock(m_Stocks);
    const DataRow* row = m_Stocks.FindRow("WIDE");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetCell(S::Previous), CellValue(1234.5f));
    EXPECT_EQ(row->GetCell(S::Sector), CellValue(short(8))) << "the low 16 bits of 65544";
    EXPECT_EQ(row->GetCell(S::Colour), CellValue(0xA3AEFC));
    EXPECT_EQ(row->GetCell(S::SharesLot), CellValue(INT_MAX));
    EXPECT_EQ(row->GetCell(S::TotalShares), CellValue(-5.0));
}

namespace
{
// Starts with two stocks already listed, since the one-day reply carries just ids and boards and
// the row contents come from the stock list.
class OneDayListTest : public StockListTest
{
protected:
    OneDayListTest()
    {
        Load(StockLine("ABCD", "RG", "\"Abcd Tbk\"", "500,3,\"Chem\",false,true,100,1000,\"r\"") + "\n" +
             StockLine("EFGH", "RG", "\"Efgh Tbk\""));
        DataTable::ScopedLock lock(m_Stocks);
        // Replaces the dash of a new row with a distinct text, so a copied value can be told from
        // a default.
        m_Stocks.FindRow("ABCD")->SetString(S::Remarks2, "ABCD-REMARKS2");
    }

    int LoadOneDay(const std::string& reply)
    {
        // The stock list is the source and the one-day table the target; the name map is filled
        // again from the copied names.
        return ReferenceListParser::LoadOneDayStockList(reply, m_Stocks, m_OneDay, m_NameToCode);
    }

    DataTable& m_OneDay = m_Reference.GetOneDayStockListTable();
};
} // namespace

TEST_F(OneDayListTest, CopiesListedRegularStocksByTheCodeBeforeTheDot)
{
    // The fixture's stock load has already filled the map; emptying it makes sure the entries
    // checked at the end come from the one-day load.
    m_NameToCode.clear();
    // ABCD.X is cut at the dot and found as ABCD. EFGH is passed over on board TN but taken from
    // the third line, where the order of the members is swapped. ZZZZ is not in the stock list and
    // adds nothing, and the object on the second line is skipped. That leaves two rows.
    const std::string reply =
        R"([{"id":"ABCD.X","board":"RG"},{"id":"EFGH","board":"TN"},{"id":"ZZZZ","board":"RG"}])"
        "\n"
        R"({"not":"an array"})"
        "\n"
        R"([{"board":"RG","id":"EFGH"}])";
    EXPECT_EQ(LoadOneDay(reply), 1);

    EXPECT_EQ(m_OneDay.GetRowCount(), 2);
    DataTable::ScopedLock lock(m_OneDay);
    const DataRow* abcd = m_OneDay.FindRow("ABCD");
    ASSERT_NE(abcd, nullptr);
    EXPECT_EQ(abcd->GetCell(S::Name).ToString(), "Abcd Tbk");
    EXPECT_EQ(abcd->GetCell(S::Previous), CellValue(500.0f));
    EXPECT_EQ(abcd->GetCell(S::Sector), CellValue(short(3)));
    EXPECT_EQ(abcd->GetCell(S::SubSector).ToString(), "Chem");
    EXPECT_EQ(abcd->GetCell(S::Syariah), CellValue(short(1)));
    EXPECT_EQ(abcd->GetCell(S::TotalShares), CellValue(1000.0));
    EXPECT_EQ(abcd->GetCell(S::Remarks).ToString(), "r");
    EXPECT_EQ(abcd->GetCell(S::Remarks2).ToString(), "ABCD-REMARKS2");
    EXPECT_NE(m_OneDay.FindRow("EFGH"), nullptr);
    EXPECT_EQ(m_NameToCode, (NameToCodeMap{{"ABCDTBK", "ABCD"}, {"EFGHTBK", "EFGH"}}));
}

TEST_F(OneDayListTest, ReloadKeepsRemarks2OfKnownRowsAndNeverWritesTheStockList)
{
    EXPECT_EQ(LoadOneDay(R"([{"id":"ABCD","board":"RG"}])"), 1);
    {
        DataTable::ScopedLock lock(m_Stocks);
        // Both columns change in the source, but the second load may carry over just the name:
        // Remarks2 is copied when the one-day row is created and then left alone.
        m_Stocks.FindRow("ABCD")->SetString(S::Remarks2, "CHANGED");
        m_Stocks.FindRow("ABCD")->SetString(S::Name, "Abcd Baru Tbk");
    }
    // Read after the edits above, so a difference could come from the second load alone.
    const int stockVersion = m_Stocks.GetVersion();
    EXPECT_EQ(LoadOneDay(R"([{"id":"ABCD","board":"RG"}])"), 1);
    EXPECT_EQ(Text(m_OneDay, "ABCD", S::Remarks2), "ABCD-REMARKS2");
    EXPECT_EQ(Text(m_OneDay, "ABCD", S::Name), "Abcd Baru Tbk");
    EXPECT_EQ(m_Stocks.GetVersion(), stockVersion);
}

TEST_F(OneDayListTest, MalformedElementEndsTheLoadNonJsonLineEndsItAsRead)
{
    // ABCD is valid and comes first in each reply, so one row must remain whatever follows. A
    // wrong element inside an array gives -1, while a line that is not JSON ends the load with 1
    // and hides the EFGH line after it.
    const std::vector<std::pair<std::string, int>> cases = {
        {R"([{"id":"ABCD","board":"RG"},"EFGH"])", -1},
        {R"([{"id":"ABCD","board":"RG"},{"id":"EFGH"}])", -1},
        {R"([{"id":"ABCD","board":"RG"},{"id":5,"board":"RG"}])", -1},
        {R"([{"id":"ABCD","board":"RG"},{"id":"EFGH","board":null}])", -1},
        {"[{\"id\":\"ABCD\",\"board\":\"RG\"}]\nnot json\n[{\"id\":\"EFGH\",\"board\":\"RG\"}]", 1},
    };
    for (const auto& [reply, result] : cases)
    {
        // The table is shared by the cases; without this, the row of an earlier case could satisfy
        // the checks.
        m_OneDay.Clear();
        EXPECT_EQ(LoadOneDay(reply), result) << reply;
        EXPECT_EQ(m_OneDay.GetRowCount(), 1) << reply;
        EXPECT_NE(Text(m_OneDay, "ABCD", S::Name), "<no row>") << reply;
    }
}

namespace
{
// Needs no colour map, unlike the stock fixture, because a broker's colour follows from its type.
class BrokerListTest : public TempWorkDirTest
{
protected:
    int Load(const std::string& reply)
    {
        return ReferenceListParser::LoadBrokerList(reply, m_Brokers, m_Search, m_NameToCode);
    }

    ReferenceData m_Reference;
    DataTable& m_Brokers = m_Reference.GetBrokerListTable();
    SearchDatabase& m_Search = m_Reference.GetBrokerSearchDb();
    NameToCodeMap m_NameToCode;
};
} // namespace

TEST_F(BrokerListTest, ColourFollowsTheType)
{
    // Types 1 and 2 have their own colours and the other values tried share a third. 2.9 is cut to
    // 2 and gets 0x7FFF00; rounding to 3 would give 0xFF00FF.
    const std::vector<std::pair<std::string, int>> cases = {{"1", 0x00FFFF},  {"2", 0x7FFF00},
                                                            {"3", 0xFF00FF},  {"0", 0xFF00FF},
                                                            {"-1", 0xFF00FF}, {"2.9", 0x7FFF00}};
    for (const auto& [type, colour] : cases)
    {
        EXPECT_EQ(Load(R"({"data":["CC","Broker Sekuritas",)" + type + "]}"), 1);
        EXPECT_EQ(Int(m_Brokers, "CC", B::Colour), colour) << type;
    }
}

TEST_F(BrokerListTest, FillsRowsOverwritesKnownBrokersAndSearchesByPartialName)
{
    EXPECT_EQ(Load(R"({"data":["CC","Mandiri Sekuritas",1]})"
                   "\n"
                   R"({"data":["YP","Mirae Asset Sekuritas Indonesia",2,"ignored"]})"),
              1);
    // The second reply renames CC and gives its former name to the new code XX. The map outlives
    // the reload, so MANDIRISEKURITAS still leads to CC, whereas the search database is built anew
    // from this reply.
    EXPECT_EQ(Load(R"({"data":["CC","Mandiri Sekuritas Baru",3]})"
                   "\n"
                   R"({"data":["XX","Mandiri Sekuritas",1]})"
                   "\n"
                   R"({"data":["YP","Mirae Asset Sekuritas Indonesia",2]})"),
              1);

    // CC and YP were overwritten in place and XX was added.
    EXPECT_EQ(m_Brokers.GetRowCount(), 3);
    EXPECT_EQ(Text(m_Brokers, "CC", B::Name), "Mandiri Sekuritas Baru");
    EXPECT_EQ(Int(m_Brokers, "CC", B::Type), 3);
    EXPECT_EQ(Int(m_Brokers, "CC", B::Colour), 0xFF00FF);
    EXPECT_EQ(m_NameToCode.at("MANDIRISEKURITAS"), "CC") << "the first code of a name stays";

    // The database holds only the last reply's names, and no codes.
    EXPECT_TRUE(m_Search.Retrieve("CC", SearchDatabase::Exact, 1).empty());
    // Overlap mode at 0.6 finds the full name from its beginning alone, where an exact search
    // would need the whole key.
    EXPECT_EQ(m_Search.Retrieve("MIRAE", SearchDatabase::Overlap, 0.6),
              std::vector<std::string>{"MIRAEASSETSEKURITASINDONESIA"});
    const auto mandiri = m_Search.Retrieve("MANDIRI", SearchDatabase::Overlap, 0.6);
    EXPECT_EQ(mandiri.size(), 2u) << "both Mandiri names of the last reply";
}

TEST_F(BrokerListTest, LineWithoutDataEndsTheLoadAsRead)
{
    // An object without data is a normal end here and returns 1, whereas the same omission in a
    // stock line gives -1. The broker line after it is not read.
    EXPECT_EQ(Load(R"({"status":"maintenance"})"
                   "\n"
                   R"({"data":["CC","Mandiri Sekuritas",1]})"),
              1);
    EXPECT_EQ(m_Brokers.GetRowCount(), 0);
    EXPECT_TRUE(m_Search.IsOpen());
    EXPECT_TRUE(m_Search.Retrieve("MANDIRISEKURITAS", SearchDatabase::Exact, 1).empty());

    // The array is skipped, CC is loaded, and the empty object ends the load before YP, which
    // leaves one row.
    EXPECT_EQ(Load("[\"skipped\"]\n{\"data\":[\"CC\",\"Mandiri "
                   "Sekuritas\",1]}\n{}\n{\"data\":[\"YP\",\"Mirae\",2]}"),
              1);
    EXPECT_EQ(m_Brokers.GetRowCount(), 1);
}

TEST_F(BrokerListTest, MalformedLineEndsTheLoadWithSearchClosed)
{
    // In turn: data that is not an array, too few elements, a number as name, a number as code,
    // and a type given as text.
    for (const std::string bad : {R"({"data":"CC"})", R"({"data":["CC","Name"]})", R"({"data":["CC",1,1]})",
                                  R"({"data":[1,"Name",1]})", R"({"data":["CC","Name","1"]})"})
    {
        // Drops the row of the previous case, so the count of 1 below stands for the good line of
        // this reply.
        m_Brokers.Clear();
        EXPECT_EQ(Load(R"({"data":["AK","UBS Sekuritas Indonesia",2]})"
                       "\n" +
                       bad),
                  -1)
            << bad;
        EXPECT_EQ(m_Brokers.GetRowCount(), 1) << bad;
        EXPECT_FALSE(m_Search.IsOpen()) << bad;
    }
}

TEST(EtfList, AddsNewEtfsOnlyAndReadsMissingMembersAsZero)
{
    ReferenceData reference;
    DataTable& etfs = reference.GetEtfListTable();
    // The whole reply is one JSON array that may span lines, not one document per line. Of the
    // four elements two become rows: the plain string and the object without an ETFId are passed
    // over, and the unknown member Extra is ignored.
    const std::string first = R"([{"ETFId":"XIIT","Description":"Premier ETF IDX30","BufAccount":"B1",
        "DealerId":"D1","TradeAccount":"T1","BUpPrice":520.5,"SDiscPrice":510,"Spread":1.5,"Flags":3,
        "Cash":12500000000,"MaxCU":40,"UnitSize":100000,"Extra":true},
        "not an object",
        {"ETFId":"R-LQ45X","Cash":"lots","Spread":2,"Spread":2.5},
        {"Description":"no id"}])";
    EXPECT_EQ(ReferenceListParser::LoadEtfList(first, etfs), 1);
    EXPECT_EQ(etfs.GetRowCount(), 2);
    {
        DataTable::ScopedLock lock(etfs);
        const DataRow* xiit = etfs.FindRow("XIIT");
        ASSERT_NE(xiit, nullptr);
        EXPECT_EQ(xiit->GetCell(E::Description).ToString(), "Premier ETF IDX30");
        EXPECT_EQ(xiit->GetCell(E::TradeAccount).ToString(), "T1");
        EXPECT_EQ(xiit->GetCell(E::BuyUpPrice), CellValue(520.5f));
        EXPECT_EQ(xiit->GetCell(E::SellDiscountPrice), CellValue(510.0f));
        EXPECT_EQ(xiit->GetCell(E::Flags), CellValue(3)) << "an int value in the short column";
        // 12500000000 does not fit 32 bits, so the column has to carry a 64-bit value.
        EXPECT_EQ(xiit->GetCell(E::Cash), CellValue(std::int64_t(12500000000)));
        EXPECT_EQ(xiit->GetCell(E::MaxCU), CellValue(40));
        EXPECT_EQ(xiit->GetCell(E::UnitSize), CellValue(100000));
        const DataRow* lq45 = etfs.FindRow("R-LQ45X");
        ASSERT_NE(lq45, nullptr);
        EXPECT_EQ(lq45->GetCell(E::Cash), CellValue(std::int64_t(0))) << "not the cash of the ETF before";
        EXPECT_EQ(lq45->GetCell(E::Spread), CellValue(2.5f)) << "the later of two equal names";
        EXPECT_EQ(lq45->GetCell(E::Description).ToString(), "");
    }

    // The load still returns 1 although its single element is a known ETF and changes nothing.
    EXPECT_EQ(
        ReferenceListParser::LoadEtfList(R"([{"ETFId":"XIIT","Description":"Renamed","Cash":1}])", etfs), 1);
    EXPECT_EQ(Text(etfs, "XIIT", E::Description), "Premier ETF IDX30") << "a known ETF is never updated";
}

TEST(EtfList, ReplyThatIsNotAnArrayChangesNothing)
{
    ReferenceData reference;
    DataTable& etfs = reference.GetEtfListTable();
    // The last reply starts with a valid array, yet X must not be added: the text behind it spoils
    // the reply as a whole. One table serves all cases because none of them may change it.
    for (const std::string reply :
         {"", "SSL certificate problem", R"({"ETFId":"XIIT"})", "[{\"ETFId\":\"X\"}] trailing"})
    {
        EXPECT_EQ(ReferenceListParser::LoadEtfList(reply, etfs), -1) << reply;
        EXPECT_EQ(etfs.GetVersion(), 0) << reply;
    }
}

TEST(StreamServerChoice, FirstLineDecidesAndThePortComesFromTheConfiguration)
{
    struct Case
    {
        std::string reply;
        int result;
        std::string host;
        std::string port;
    };
    // The port in the reply is checked but not used: 9016 comes in and the configured 9017 goes
    // out. It must be an integer within range, so 9016.5 and 4294967296, which is 2 to the power
    // of 32, are refused. An empty reply selects the built-in host and port with result 1, but a
    // blank first line is an error even with a good line after it. A null third element and
    // surplus elements are accepted.
    const std::vector<Case> cases = {
        {R"(["a","stream2.broker.example","b",9016])", 1, "stream2.broker.example", "9017"},
        {"[\"a\",\"first.example\",\"b\",9016]\n[\"a\",\"second.example\",\"b\",9016]", 1, "first.example",
         "9017"},
        {R"(["a","h",null,1,"more"])", 1, "h", "9017"},
        {"", 1, "builtin.example", "9016"},
        {R"(["a","h","b"])", -1, "old", "oldport"},
        {R"(["a",7,"b",9016])", -1, "old", "oldport"},
        {R"(["a","h","b",9016.5])", -1, "old", "oldport"},
        {R"(["a","h","b",4294967296])", -1, "old", "oldport"},
        {R"({"1":"h"})", -1, "old", "oldport"},
        {"\n[\"a\",\"h\",\"b\",9016]", -1, "old", "oldport"},
        {"Connection refused", -1, "old", "oldport"},
    };
    for (const Case& c : cases)
    {
        // Set anew for each case, so the old values still being there after a -1 proves that
        // neither output was written.
        std::string host = "old";
        std::string port = "oldport";
        EXPECT_EQ(
            ReferenceListParser::ChooseStreamServer(c.reply, "9017", "builtin.example", "9016", host, port),
            c.result)
            << c.reply;
        EXPECT_EQ(host, c.host) << c.reply;
        EXPECT_EQ(port, c.port) << c.reply;
    }
}
