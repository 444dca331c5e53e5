#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "transport/WipeSecret.h"

namespace
{
// Runs WipeSecret on strings whose buffers were filled in four ways, then checks three things: the
// string is empty, data() is still the pointer it was before the call, and each byte up to
// capacity(), not just up to size(), is zero. A case supplies only its fill step, so another way
// of leaving bytes behind needs just one more table entry.
TEST(WipeSecret, LeavesAnEmptyStringWhoseWholeBufferIsZero)
{
    struct Case
    {
        const char* name;
        std::function<void(std::string&)> fill;
    };
    const Case cases[] = {
        {"inline",
         [](std::string& text)
         {
             text = "246810";
         }},
        {"on the heap",
         [](std::string& text)
         {
             text.assign(200, 'p');
         }},
        // The inline buffer still holds the longer PIN's tail beyond the size.
        {"shorter after longer",
         [](std::string& text)
         {
             text = "246810135791";
             text = "ab";
         }},
        // Moving an inline string copies it and leaves the bytes behind.
        {"moved from",
         [](std::string& text)
         {
             text = "pin=246810";
             const std::string taken = std::move(text);
             EXPECT_EQ(taken, "pin=246810");
         }},
    };
    for (const Case& test : cases)
    {
        std::string text;
        test.fill(text);
        // Taken after the fill, because growing to 200 characters can itself move the text.
        const char* const buffer = text.data();
        WipeSecret(text);
        EXPECT_EQ(text, "") << test.name;
        EXPECT_EQ(text.data(), buffer) << test.name << ": the buffer is kept, never released unwiped";
        EXPECT_EQ(std::string_view(text.data(), text.capacity()).find_first_not_of('\0'),
                  std::string_view::npos)
            << test.name;
    }
}
} // namespace
