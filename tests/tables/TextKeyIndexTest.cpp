#include <map>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "tables/TextKeyIndex.h"

namespace
{
/// Every key of the reference is found with its id, and a few that are not
/// there are not.
void ExpectSameAs(const TextKeyIndex& index, const std::map<std::string, int>& reference)
{
    ASSERT_EQ(index.Size(), reference.size());
    for (const auto& [key, id] : reference)
        ASSERT_EQ(index.Find(key), id) << key;
    for (const char* missing : {"", "?", "NOT-THERE", "a key longer than any short string's own room"})
        if (!reference.contains(missing))
        {
            ASSERT_EQ(index.Find(missing), -1) << missing;
        }
}
} // namespace

TEST(TextKeyIndex, InsertFindEraseAndClear)
{
    TextKeyIndex index;
    EXPECT_EQ(index.Find("BBCA"), -1) << "an index never filled";
    EXPECT_FALSE(index.Erase("BBCA"));
    EXPECT_TRUE(index.Insert("BBCA", 0));
    EXPECT_FALSE(index.Insert("BBCA", 7)) << "a key enters once";
    EXPECT_EQ(index.Find("BBCA"), 0);
    EXPECT_EQ(index.Find("BBC"), -1);
    EXPECT_EQ(index.Find("BBCA.RG"), -1);
    EXPECT_TRUE(index.Insert("BBCA.RG", 1));
    EXPECT_TRUE(index.Erase("BBCA"));
    EXPECT_FALSE(index.Erase("BBCA"));
    EXPECT_EQ(index.Find("BBCA"), -1);
    EXPECT_EQ(index.Find("BBCA.RG"), 1);
    EXPECT_TRUE(index.Insert("BBCA", 2)) << "an erased key may come back";
    EXPECT_EQ(index.Find("BBCA"), 2);
    index.Clear();
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Find("BBCA.RG"), -1);
    EXPECT_TRUE(index.Insert("BBCA.RG", 3));
    EXPECT_EQ(index.Find("BBCA.RG"), 3);
}

// Many keys through growth, erasures in the middle of probe runs (which
// move later keys back) and re-insertions, checked against a std::map after
// every step.
TEST(TextKeyIndex, MatchesAMapThroughRandomInsertsAndErasures)
{
    std::mt19937 rng(7);
    TextKeyIndex index;
    std::map<std::string, int> reference;
    // Few distinct keys, so that erasures and repeats hit present keys often;
    // short codes like the exchange's and a few long ones.
    const auto randomKey = [&]
    {
        // Appended: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal in front of a temporary.
        std::string key = std::string("K").append(std::to_string(rng() % 600));
        if (rng() % 10 == 0)
            key += std::string(20, 'x');
        return key;
    };
    for (int step = 0; step < 6000; ++step)
    {
        const std::string key = randomKey();
        if (rng() % 3 == 0)
        {
            const bool erased = reference.erase(key) > 0;
            ASSERT_EQ(index.Erase(key), erased) << "step " << step << " erase " << key;
        }
        else
        {
            const bool inserted = reference.emplace(key, step).second;
            ASSERT_EQ(index.Insert(key, step), inserted) << "step " << step << " insert " << key;
        }
        if (step % 97 == 0)
            ExpectSameAs(index, reference);
    }
    ExpectSameAs(index, reference);
}
