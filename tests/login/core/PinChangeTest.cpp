// The change of the trading PIN's local checks, in their order.
#include <string>

#include <gtest/gtest.h>

#include "login/core/PinChange.h"

namespace pin_change_test
{
using Field = PinChange::Field;

TEST(PinChangeTest, ChecksInOrderWithMessageFocusAndWhatIsSent)
{
    struct Case
    {
        std::string oldPin;
        std::string newPin;
        std::string confirmation;
        std::string message;
        Field focus;
        std::string sentOld;
        std::string sentNew;
    };
    const Case cases[] = {
        {"", "", "", "Please Insert your old PIN", Field::Old, "", ""},
        {"", "135790", "135790", "Please Insert your old PIN", Field::Old, "", ""},
        {"246810", "", "135790", "Please Insert your new PIN!!", Field::New, "", ""},
        {"246810", "135790", "", "Please Confirm your new PIN!!", Field::Confirm, "", ""},
        {"246810", "135790", "135791", "PIN do not match!!", Field::Confirm, "", ""},
        // The confirmation must match exactly, blanks included.
        {"246810", "135790 ", "135790", "PIN do not match!!", Field::Confirm, "", ""},
        {"246810", "246810", "246810", "New PIN cannot be the same as Current PIN!", Field::New, "", ""},
        // Trailing blanks alone do not make a new PIN.
        {"246810", "246810  ", "246810  ", "New PIN cannot be the same as Current PIN!", Field::New, "", ""},
        {"246810\t", "246810", "246810", "New PIN cannot be the same as Current PIN!", Field::New, "", ""},
        // Leading blanks do.
        {"246810", " 246810", " 246810", "", Field::None, "246810", " 246810"},
        // Passes, and the trimmed PINs are the ones sent.
        {"246810 ", "135790  ", "135790  ", "", Field::None, "246810", "135790"},
        {"246810", "13 5790", "13 5790", "", Field::None, "246810", "13 5790"},
        // A PIN of blanks is not empty; it is sent empty.
        {"   ", "135790", "135790", "", Field::None, "", "135790"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("'" + c.oldPin + "' '" + c.newPin + "' '" + c.confirmation + "'");
        const PinChange::Checked checked = PinChange::Check(c.oldPin, c.newPin, c.confirmation);
        EXPECT_EQ(checked.message, c.message);
        EXPECT_EQ(checked.focus, c.focus);
        EXPECT_EQ(checked.Ok(), c.message.empty());
        EXPECT_EQ(checked.oldPin, c.sentOld);
        EXPECT_EQ(checked.newPin, c.sentNew);
    }
}
} // namespace pin_change_test
