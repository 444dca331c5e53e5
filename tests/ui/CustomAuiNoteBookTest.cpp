// The workspace notebook: its id and manager flags, and a split layout kept
// as text and restored in another notebook.
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/core/NotebookLayout.h"

namespace
{
// Keeps a list of frames because a test may open more than one notebook; TearDown destroys them
// all, and the notebooks and pages go with their parent frames.
class CustomAuiNoteBookTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (wxFrame* frame : m_Frames)
            frame->Destroy();
        PumpEvents();
    }

    // Frames made here all have the same size and each notebook starts unsplit with page 0
    // selected, so two notebooks with equal page counts can be compared rectangle by rectangle.
    CustomAuiNoteBook* MakeNotebook(int pages)
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Notebook", wxPoint(20, 20), wxSize(640, 420));
        m_Frames.push_back(frame);
        auto* book = new CustomAuiNoteBook(frame, 5001);
        for (int i = 0; i < pages; ++i)
            book->AddPage(new wxPanel(book), wxString::Format("Page %d", i), i == 0);
        frame->Show();
        PumpEvents();
        return book;
    }

    // For each page, the index of the tab control holding it (in pane order).
    static std::vector<int> ControlOfPages(CustomAuiNoteBook& book)
    {
        // A page that no tab control holds keeps -1, so a lost page shows up as a difference when
        // two results are compared.
        std::vector<int> owners(book.GetPageCount(), -1);
        const std::vector<wxAuiTabCtrl*> controls = book.GetTabControls();
        for (size_t c = 0; c < controls.size(); ++c)
        {
            for (size_t t = 0; t < controls[c]->GetPageCount(); ++t)
                owners[static_cast<size_t>(book.FindPage(controls[c]->GetWindowFromIdx(t)))] = int(c);
        }
        return owners;
    }

    std::vector<wxFrame*> m_Frames;
};

TEST_F(CustomAuiNoteBookTest, TakesItsOwnIdAndTheBlindsHintAlone)
{
    CustomAuiNoteBook* book = MakeNotebook(1);
    EXPECT_NE(book->GetId(), 5001);
    // Compares the whole flag word, so an additional manager flag fails just as a missing one
    // does.
    EXPECT_EQ(book->GetAuiManager().GetFlags(), static_cast<unsigned>(wxAUI_MGR_VENETIAN_BLINDS_HINT));
}

TEST_F(CustomAuiNoteBookTest, SplitNotebookRoundTrips)
{
    CustomAuiNoteBook* source = MakeNotebook(5);
    // Pages 3, 4 and 1 each move to a tab control of their own while 0 and 2 stay together, which
    // gives the four controls asserted below.
    source->Split(3, wxRIGHT);
    source->Split(4, wxBOTTOM);
    source->Split(1, wxLEFT);
    source->SetSelection(1);
    PumpEvents();
    const std::vector<int> layout = ControlOfPages(*source);
    ASSERT_EQ(source->GetTabControls().size(), 4u);
    const wxString text = source->SavePerspective();
    EXPECT_EQ(text.Find("@layout2|"), text.Find('@'));

    // The target has one tab control before loading, so its later match with the source can come
    // only from the saved text.
    CustomAuiNoteBook* target = MakeNotebook(5);
    ASSERT_TRUE(target->LoadPerspective(text));
    PumpEvents();
    EXPECT_EQ(ControlOfPages(*target), layout);
    EXPECT_EQ(target->GetSelection(), 1);
    EXPECT_EQ(target->SavePerspective(), text);

    // Each page sits where it sat: same tab control, same place on the screen.
    for (size_t p = 0; p < 5; ++p)
    {
        SCOPED_TRACE(p);
        wxAuiTabCtrl* a = nullptr;
        wxAuiTabCtrl* b = nullptr;
        int ia = -1;
        int ib = -1;
        // FindTab fills in the tab control holding the page and the page's index within it; both
        // notebooks must agree on the two.
        source->FindTab(source->GetPage(p), &a, &ia);
        target->FindTab(target->GetPage(p), &b, &ib);
        EXPECT_EQ(ia, ib);
        EXPECT_EQ(a->GetRect(), b->GetRect());
    }
}

TEST_F(CustomAuiNoteBookTest, PagesBeyondTheCountAreSkippedAndNoPageIsLost)
{
    CustomAuiNoteBook* book = MakeNotebook(3);
    book->Split(2, wxRIGHT);
    // Index 9 does not exist; page 0 is named by no pane; no frame layout given.
    ASSERT_TRUE(book->LoadPerspective("one=1,9,+2"));
    PumpEvents();
    // The split made above is gone: loading replaces the existing arrangement with the single pane
    // the text names.
    ASSERT_EQ(book->GetTabControls().size(), 1u);
    wxAuiTabCtrl* tabs = book->GetTabControls()[0];
    ASSERT_EQ(tabs->GetPageCount(), 3u);
    EXPECT_EQ(tabs->GetWindowFromIdx(0), book->GetPage(1));
    EXPECT_EQ(tabs->GetWindowFromIdx(1), book->GetPage(2));
    // Page 0 comes last because it was not listed: 1 and 2 take their places in the order of the
    // text, 9 is dropped, and the leftover page is appended.
    EXPECT_EQ(tabs->GetWindowFromIdx(2), book->GetPage(0));
    EXPECT_EQ(book->GetSelection(), 0) << "no page marked \"*\": the first page";
    // The star now stands before 0, the selected page, and the unknown index 9 does not come back
    // when the layout is saved again.
    EXPECT_TRUE(book->SavePerspective().StartsWith("one=1,2,*0@layout2|")) << book->SavePerspective();
}
} // namespace
