/*
 * Checks that a notebook's panes, pages and frame string survive being written as one line of text
 * and read back, and what the reader makes of irregular text. The edge cases are flattened into a
 * short string again for comparison. A separate table covers when a colour calls for black tab
 * text.
 */
#include <string>

#include <gtest/gtest.h>

#include "ui/core/NotebookLayout.h"
#include "ui/core/TabTextColour.h"

namespace
{
using Page = NotebookLayout::Page;

TEST(NotebookLayoutTest, TextMarksSelectionAndActivePages)
{
    NotebookLayout layout;
    layout.panes = {{"left", {{0, false, false}, {2, true, true}}}, {"right", {{1, false, true}, {3}}}};
    // The frame string contains "|" and "=", which also separate panes and pages, so Parse has to
    // take everything after the "@" untouched.
    layout.frames = "layout2|name=left;dir=5|dock_size(5,0,0)=22|";
    // The selection's "*" wins over its control's "+".
    EXPECT_EQ(layout.ToText(), "left=0,*2|right=+1,3@layout2|name=left;dir=5|dock_size(5,0,0)=22|");

    const NotebookLayout back = NotebookLayout::Parse(layout.ToText());
    ASSERT_EQ(back.panes.size(), 2u);
    EXPECT_EQ(back.panes[0].name, "left");
    ASSERT_EQ(back.panes[0].pages.size(), 2u);
    EXPECT_TRUE(back.panes[0].pages[1].selected);
    // Page 2 went in both selected and active, but a page carries one mark, so the active flag is
    // lost in the text.
    EXPECT_FALSE(back.panes[0].pages[1].active);
    EXPECT_EQ(back.panes[1].pages[0].index, 1u);
    EXPECT_TRUE(back.panes[1].pages[0].active);
    EXPECT_EQ(back.frames, layout.frames);
}

TEST(NotebookLayoutTest, ParseEdgeCases)
{
    struct Case
    {
        const char* text;
        const char* panes; // "name:indexes;..." with marks kept
        const char* frames;
    };
    // Ends each page with a space and each pane with ";", so a pane without pages gives "a:;"
    // while no panes give an empty string.
    const auto describe = [](const NotebookLayout& p)
    {
        std::string text;
        for (const auto& pane : p.panes)
        {
            text += pane.name + ":";
            for (const Page& page : pane.pages)
                text += std::string(page.selected ? "*"
                                    : page.active ? "+"
                                                  : "") +
                        std::to_string(page.index) + " ";
            text += ";";
        }
        return text;
    };
    const Case cases[] = {
        {"a=0,1@frames", "a:0 1 ;", "frames"},
        {"a=0,+1", "a:0 +1 ;", ""},           // no "@": an empty frame part
        {"a=0,,5|b=2", "a:0 ;b:2 ;", ""},     // an empty item ends the pane's list
        {"a=0||b=1@x", "a:0 ;", "x"},         // an empty pane ends the list of panes
        {"a=7,x,-1,*3@@y", "a:7 *3 ;", "@y"}, // not numbers: skipped; only the first "@" splits
        {"a@x", "a:;", "x"},                  // a pane without pages
        {"@x", "", "x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const NotebookLayout p = NotebookLayout::Parse(c.text);
        EXPECT_EQ(describe(p), c.panes);
        EXPECT_EQ(p.frames, c.frames);
    }
}

TEST(TabTextColourTest, LightColoursGetBlackText)
{
    struct Case
    {
        // Held as int so that a failure prints numbers; std::uint8_t would stream as a character.
        int r, g, b, a;
        bool black;
    };
    // The numbers beside the cases are channel sums: 128+128+126 = 382 is not black, 383 is. Alpha
    // has its own limit, since white passes at 128 and fails at 127.
    const Case cases[] = {
        {109, 110, 112, 255, false}, {200, 200, 200, 255, true},  {128, 128, 126, 255, false}, // 382
        {128, 128, 127, 255, true},                                                            // 383
        {255, 255, 255, 128, true},  {255, 255, 255, 127, false}, {0, 0, 0, 255, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TabTextIsBlack(std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), std::uint8_t(c.a)),
                  c.black)
            << c.r << "," << c.g << "," << c.b << "," << c.a;
    }
}
} // namespace
