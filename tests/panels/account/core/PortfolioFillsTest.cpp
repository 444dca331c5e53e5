// The "Portfolio" and "Cash Detail" tables, headless: what the fills take
// from the panel's own reply tables and what they leave out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TableSchemas.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "panels/account/core/PortfolioFills.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

namespace portfolio_fills_test
{
// Adds one row to the source table. Code, last price and its colour vary; the other cells are the
// same for each holding, so the expected lines differ only in what a test passes.
void AddHolding(DataTable& portfolio, const std::string& code, double last, int lastColour)
{
    DataRow* row = portfolio.BeginRow();
    row->SetStringByKey("STOCK_CODE", code);
    row->SetDoubleByKey("AVG_PRICE", 9150);
    row->SetDoubleByKey("LAST_PRICE", last);
    row->SetDoubleByKey("TVOLUME", 5000);
    row->SetDoubleByKey("TVOLUMELOT", 50);
    row->SetDoubleByKey("GAIN_LOSS", -1250);
    row->SetDoubleByKey("HAIRCUTP", 25);
    row->SetDoubleByKey("RVOLUME", 777);
    // The row buffer keeps the colours of the row before: -1 clears them.
    row->SetTextColourByKey("LAST_PRICE", lastColour);
    // Set on every row, so the gain's colour is expected as 255 throughout.
    row->SetTextColourByKey("GAIN_LOSS", 0x0000FF);
    portfolio.CommitRow();
}

/// The holdings as "code|notes|last|lots|haircut|last colour|gain colour|% colour".
std::vector<std::string> Holdings(const DataTable& table)
{
    std::vector<std::string> lines;
    // Held for the whole loop, because each row pointer is used while its cells are read.
    DataTable::ScopedLock lock(table);
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        const DataRow* row = table.GetRow(i);
        std::string code;
        std::string notes;
        double last = 0;
        double lots = 0;
        double haircut = 0;
        row->GetString(HoldingColumn::Stock, code);
        row->GetString(HoldingColumn::Notes, notes);
        row->GetDouble(HoldingColumn::LastPrice, last);
        row->GetDouble(HoldingColumn::Lots, lots);
        row->GetDouble(HoldingColumn::HaircutPercent, haircut);
        // Numbers are cut to whole ones to keep the lines short. Colours are written in decimal,
        // with -1 for a cell that has none.
        lines.push_back(code + "|" + notes + "|" + std::to_string(static_cast<int>(last)) + "|" +
                        std::to_string(static_cast<int>(lots)) + "|" +
                        std::to_string(static_cast<int>(haircut)) + "|" +
                        std::to_string(row->GetTextColour(HoldingColumn::LastPrice)) + "|" +
                        std::to_string(row->GetTextColour(HoldingColumn::GainLoss)) + "|" +
                        std::to_string(row->GetTextColour(HoldingColumn::GainLossPercent)));
    }
    return lines;
}

TEST(PortfolioFillsTest, HoldingsCarryTheirNotationLettersAndColoursAndSkipRowsWithoutACode)
{
    DataTable portfolio;
    TableSchemas::DeclarePortfolio(portfolio);
    AddHolding(portfolio, "BBCA", 9200, 0x00FF00);
    // A row without a stock code must not reach the page. It stands between two good ones, so
    // stopping there would lose GOTO as well.
    AddHolding(portfolio, "", 1, -1);
    AddHolding(portfolio, "GOTO", 60, -1);
    DataTable holdings;
    DeclareHoldingsTable(holdings);
    // Supplies the letters by a fixed rule, so the fill can be tested without any reference
    // tables. The letters come from this function and not from the source row.
    const NotationLetters notes = [](const std::string& code)
    {
        return code == "GOTO" ? "E X " : "";
    };
    FillHoldings(holdings, ReadHoldings(portfolio), notes);
    // Colours travel with their cells: 0x00FF00 is 65280 and 0x0000FF is 255. GOTO's last price
    // was given -1 and must not inherit BBCA's green. The percentage has no colour in the source,
    // so it stays at -1.
    EXPECT_EQ(Holdings(holdings),
              (std::vector<std::string>{"BBCA||9200|50|25|65280|255|-1", "GOTO|E X |60|50|25|-1|255|-1"}));
    EXPECT_EQ(holdings.GetSchema().GetColumn(HoldingColumn::Notes)->width, 5);

    // Another account's reply replaces every row.
    DataTable other;
    TableSchemas::DeclarePortfolio(other);
    AddHolding(other, "TLKM", 3100, -1);
    FillHoldings(holdings, ReadHoldings(other), notes);
    EXPECT_EQ(Holdings(holdings), (std::vector<std::string>{"TLKM||3100|50|25|-1|255|-1"}));
    // An empty list is a valid fill and leaves no row of the previous account behind.
    FillHoldings(holdings, {}, notes);
    EXPECT_EQ(holdings.GetRowCount(), 0) << "a failed fetch empties the page";
}

