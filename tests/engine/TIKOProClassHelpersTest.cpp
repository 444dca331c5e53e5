/*
 * Exercises the helpers of TIKOProClass that answer from its account, remark, notation and stock
 * tables. The Add functions write rows straight into the engine's own tables, so no server reply
 * has to be parsed. Rows must be committed before a helper is asked about them, and each test
 * builds its own engine, so nothing carries over.
 */
#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"

namespace
{
// Adds one account, with a display text made of id and type, such as "0101 - R".
void AddAccount(TIKOProClass& engine, const std::string& id, const std::string& type, int pinValid = 0)
{
    DataTable& accounts = engine.GetAccounts().GetAccountTable();
    // Held until the function returns, so the lock covers the row from BeginRow to CommitRow.
    DataTable::ScopedLock lock(accounts);
    DataRow* row = accounts.BeginRow();
    row->SetString(AccountColumn::Id, id);
    row->SetString(AccountColumn::Type, type);
    row->SetString(AccountColumn::Display, id + " - " + type);
    row->SetInt(AccountColumn::PinValid, pinValid);
    accounts.CommitRow();
}

// The key is a two-digit position, a dot and the letter found there, as in "05.A". The description
// is either a number that selects notations or, for the notation codes, a plain text.
void AddRemark(TIKOProClass& engine, const std::string& key, const std::string& description)
{
    DataTable& remarks = engine.GetReference().GetRemarkTable();
    DataTable::ScopedLock lock(remarks);
    DataRow* row = remarks.BeginRow();
    row->SetString(RemarkColumn::Id, key);
    row->SetString(RemarkColumn::Description, description);
    remarks.CommitRow();
}

// The key is a position and a value, as in "05.2"; `name` is what DecodeRemarks puts out.
void AddNotation(TIKOProClass& engine, const std::string& key, const std::string& value,
                 const std::string& name)
{
    DataTable& notations = engine.GetReference().GetNotationTable();
    DataTable::ScopedLock lock(notations);
    DataRow* row = notations.BeginRow();
    row->SetString(NotationColumn::Id, key);
    row->SetString(NotationColumn::Value, value);
    row->SetString(NotationColumn::Description, name);
    notations.CommitRow();
}

void AddStock(TIKOProClass& engine, const std::string& code, const std::string& remarks2)
{
    DataTable& stocks = engine.GetReference().GetStockListTable();
    DataTable::ScopedLock lock(stocks);
    DataRow* row = stocks.BeginRow();
    row->SetString(StockListColumn::Code, code);
    row->SetString(StockListColumn::Remarks2, remarks2);
    stocks.CommitRow();
}

/// A remark string of `length` "-" with the given characters placed.
std::string Remarks(std::size_t length, const std::vector<std::pair<std::size_t, char>>& marks)
{
    // Positions count from 0 and must be below `length`, as the index isn't checked.
    std::string text(length, '-');
    for (const auto& [position, c] : marks)
        text[position] = c;
    return text;
}
} // namespace

TEST(EngineHelpers, PinFlagOfAnAccountOrOfTheFirstAccount)
{
    TIKOProClass engine;
    EXPECT_EQ(engine.GetPinValid(""), 0) << "no accounts";
    // Without accounts, an empty id refers to no row, so setting the flag does nothing.
    engine.SetPinValid("", 1);
    EXPECT_EQ(engine.GetPinValid(""), 0);

    // The flag comes back as the number stored, 7 here, and isn't reduced to 0 or 1.
    AddAccount(engine, "ZZ01", "R", 7);
    AddAccount(engine, "AA02", "M", 0);
    EXPECT_EQ(engine.GetPinValid(""), 7) << "the account committed first, not the first key";
    engine.SetPinValid("AA02", 1);
    EXPECT_EQ(engine.GetPinValid("AA02"), 1);
    engine.SetPinValid("", 0);
    EXPECT_EQ(engine.GetPinValid("ZZ01"), 0);

    engine.SetPinValid("NOPE", 1);
    EXPECT_EQ(engine.GetPinValid("NOPE"), 0);
    // Setting the flag of an unknown id must not create an account.
    EXPECT_EQ(engine.GetAccounts().GetAccountTable().GetRowCount(), 2);

    engine.SetPinValid("ZZ01", 1);
    engine.ClearPinValid();
    EXPECT_EQ(engine.GetPinValid("ZZ01"), 0);
    EXPECT_EQ(engine.GetPinValid("AA02"), 0);
}

