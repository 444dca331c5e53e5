/*
 * Takes a search database through its states inside a scratch folder: closed after construction,
 * filled between BeginRebuild and FinishRebuild, or returned to its earlier state by
 * AbandonRebuild. Build runs one whole rebuild, and Retrieve then shows which texts answer. The
 * rule the tests hold to is that the last complete database keeps answering until a rebuild
 * finishes, and that an abandoned one leaves no trace.
 */
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/reference/SearchDatabase.h"
#include "tests/support/TempWorkDir.h"

namespace
{
// For overlap searches that may return further texts, where comparing the whole result would be
// too strict.
bool Contains(const std::vector<std::string>& results, const std::string& text)
{
    return std::find(results.begin(), results.end(), text) != results.end();
}

// The assertions return from this helper only, so a test whose build failed goes on and fails at
// its own checks.
void Build(SearchDatabase& db, const std::vector<std::string>& texts)
{
    ASSERT_TRUE(db.BeginRebuild());
    for (const std::string& text : texts)
        db.Insert(text);
    ASSERT_TRUE(db.FinishRebuild());
}

using SearchDatabaseTest = TempWorkDirTest;
} // namespace

TEST_F(SearchDatabaseTest, ClosedUntilBuiltAndFindsNothingWhileClosed)
{
    SearchDatabase db("cdb/stockList.db", 5);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(db.Retrieve("BBCA", SearchDatabase::Overlap, 0.5).empty());

    Build(db, {"BANKCENTRALASIATBK", "BBCA"});
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(std::filesystem::exists("cdb/stockList.db")) << "the folder is created";
    EXPECT_EQ(db.Retrieve("BBCA", SearchDatabase::Exact, 1.0), std::vector<std::string>{"BBCA"});
}

TEST_F(SearchDatabaseTest, RebuildReplacesTheTextsWhileAReaderWasOpen)
{
    SearchDatabase db("cdb/brkList.db", 3);
    Build(db, {"MANDIRISEKURITAS", "MIRAEASSETSEKURITASINDONESIA", "BCASEKURITAS"});
    // Touch every index once so the reader maps the files a rebuild truncates.
    EXPECT_FALSE(db.Retrieve("MANDIRI", SearchDatabase::Overlap, 0.1).empty());

    ASSERT_TRUE(db.BeginRebuild());
    EXPECT_TRUE(db.IsOpen()) << "the last complete database answers during the rebuild";
    EXPECT_FALSE(db.Retrieve("MANDIRI", SearchDatabase::Overlap, 0.1).empty());
    // Nothing from the first build is inserted again, so a MANDIRI hit after FinishRebuild could
    // only come from old index data.
    db.Insert("TRIMEGAHSEKURITAS");
    ASSERT_TRUE(db.FinishRebuild());

    // The longer names of the first build must leave no index behind.
    EXPECT_TRUE(db.Retrieve("MANDIRI", SearchDatabase::Overlap, 0.6).empty());
    EXPECT_EQ(db.Retrieve("TRIMEGAH", SearchDatabase::Overlap, 0.6),
              std::vector<std::string>{"TRIMEGAHSEKURITAS"});
}

TEST_F(SearchDatabaseTest, AbandonedRebuildKeepsThePreviousDatabaseOpen)
{
    SearchDatabase db("cdb/stockList.db", 5);
    Build(db, {"BANKCENTRALASIATBK", "BBCA"});
    ASSERT_TRUE(db.BeginRebuild());
    db.Insert("ASTRAINTERNATIONALTBK");
    db.AbandonRebuild();

    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.Retrieve("BBCA", SearchDatabase::Exact, 1.0), std::vector<std::string>{"BBCA"});
    EXPECT_TRUE(Contains(db.Retrieve("BANKCENTRAL", SearchDatabase::Overlap, 0.5), "BANKCENTRALASIATBK"))
        << "every index of the previous database is still there";
    // The text inserted before the rebuild was abandoned must not become searchable.
    EXPECT_TRUE(db.Retrieve("ASTRA", SearchDatabase::Overlap, 0.3).empty());
    for (const auto& entry : std::filesystem::directory_iterator("cdb"))
        EXPECT_EQ(entry.path().filename().string().find("rebuild"), std::string::npos)
            << entry.path() << " left behind";

    // A later successful rebuild replaces it.
    Build(db, {"ASTRAINTERNATIONALTBK", "ASII"});
    // The abandoned rebuild must not block the next one. The new texts answer, and BBCA from the
    // first build is gone.
    EXPECT_TRUE(Contains(db.Retrieve("ASTRA", SearchDatabase::Overlap, 0.5), "ASTRAINTERNATIONALTBK"));
    EXPECT_TRUE(db.Retrieve("BBCA", SearchDatabase::Exact, 1.0).empty());
}

TEST_F(SearchDatabaseTest, AFirstRebuildAbandonedLeavesItClosedAndWritesNothing)
{
    SearchDatabase db("cdb/stockList.db", 5);
    ASSERT_TRUE(db.BeginRebuild());
    db.Insert("ASTRAINTERNATIONALTBK");
    db.AbandonRebuild();
    EXPECT_FALSE(db.IsOpen());
    // BeginRebuild has created the folder by now, but the abandoned files must be gone from it.
    EXPECT_TRUE(std::filesystem::is_empty("cdb"));
}

TEST_F(SearchDatabaseTest, EmptyDatabaseOpensAndFindsNothing)
{
    SearchDatabase db("cdb/stockList.db", 5);
    Build(db, {});
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(db.Retrieve("BBCA", SearchDatabase::Overlap, 0.3).empty());
}

TEST_F(SearchDatabaseTest, UnwritableFolderLeavesTheDatabaseClosed)
{
    // A plain file named "cdb" keeps the folder from being created, so BeginRebuild fails. Insert
    // after that has to be without effect, and FinishRebuild has to report the failure again.
    WriteFileBytes("cdb", "a file where the folder should be");
    SearchDatabase db("cdb/stockList.db", 5);
    EXPECT_FALSE(db.BeginRebuild());
    db.Insert("BBCA");
    EXPECT_FALSE(db.FinishRebuild());
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(db.Retrieve("BBCA", SearchDatabase::Exact, 1.0).empty());
}
