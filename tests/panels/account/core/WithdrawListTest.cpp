// The withdrawal request list's rules: which status can be cancelled, the
// export's names and the saved state.
#include <gtest/gtest.h>

#include "panels/account/core/WithdrawList.h"

namespace withdraw_list_test
{
TEST(WithdrawList, OnlyAnOpenStatusInAnyCaseCanBeCancelled)
{
    for (const char* open : {"Open", "OPEN", "oPeN"})
        EXPECT_TRUE(WithdrawList::IsCancellable(open)) << open;
    // The whole text has to match: spaces are not trimmed, and a longer word that begins with
    // "Open" does not count.
    for (const char* other : {"OPEN ", " Open", "Opened", "Cancelled", "Done", ""})
        EXPECT_FALSE(WithdrawList::IsCancellable(other)) << other;
}

TEST(WithdrawList, ExportNamesAndSavedState)
{
    const WithdrawList::ExportNames names = WithdrawList::ExportNamesOf(2025, 3, 5);
    EXPECT_EQ(names.file, "WDList_2025_03_05.xlsx");
    // The same date as in the file name, with the same zero padding.
    EXPECT_EQ(names.sheet, "2025_03_05");

    // The account ends at the first "[" and the settings at the next "]", so "A[x]y]" gives "x"
    // and drops the rest. Without a closing bracket the settings run to the end, and without an
    // opening one the whole text is the account.
    const struct
    {
        const char* text;
        const char* account;
        const char* settings;
    } states[] = {
        {"0011D0001[FitToPage=1;]", "0011D0001", "FitToPage=1;"},
        {"0011D0001", "0011D0001", ""},
        {"", "", ""},
        {"A[x]y]", "A", "x"},
        {"A[x", "A", "x"},
    };
    for (const auto& s : states)
    {
        SCOPED_TRACE(s.text);
        const WithdrawList::Param param = WithdrawList::ReadParam(s.text);
        EXPECT_EQ(param.account, s.account);
        EXPECT_EQ(param.settings, s.settings);
    }
}
} // namespace withdraw_list_test
