/*
 * Checks XlsxWorkbook against packages put together by hand as zip archives, so the reader is not
 * judged by the project's own writer alone. WriteForeignWorkbook lays down a file of two sheets;
 * the tests load it, change cells or add sheets, write with Save or SaveSheet, and load the result
 * into a fresh object. Where the rest of the package matters, its raw entries are compared before
 * and after the write. Refused files and the rules for sheet names have tests of their own.
 */
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempWorkDir.h"
#include "tests/ui/core/XlsxTestFiles.h"
#include "ui/core/XlsxWorkbook.h"

namespace
{
// A workbook as another program writes one: prefixed elements, an absolute
// relationship target, rich and plain shared strings, inline strings, a
// formula's cached text, booleans, cells and rows without references, and a
// second sheet with widths.
void WriteForeignWorkbook(const std::string& path, std::map<std::string, std::string> more = {})
{
    // Shared string 1 is split into the runs BB and CA, which read as BBCA; the phonetic run in
    // rPh is no part of the text. Cell E2 asks for shared string 99 of a table that has two. The
    // two relationship targets are written differently: one from the package root, one relative to
    // the xl folder.
    std::map<std::string, std::string> entries{
        {"[Content_Types].xml", "<Types/>"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<x:sheets><x:sheet name="Quotes" sheetId="1" r:id="rId7"/><x:sheet name="Notes &amp; more" sheetId="2" r:id="rId8"/></x:sheets>
</x:workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId7" Target="/xl/worksheets/data.xml" Type="worksheet"/>
<Relationship Id="rId8" Target="worksheets/notes.xml" Type="worksheet"/>
</Relationships>)"},
        {"xl/sharedStrings.xml",
         R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<si><t>Code</t></si><si><r><t>BB</t></r><r><rPr/><t>CA</t></r><rPh><t>ignored</t></rPh></si></sst>)"},
        {"xl/worksheets/data.xml",
         R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>
<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c t="inlineStr"><x:is><x:t>Inline</x:t></x:is></x:c></x:row>
<x:row><x:c r="A2" t="s"><x:v>1</x:v></x:c><x:c r="B2"><x:v>-12.5E1</x:v></x:c><x:c r="C2" t="b"><x:v>1</x:v></x:c>
<x:c r="D2" t="str"><x:f>A1</x:f><x:v>Code</x:v></x:c><x:c r="E2" t="s"><x:v>99</x:v></x:c></x:row>
<x:row r="5"><x:c r="AA5" t="b"><x:v>0</x:v></x:c></x:row>
</x:sheetData></x:worksheet>)"},
        {"xl/worksheets/notes.xml",
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<cols><col min="2" max="3" width="17.5"/></cols><sheetData><row r="2"><c r="B2"><v>7</v></c></row></sheetData></worksheet>)"},
    };
    // A name in `more` that is already present replaces the default part and a new one is added,
    // so a test can damage or extend one part and keep the rest.
    for (auto& [name, bytes] : more)
        entries[name] = std::move(bytes);
    WriteArchive(path, entries);
}

class XlsxWorkbookTest : public TempWorkDirTest
{
};

TEST_F(XlsxWorkbookTest, ReadsAWorkbookWrittenElsewhere)
{
    WriteForeignWorkbook("foreign.xlsx");
    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.Load("foreign.xlsx", error)) << error;
    ASSERT_EQ(book.GetSheets().size(), 2u);

    // Rows and columns count from zero here: Get(1, 0) is cell A2.
    const XlsxWorkbook::Sheet& quotes = book.GetSheets()[0];
    EXPECT_EQ(quotes.GetName(), "Quotes");
    EXPECT_EQ(quotes.Get(0, 0), XlsxValue(std::string("Code")));
    // This cell has no reference in the file; coming after A1 it is B1.
    EXPECT_EQ(quotes.Get(0, 1), XlsxValue(std::string("Inline")));
    // The row has no number either and follows row 1, so it is row 2.
    EXPECT_EQ(quotes.Get(1, 0), XlsxValue(std::string("BBCA")));
    // -12.5E1 is -12.5 times 10.
    EXPECT_EQ(quotes.Get(1, 1), XlsxValue(-125.0));
    EXPECT_EQ(quotes.Get(1, 2), XlsxValue(true));
    EXPECT_EQ(quotes.Get(1, 3), XlsxValue(std::string("Code")));
    EXPECT_EQ(quotes.Get(1, 4), XlsxValue()); // a shared string that does not exist
    // AA is column 1 * 26 + 1 = 27, index 26, and row 5 is index 4. A stored false must stay
    // distinct from an empty cell.
    EXPECT_EQ(quotes.Get(4, 26), XlsxValue(false));