TEST(PortfolioFillsTest, CashDetailTakesTheMovementsNumberedFromZero)
{
    DataTable cashFlow;
    TableSchemas::DeclareCashFlow(cashFlow);
    // Four rows go in and two are expected: the one numbered -1 is left out, and the repeated 1
    // counts once.
    for (const int number : {0, -1, 1, 1})
    {
        DataRow* row = cashFlow.BeginRow();
        row->SetIntByKey("ROW", number);
        // The last digit of the date is the number plus one, so row 0 is due on 2026-12-21 and row
        // -1 on 2026-12-20.
        row->SetStringByKey("DUE_DATE", "2026-12-2" + std::to_string(number + 1));
        row->SetStringByKey("DESCRIPTION", "row " + std::to_string(number));
        row->SetDoubleByKey("AMOUNT", -2500000);
        row->SetDoubleByKey("BALANCE", 100);
        row->SetTextColourByKey("AMOUNT", 0x0000FF);
        cashFlow.CommitRow();
    }
    DataTable cashDetail;
    DeclareCashDetailTable(cashDetail);
    FillCashDetail(cashDetail, ReadCashMovements(cashFlow));
    // Row 1 is read next, so the test stops here if the count is wrong.
    ASSERT_EQ(cashDetail.GetRowCount(), 2);
    const DataRow* row = cashDetail.GetRow(1);
    // Starts at a value no kept row has, so a cell that was not read would show.
    int number = -1;
    std::string description;
    double amount = 0;
    row->GetInt(CashDetailColumn::Row, number);
    row->GetString(CashDetailColumn::Description, description);
    row->GetDouble(CashDetailColumn::Amount, amount);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(description, "row 1");
    EXPECT_EQ(amount, -2500000);
    EXPECT_EQ(row->GetTextColour(CashDetailColumn::Amount), 0x0000FF);
    // The source colours the amount alone, and the balance beside it must not pick that colour up.
    EXPECT_EQ(row->GetTextColour(CashDetailColumn::Balance), -1);
}
TEST(PortfolioFillsTest, TheDisplayColumnShowsEachNotationLetterAndTheOneAt29)
{
    ReferenceData reference;
    // Writes a row with two cells, its key and one text, which is all the lookup needs. The lock
    // covers the row from BeginRow to CommitRow.
    const auto add =
        [](DataTable& table, int keyColumn, const std::string& key, int column, const std::string& text)
    {
        DataTable::ScopedLock lock(table);
        DataRow* row = table.BeginRow();
        row->SetString(keyColumn, key);
        row->SetString(column, text);
        table.CommitRow();
    };
    // A remark's id joins a position and a letter: "18.X" belongs to position 18 of a stock's
    // remarks text, where the letter X marks it as set.
    add(reference.GetRemarkTable(), RemarkColumn::Id, "18.X", RemarkColumn::Description, "Notation X");
    add(reference.GetRemarkTable(), RemarkColumn::Id, "20.E", RemarkColumn::Description, "Notation E");
    add(reference.GetRemarkTable(), RemarkColumn::Id, "29.S", RemarkColumn::Description, "Special");
    // Thirty characters, so that position 29 is the last. A dash stands for a notation the stock
    // does not have.
    std::string both(30, '-');
    both[18] = 'X';
    both[20] = 'E';
    both[29] = 'S';
    add(reference.GetStockListTable(), StockListColumn::Code, "GOTO", StockListColumn::Remarks2, both);
    add(reference.GetStockListTable(), StockListColumn::Code, "BBCA", StockListColumn::Remarks2,
        std::string(30, '-'));
    const NotationLetters notes = NotationLettersOf(reference);
    // Positions 18, 20 and 29 give X, E and S. Each letter is followed by a space, the last one
    // too, so the text ends in a blank.
    EXPECT_EQ(notes("GOTO"), "X E S ");
    EXPECT_EQ(notes("BBCA"), "");
    // A code the stock list does not hold gives an empty text, the same as a stock without
    // notations.
    EXPECT_EQ(notes("NONE"), "");
}
} // namespace portfolio_fills_test