// The type has to be the whole text "S" or "K": lower case, "SS" and an empty type don't count,
// and neither does an unknown id.
TEST(EngineHelpers, SyariahAccountsAreTypeSOrKExactly)
{
    TIKOProClass engine;
    const std::vector<std::pair<std::string, bool>> types = {{"S", true},  {"K", true},   {"M", false},
                                                             {"s", false}, {"SS", false}, {"", false},
                                                             {"R", false}, {"O", false}};
    for (std::size_t i = 0; i < types.size(); ++i)
        AddAccount(engine, "AC" + std::to_string(i), types[i].first);
    for (std::size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(engine.IsSyariahAccount("AC" + std::to_string(i)), types[i].second) << types[i].first;
    EXPECT_FALSE(engine.IsSyariahAccount("ac0")) << "ids are case-sensitive";
    EXPECT_FALSE(engine.IsSyariahAccount(""));
}

TEST(EngineHelpers, CurrentAccountTakesTheDisplayOfAListedAccount)
{
    TIKOProClass engine;
    AddAccount(engine, "0101", "R");
    engine.SetCurrentAccount("0101");
    EXPECT_EQ(engine.GetAccounts().GetCurrentAccount(), "0101");
    EXPECT_EQ(engine.GetAccounts().GetCurrentAccountDisplay(), "0101 - R");
    engine.SetCurrentAccount("9999");
    EXPECT_EQ(engine.GetAccounts().GetCurrentAccount(), "9999");
    // An id without a row still becomes the current account, but the display text stays that of
    // the last listed one.
    EXPECT_EQ(engine.GetAccounts().GetCurrentAccountDisplay(), "0101 - R");
}

// For each marked position the remark row gives a number whose bits select notations: 'A' at
// position 5 leads to "05.A" with 3, which is 1 + 2, so 05.1 and 05.2 are named and 05.4 isn't.
// The number is read from the start of the description, so " +4 units" counts as 4. Every name is
// followed by "#", the last one too.
TEST(EngineHelpers, DecodeRemarksNamesTheNotationsOfEachMarkedPosition)
{
    TIKOProClass engine;
    AddRemark(engine, "05.A", "3");
    AddRemark(engine, "07.B", " +4 units");
    AddRemark(engine, "13.C", "1");
    AddRemark(engine, "14.D", "1");
    AddNotation(engine, "05.1", "1", "LQ45");
    AddNotation(engine, "05.2", "2", "IDX30");
    AddNotation(engine, "05.4", "4", "IDX80");
    AddNotation(engine, "07.4", "4", "KOMPAS100");
    AddNotation(engine, "13.1", "1", "SRI-KEHATI");
    AddNotation(engine, "14.1", "1", "BEYOND");

    EXPECT_EQ(engine.DecodeRemarks(Remarks(30, {{5, 'A'}}), "BBCA"), "LQ45#IDX30#");
    EXPECT_EQ(engine.DecodeRemarks(Remarks(30, {{5, 'A'}, {7, 'B'}, {13, 'C'}, {14, 'D'}}), "x"),
              "LQ45#IDX30#KOMPAS100#SRI-KEHATI#")
        << "position 14 is past the range";
    EXPECT_EQ(engine.DecodeRemarks(Remarks(30, {{5, 'Z'}}), ""), "") << "no remark row 05.Z";
    // The string ends right after position 7, and the positions it lacks are simply not decoded.
    EXPECT_EQ(engine.DecodeRemarks("-----A-B", ""), "LQ45#IDX30#KOMPAS100#") << "a short string";
    EXPECT_EQ(engine.DecodeRemarks("", ""), "");
}

// A letter is listed only if its remark row has a description, which is why 'Y' at 21 is left out.
// The separator follows each code, the last included.
TEST(EngineHelpers, NotationCodesReadTheDescribedLettersOfRemarks2)
{
    TIKOProClass engine;
    AddRemark(engine, "18.X", "Notation X");
    AddRemark(engine, "20.E", "Notation E");
    AddRemark(engine, "25.M", "Notation M");
    AddRemark(engine, "26.Q", "Notation Q");
    AddRemark(engine, "21.Y", "");
    AddRemark(engine, "29.S", "Special");
    // 26 characters make 25 the last position, so 'M' is still read while position 29 doesn't
    // exist.
    AddStock(engine, "SHORT", Remarks(26, {{18, 'X'}, {20, 'E'}, {21, 'Y'}, {25, 'M'}}));
    AddStock(engine, "FULL", Remarks(30, {{18, 'X'}, {26, 'Q'}, {29, 'S'}}));
    AddStock(engine, "TINY", Remarks(24, {{18, 'X'}}));

    EXPECT_EQ(engine.GetNotationCodes("SHORT", " "), "X E M ");
    EXPECT_EQ(engine.GetNotationCodeAt29("SHORT", " "), "");
    // 'S' at position 29 is left out here; only GetNotationCodeAt29 reports it.
    EXPECT_EQ(engine.GetNotationCodes("FULL", ","), "X,Q,");
    EXPECT_EQ(engine.GetNotationCodeAt29("FULL", " "), "S ");
    // The 'X' at 18 lies within the string and has a description, but the length alone rules the
    // stock out.
    EXPECT_EQ(engine.GetNotationCodes("TINY", " "), "") << "24 characters or fewer";
    EXPECT_EQ(engine.GetNotationCodes("NONE", " "), "");
}
