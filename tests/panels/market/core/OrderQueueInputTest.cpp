// The order queue window's View checks and key, its saved key taken apart,
// and the exchange order numbers the order tracking window accepts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/market/core/OrderQueueInput.h"

namespace order_queue_input_test
{
using OrderQueueInput::ViewError;

// Both the error and the key are compared for every row, so a refused view must also come back
// with an empty key. Of the four texts only the price is rewritten: "+1250" and "01250" both end
// as 1250, while "abcd" keeps its case. An empty board or side falls back to RG or B.
TEST(OrderQueueInputTest, ViewKeysTheQueueByThePricesPlainNumber)
{
    struct Case
    {
        const char* stock;
        const char* board;
        const char* side;
        const char* price;
        ViewError error;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"ABCD", "TN", "O", "1250", ViewError::None, "ABCD.TN.O.1250"},
        // The stream keys its rows "1250": a sign or leading zeros would miss them.
        {"ABCD", "TN", "O", "+1250", ViewError::None, "ABCD.TN.O.1250"},
        {"ABCD", "TN", "O", "01250", ViewError::None, "ABCD.TN.O.1250"},
        {"abcd", "NG", "B", "900", ViewError::None, "abcd.NG.B.900"},
        // Nothing chosen: the first entries.
        {"ABCD", "", "", "900", ViewError::None, "ABCD.RG.B.900"},
        {"ABCD", "RG", "B", "1250.5", ViewError::Price, ""},
        {"ABCD", "RG", "B", "12a", ViewError::Price, ""},
        {"ABCD", "RG", "B", "", ViewError::Price, ""},
        {"ABCD", "RG", "B", "-", ViewError::Price, ""},
        {"ABCD", "RG", "B", "+", ViewError::Price, ""},
        {"ABCD", "RG", "B", " 1250", ViewError::Price, ""},
        {"ABCD", "RG", "B", "99999999999999999999", ViewError::Price, ""},
        // The stock is checked first.
        {"", "RG", "B", "12a", ViewError::Stock, ""},
    };
    for (const Case& c : cases)
    {
        // Stock and price together differ in every row, so they are enough to tell which case
        // failed.
        SCOPED_TRACE(std::string(c.stock) + " " + c.price);
        const OrderQueueInput::ViewCheck check =
            OrderQueueInput::CheckView(c.stock, c.board, c.side, c.price);
        EXPECT_EQ(check.error, c.error);
        EXPECT_EQ(check.key, c.key);
    }
}

// SplitKey refuses nothing. Parts that are missing come back empty, a fifth part is dropped, and
// an empty part still holds its place: "ABCD..O." gives the side O, not the board O. No defaults
// are filled in here, unlike in CheckView.
TEST(OrderQueueInputTest, ASavedKeyComesApartAtItsDots)
{
    struct Case
    {
        const char* key;
        OrderQueueInput::KeyParts parts;
    };
    const std::vector<Case> cases = {
        {"ABCD.TN.B.900", {"ABCD", "TN", "B", "900"}},
        {"ABCD.RG.O.1250.extra", {"ABCD", "RG", "O", "1250"}},
        {"ABCD.RG", {"ABCD", "RG", "", ""}},
        {"ABCD..O.", {"ABCD", "", "O", ""}},
        {"", {"", "", "", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        const OrderQueueInput::KeyParts parts = OrderQueueInput::SplitKey(c.key);
        EXPECT_EQ(parts.code, c.parts.code);
        EXPECT_EQ(parts.board, c.parts.board);
        EXPECT_EQ(parts.side, c.parts.side);
        EXPECT_EQ(parts.price, c.parts.price);
    }
}

// The text counts as a whole or not at all: one optional sign, then digits up to the end.
// 9223372036854775807 is the largest number taken, and one more gives no number instead of
// wrapping round to a negative one.
TEST(OrderQueueInputTest, AnOrderNumberIsASigned64BitWholeNumber)
{
    struct Case
    {
        const char* text;
        // Zero and negative numbers are valid results, so a refusal needs nullopt and no number
        // can stand for it.
        std::optional<std::int64_t> number;
    };
    const std::vector<Case> cases = {
        {"20261219000123", 20261219000123},
        {"+5", 5},
        {"-3", -3},
        {"0", 0},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"1 2", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"5x", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Comparing optionals checks presence as well as value, so a refused "0" would not pass as
        // 0.
        EXPECT_EQ(OrderQueueInput::ParseWholeNumber(c.text), c.number);
    }
}
} // namespace order_queue_input_test