    // Sheets are found whatever the case of the name, and the file's &amp; has become a plain
    // ampersand.
    const XlsxWorkbook::Sheet* notes = book.FindSheet("NOTES & MORE");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->Get(1, 1), XlsxValue(7.0));
    // The file counts columns from one, so a single element for 2 to 3 becomes the two entries 1
    // and 2.
    EXPECT_EQ(notes->GetColumnWidths(), (std::map<int, double>{{1, 17.5}, {2, 17.5}}));
}

TEST_F(XlsxWorkbookTest, SavedValuesReadBackAndKeepTheirOrder)
{
    WriteForeignWorkbook("foreign.xlsx");
    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.Load("foreign.xlsx", error)) << error;
    XlsxWorkbook::Sheet& third = book.AddSheet("Third");
    // Holds the characters that XML needs escaped, so the text survives only if writer and reader
    // agree on them.
    third.Set(2, 3, std::string("x < y & \"z\""));
    third.Set(3, 0, std::nan(""));
    // Negative infinity; together with the NaN above it has no form as a stored number, while
    // 1e300 below is finite and has.
    third.Set(3, 1, -HUGE_VAL);
    third.Set(3, 2, 1e300);
    // Writes over the file that was loaded.
    ASSERT_TRUE(book.Save("foreign.xlsx", error)) << error;

    // A new object, so that the values compared come from the file and not from memory.
    XlsxWorkbook again;
    ASSERT_TRUE(again.Load("foreign.xlsx", error)) << error;
    ASSERT_EQ(again.GetSheets().size(), 3u);
    EXPECT_EQ(again.GetSheets()[1].GetName(), "Notes & more");
    EXPECT_EQ(again.GetSheets()[0].Get(1, 0), XlsxValue(std::string("BBCA")));
    EXPECT_EQ(again.GetSheets()[0].Get(4, 26), XlsxValue(false));
    // A width the writer cannot store exactly comes back within its 1/7 step.
    EXPECT_NEAR(again.GetSheets()[1].GetColumnWidths().at(2), 17.5, 1.0 / 7);
    EXPECT_EQ(again.GetSheets()[2].Get(2, 3), XlsxValue(std::string("x < y & \"z\"")));
    // Numbers the format cannot hold leave their cells empty.
    EXPECT_EQ(again.GetSheets()[2].Get(3, 0), XlsxValue());
    EXPECT_EQ(again.GetSheets()[2].Get(3, 1), XlsxValue());
    EXPECT_EQ(again.GetSheets()[2].Get(3, 2), XlsxValue(1e300));
}

