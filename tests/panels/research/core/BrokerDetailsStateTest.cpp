/*
 * Parses saved panel texts, checks the fields, then composes them again and compares the result
 * with the expected text.
 */
#include "panels/research/core/BrokerDetailsState.h"

#include <gtest/gtest.h>

TEST(BrokerDetailsStateTest, TextsAreReadAsWrittenWithOrWithoutABroker)
{
    struct Case
    {
        const char* text;
        const char* broker;
        // Empty when no number can be read, which differs from the 0 in "{0}[][]", though both are
        // written as {0}.
        std::optional<int> sash;
        const char* left;
        const char* right;
        const char* written;
    };
    // Damaged texts keep what can be read: "CC{300" still gives 300, and a lone "[only]" becomes
    // the left part with an empty right one.
    const Case cases[] = {
        {"YP{412}[a;b][c]", "YP", 412, "a;b", "c", "YP{412}[a;b][c]"},
        {"{0}[][]", "", 0, "", "", "{0}[][]"},
        {"", "", std::nullopt, "", "", "{0}[][]"},
        {"CC", "CC", std::nullopt, "", "", "CC{0}[][]"},
        {"CC{x}[l][r]", "CC", std::nullopt, "l", "r", "CC{0}[l][r]"},
        {"CC{300}[only]", "CC", 300, "only", "", "CC{300}[only][]"},
        {"CC{300", "CC", 300, "", "", "CC{300}[][]"},
    };
    for (const Case& c : cases)
    {
        const BrokerDetailsState state = BrokerDetailsState::Parse(c.text);
        EXPECT_EQ(state.broker, c.broker) << c.text;
        EXPECT_EQ(state.sash, c.sash) << c.text;
        EXPECT_EQ(state.left, c.left) << c.text;
        EXPECT_EQ(state.right, c.right) << c.text;
        EXPECT_EQ(state.Compose(), c.written) << c.text;
    }
    // A panel without a broker saves a text that begins with the brace.
    BrokerDetailsState empty;
    empty.sash = 250;
    EXPECT_EQ(empty.Compose().front(), '{');
}
