// The panel base on a real display: it is found by its class name, its plain
// operations leave the panel alone, and the grid font reaches every grid
// however deep the panel nests it.
#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomGrid.h"
#include "ui/CustomPanel.h"
#include "ui/ThemeDefaultsCached.h"
#include "ui/UltimateGrid.h"

namespace custom_panel_test
{
class CustomPanelTest : public ::testing::Test
{
protected:
    // Runs before each test, so every test gets its own shown frame and panel and none sees
    // another's grids or fonts.
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Panel", wxDefaultPosition, wxSize(480, 320));
        m_Panel = new CustomPanel(m_Frame);
        m_Frame->Show();
        PumpEvents();
    }

    void TearDown() override
    {
        // Destroy on a top-level window only queues the delete, so events are pumped afterwards to
        // let it happen before the next test. The panel goes with the frame as its child.
        m_Frame->Destroy();
        PumpEvents();
    }

    wxFrame* m_Frame = nullptr;
    CustomPanel* m_Panel = nullptr;
};

TEST_F(CustomPanelTest, IsCreatedByClassNameAndFoundAsAPanel)
{
    // The caller owns what wxCreateDynamicObject returns. This panel is default constructed with
    // no parent to delete it, hence the unique_ptr.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("CustomPanel"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(CustomPanel)));
    EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(wxPanel)));
    EXPECT_EQ(static_cast<CustomPanel*>(made.get())->WindowType, -1);
    EXPECT_EQ(wxString(m_Panel->GetClassInfo()->GetClassName()), "CustomPanel");
}

TEST_F(CustomPanelTest, PlainPanelSavesNothingAndTakesAnyParameter)
{
    EXPECT_EQ(m_Panel->WindowType, -1);
    EXPECT_EQ(m_Panel->GetParam(), "");
    // Empty, plain, bracketed and control-character text must all be accepted, and GetParam must
    // still be empty after the last one.
    for (const wxString& param :
         {wxString(), wxString("BBCA"), wxString("[FitToPage=1;]"), wxString("\x01[")})
        EXPECT_TRUE(m_Panel->SetParam(param)) << param;
    EXPECT_EQ(m_Panel->GetParam(), "");
    // Neither this call nor the next has an expectation: the test only needs them to return, the
    // second one with a null grid.
    m_Panel->ApplyTheme("Dark");
    m_Panel->ApplyGridFont(nullptr, *wxNORMAL_FONT);
}

TEST_F(CustomPanelTest, GridFontReachesGridsInSplittersNotebooksAndOtherGrids)
{
    // The nesting built here runs panel, notebook, page, splitter, then host on one side and side,
    // outer, inner on the other, so the font has to pass through several kinds of container.
    auto* book = new wxNotebook(m_Panel, wxID_ANY, wxDefaultPosition, wxSize(440, 280));
    auto* page = new wxPanel(book);
    book->AddPage(page, "Page");
    auto* splitter = new wxSplitterWindow(page, wxID_ANY);
    auto* host = new UltimateGrid(splitter);
    auto* side = new wxPanel(splitter);
    splitter->SplitVertically(host, side);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(splitter, 1, wxEXPAND);
    page->SetSizer(pageSizer);
    // A grid whose window holds another grid: the inner one is visited first.
    auto* outer = new CustomGrid(side, wxID_ANY);
    auto* inner = new CustomGrid(outer, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(book, 1, wxEXPAND);
    m_Panel->SetSizer(sizer);
    m_Frame->Layout();
    PumpEvents();

    const wxFont font(wxFontInfo(15).Family(wxFONTFAMILY_TELETYPE).Bold());
    // If a grid already had this font, the equality checks after SetGridFont would prove nothing,
    // so the test stops here.
    for (CustomGrid* grid : {host->GetGrid(), outer, inner})
        ASSERT_NE(grid->GetDefaultCellFont(), font);
    m_Panel->SetGridFont(font);
    for (CustomGrid* grid : {host->GetGrid(), outer, inner})
    {
        EXPECT_EQ(grid->GetDefaultCellFont(), font);
        // The expected 20 goes with the 15 point font made above; changing that size means
        // checking this number too.
        EXPECT_EQ(grid->GetColLabelSize(), 20) << "label height follows the font";
    }
    // side lies on the path to outer and inner, so the walk must pass through it without changing
    // its font.
    EXPECT_NE(side->GetFont(), font) << "only grids and their own children take the grid font";
}
// A top-level window keeping its theme defaults reports what the toolkit
// gives an ordinary one, so it paints the same; what it took is kept.
TEST_F(CustomPanelTest, TopLevelWindowKeepsTheThemeDefaultsItWasGiven)
{
    auto* kept =
        new ThemeDefaultsCached<wxFrame>(nullptr, wxID_ANY, "Kept", wxDefaultPosition, wxSize(200, 100));
    // Asked once before the window is shown, so the later answers come after an early request.
    const wxVisualAttributes before = kept->GetDefaultAttributes();
    kept->Show();
    PumpEvents();
    const wxVisualAttributes plain = m_Frame->GetDefaultAttributes();
    // The second round checks that a repeated request still gives the same colours and font as the
    // ordinary frame.
    for (int ask = 0; ask < 2; ++ask)
    {
        const wxVisualAttributes shown = kept->GetDefaultAttributes();
        EXPECT_EQ(shown.colBg, plain.colBg);
        EXPECT_EQ(shown.colFg, plain.colFg);
        EXPECT_TRUE(shown.font.IsSameAs(plain.font));
    }
    EXPECT_EQ(kept->GetFont(), m_Frame->GetFont());
    EXPECT_EQ(kept->GetBackgroundColour(), m_Frame->GetBackgroundColour());
    EXPECT_TRUE(before.font.IsOk());
    // This frame has no parent, so TearDown's destroy of m_Frame would not take it along.
    kept->Destroy();
    PumpEvents();
}
} // namespace custom_panel_test