TEST_F(XlsxWorkbookTest, SavedSheetLeavesTheRestOfAForeignPackageAsStored)
{
    // The stored sheet has formulas the calculation chain lists, and
    // relationships of its own; the content types list both.
    WriteForeignWorkbook(
        "foreign.xlsx",
        {{"[Content_Types].xml",
          R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Override PartName="/xl/calcChain.xml" ContentType="calc"/><Override PartName="/xl/worksheets/data.xml" ContentType="sheet"/></Types>)"},
         {"xl/_rels/workbook.xml.rels",
          R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId7" Target="/xl/worksheets/data.xml" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/>
<Relationship Id="rId8" Target="worksheets/notes.xml" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/>
<Relationship Id="rId9" Target="calcChain.xml" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain"/>
</Relationships>)"},
         {"xl/calcChain.xml", R"(<calcChain><c r="D2" i="1"/></calcChain>)"},
         {"xl/worksheets/_rels/data.xml.rels", "<Relationships/>"}});
    // The package's parts as they stand before the first write, for the byte comparison at the
    // end.
    const std::map<std::string, std::string> stored = ReadArchiveEntries("foreign.xlsx");

    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.Load("foreign.xlsx", error)) << error;
    XlsxWorkbook::Sheet& quotes = *book.FindSheet("quotes");
    // D2 held a formula, the one the calculation chain lists. With a number in its place the chain
    // would name a cell that has no formula.
    quotes.Set(1, 3, 42.0);
    ASSERT_TRUE(book.SaveSheet("foreign.xlsx", quotes, error)) << error;
    // The reference to the first sheet is not used again after this call, so nothing here depends
    // on it surviving a growing list of sheets.
    XlsxWorkbook::Sheet& third = book.AddSheet("Third");
    third.Set(0, 0, std::string("x < y & \"z\""));
    ASSERT_TRUE(book.SaveSheet("foreign.xlsx", third, error)) << error;
    // Written once, the added sheet is the stored one.
    third.Set(1, 0, true);
    ASSERT_TRUE(book.SaveSheet("foreign.xlsx", third, error)) << error;

    XlsxWorkbook again;
    ASSERT_TRUE(again.Load("foreign.xlsx", error)) << error;
    // Three sheets and not four: the second write of Third replaced its own part.
    ASSERT_EQ(again.GetSheets().size(), 3u);
    EXPECT_EQ(again.GetSheets()[0].Get(1, 0), XlsxValue(std::string("BBCA")));
    EXPECT_EQ(again.GetSheets()[0].Get(1, 3), XlsxValue(42.0));
    EXPECT_EQ(again.GetSheets()[1].Get(1, 1), XlsxValue(7.0));
    EXPECT_EQ(again.GetSheets()[2].GetName(), "Third");
    EXPECT_EQ(again.GetSheets()[2].Get(0, 0), XlsxValue(std::string("x < y & \"z\"")));
    EXPECT_EQ(again.GetSheets()[2].Get(1, 0), XlsxValue(true));

    const std::map<std::string, std::string> now = ReadArchiveEntries("foreign.xlsx");
    // Shared strings and the other sheet must match byte for byte, not merely read back alike.
    for (const char* kept : {"xl/sharedStrings.xml", "xl/worksheets/notes.xml"})
        EXPECT_EQ(now.at(kept), stored.at(kept)) << kept;
    // The replaced cells took their formulas' chain and relationships along.
    for (const char* gone : {"xl/calcChain.xml", "xl/worksheets/_rels/data.xml.rels"})
        EXPECT_EQ(now.count(gone), 0u) << gone;
    // The removed chain must also go from the content types and the relationships, or the package
    // would list a part it no longer has.
    EXPECT_EQ(now.at("[Content_Types].xml").find("calcChain"), std::string::npos);
    EXPECT_EQ(now.at("xl/_rels/workbook.xml.rels").find("calcChain"), std::string::npos);
    // The new sheet is listed in the workbook's own prefixes, in a part of its own.
    const std::string& workbook = now.at("xl/workbook.xml");
    // Sheet ids 1 and 2 are taken, so the new one is 3. The relationship id here must be the one
    // in the relationships part below, since it is the link from the sheet's name to its cells.
    EXPECT_NE(workbook.find(R"(<x:sheet name="Third" sheetId="3" r:id="rId3"/></x:sheets>)"),
              std::string::npos)
        << workbook;
    // This target is relative to the xl folder, while the content types name the same part from
    // the root: both mean xl/worksheets/sheet1.xml.
    EXPECT_NE(
        now.at("xl/_rels/workbook.xml.rels")
            .find(
                R"(Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml")"),
        std::string::npos);
    EXPECT_NE(now.at("[Content_Types].xml").find(R"(<Override PartName="/xl/worksheets/sheet1.xml")"),
              std::string::npos);
    EXPECT_EQ(now.count("xl/worksheets/sheet1.xml"), 1u);
}

