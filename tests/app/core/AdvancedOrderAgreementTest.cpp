/*
 * Pins down the file that records a user's consent to advanced orders: its path, the contents that
 * count as consent, and how it is written. File builds a relative path, Read sorts what lies there
 * into Missing, NotAgreed or Agreed, and Write puts the exact text in place. Because the paths are
 * relative, each test creates its TempWorkDir before it touches the disk.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "app/core/AdvancedOrderAgreement.h"
#include "tests/support/TempWorkDir.h"

namespace advanced_order_agreement_test
{
namespace fs = std::filesystem;
using AdvancedOrderAgreement::Found;

// The unnamed stream is closed at the end of its statement, so the bytes are written out before
// the caller reads them. Binary mode keeps "\n" and "\r\n" exactly as the cases give them.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(AdvancedOrderAgreementTest, OnlyTheNineBytesCountAsAgreed)
{
    TempWorkDir dir;
    const fs::path file = AdvancedOrderAgreement::File("advorder", "demo01");
    EXPECT_EQ(file.generic_string(), "advorder/demo01cache.log");
    EXPECT_EQ(AdvancedOrderAgreement::Read(file), Found::Missing);

    const std::pair<std::string, Found> cases[] = {
        {"I Agree!!", Found::Agreed},
        {"I Agree!!\n", Found::NotAgreed},
        {"I Agree!!\r\n", Found::NotAgreed},
        {"i agree!!", Found::NotAgreed},
        {"", Found::NotAgreed},
        {"I Agree!", Found::NotAgreed},
        {" I Agree!!", Found::NotAgreed},
    };
    for (const auto& [content, found] : cases)
    {
        WriteBytes(file, content);
        EXPECT_EQ(AdvancedOrderAgreement::Read(file), found) << content;
    }
}

TEST(AdvancedOrderAgreementTest, AFolderInItsPlaceIsNoAgreementAndCannotBeReplaced)
{
    TempWorkDir dir;
    const fs::path file = AdvancedOrderAgreement::File("advorder", "demo01");
    // The folder is made at the very path of the agreement file, so something exists there but
    // cannot be read as text. Read must therefore say NotAgreed, not Missing.
    fs::create_directories(file);
    EXPECT_EQ(AdvancedOrderAgreement::Read(file), Found::NotAgreed);
    EXPECT_FALSE(AdvancedOrderAgreement::Write(file));
    EXPECT_TRUE(fs::is_directory(file));
}

TEST(AdvancedOrderAgreementTest, WritingMakesTheFolderAndTheExactText)
{
    TempWorkDir dir;
    const fs::path file = AdvancedOrderAgreement::File("advorder", "../demo01");
    EXPECT_EQ(file.parent_path(), "advorder") << "the user id never leads out of the folder";
    // The old content is longer than the new text on purpose: a write that did not drop it would
    // leave a tail after "I Agree!!".
    WriteBytes(file, "something longer than nine bytes");
    ASSERT_TRUE(AdvancedOrderAgreement::Write(file));
    std::ifstream in(file, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "I Agree!!");
    EXPECT_EQ(AdvancedOrderAgreement::Read(file), Found::Agreed);
    // The text replaces the old file whole: nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator("advorder"), fs::directory_iterator()), 1);
}
} // namespace advanced_order_agreement_test