TEST_F(XlsxWorkbookTest, RefusesWhatIsNoWorkbook)
{
    // Four ways to fail: no archive at all, an archive without a workbook part, a workbook whose
    // XML breaks off, and a file that does not exist.
    WriteFileBytes("text.xlsx", "just some text");
    WriteArchive("empty.xlsx", {{"readme.txt", "hello"}});
    WriteArchive("broken.xlsx",
                 {{"xl/workbook.xml", "<workbook><sheets>"}, {"xl/_rels/workbook.xml.rels", "<x/>"}});
    for (const char* path : {"text.xlsx", "empty.xlsx", "broken.xlsx", "missing.xlsx"})
    {
        SCOPED_TRACE(path);
        XlsxWorkbook book;
        std::string error;
        // A failed load returns false, gives a reason and leaves the workbook without sheets.
        EXPECT_FALSE(book.Load(path, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(book.GetSheets().empty());
    }
}

TEST(XlsxSheetNameTest, FormatRules)
{
    struct Case
    {
        const char* name;
        bool valid;
    };
    // The limit is 31 characters, not bytes: twenty two-byte letters pass although they take 40
    // bytes. An apostrophe is refused at the start of a name but accepted inside it.
    const Case cases[] = {
        {"Stock Quote", true},
        {"Acc_20261201_20261216", true},
        {"1234567890123456789012345678901", true},   // 31 characters
        {"12345678901234567890123456789012", false}, // 32
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         true}, // 20 characters in 40 bytes
        {"", false},
        {"a/b", false},
        {"a\\b", false},
        {"what?", false},
        {"[x]", false},
        {"x:y", false},
        {"'quoted", false},
        {"it's", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XlsxWorkbook::IsValidSheetName(c.name), c.valid) << c.name;
}
} // namespace

TEST_F(XlsxWorkbookTest, ASheetThatWouldLeaveTheWorkbookUnreadableKeepsTheOldFile)
{
    // Another program's package uses one relationship id twice: for the
    // second sheet, whose part is damaged, and for the calculation chain,
    // which the reader takes. Replacing the first sheet drops the chain, and
    // the id would then name the damaged part.
    WriteForeignWorkbook(
        "foreign.xlsx",
        {{"[Content_Types].xml",
          R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Override PartName="/xl/calcChain.xml" ContentType="calc"/></Types>)"},
         {"xl/_rels/workbook.xml.rels",
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId7" Target="/xl/worksheets/data.xml" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/>
<Relationship Id="rId8" Target="worksheets/notes.xml" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/>
<Relationship Id="rId8" Target="calcChain.xml" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain"/>
</Relationships>)"},
         {"xl/worksheets/notes.xml", R"(<worksheet><sheetData><row r="2"><c r="B2"><v>)"}});
    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.Load("foreign.xlsx", error)) << error;
    XlsxWorkbook::Sheet& quotes = *book.FindSheet("Quotes");
    quotes.Set(0, 0, std::string("written"));
    // Taken before the refused write, so the comparison below shows that the file was left
    // untouched and not rewritten to something similar.
    const std::string before = ReadFileBytes("foreign.xlsx");
    EXPECT_FALSE(book.SaveSheet("foreign.xlsx", quotes, error));
    EXPECT_EQ(error, "the sheet cannot be written into this workbook without damaging it");
    EXPECT_EQ(ReadFileBytes("foreign.xlsx"), before);

    // A sheet added after the others leaves the chain alone.
    XlsxWorkbook::Sheet& added = book.AddSheet("Added");
    added.Set(1, 1, 2.5);
    // The same workbook object goes on working after the refusal.
    ASSERT_TRUE(book.SaveSheet("foreign.xlsx", added, error)) << error;
    XlsxWorkbook again;
    ASSERT_TRUE(again.Load("foreign.xlsx", error)) << error;
    ASSERT_NE(again.FindSheet("Added"), nullptr);
    EXPECT_EQ(again.FindSheet("Added")->Get(1, 1), XlsxValue(2.5));
    // The refused text is still in the first sheet in memory, yet the file has the old one:
    // SaveSheet writes the sheet it is given and does not carry along changes to others.
    EXPECT_EQ(again.FindSheet("Quotes")->Get(0, 0), XlsxValue(std::string("Code")));
}
