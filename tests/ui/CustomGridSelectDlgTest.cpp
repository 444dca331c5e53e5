// The column selection dialog over a real grid: what it lists, what OK and
// Cancel do, and the grid's "Select Columns" command that opens it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/ui/core/GridTestTables.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridSelectDlg.h"
#include "ui/CustomGridTableDT.h"

namespace customgridselectdlgtest
{
// Each test gets a fresh frame, grid and table with four columns over three quotes. The table's
// row view and the grid both keep track of which columns are visible, and the tests check the two
// together through Shown().
class CustomGridSelectDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Column selection", wxDefaultPosition, wxSize(420, 200));
        m_Grid = new CustomGrid(m_Frame, wxID_ANY);
        m_Table = new CustomGridTableDT(std::locale::classic());
        for (const char* label : {"Code", "Last", "Chg", "Volume"})
        {
            // All four columns read the same data column, so their cells are alike and only the
            // labels tell them apart in the dialog's list.
            GridColumn column = ShowColumn(QuoteColumn::Code, label);
            // The width 70 must differ from what a column would get by default, because a test
            // checks that a column hidden and shown again returns to exactly this size.
            column.width = 70;
            m_Table->GetRowView().AddColumn(column);
        }
        m_Table->GetRowView().SetDataTable(MakeThreeQuotes());
        // Passing true hands the table to the grid, which deletes it. m_Table is therefore valid
        // only as long as the grid lives.
        m_Grid->SetTable(m_Table, true);
        m_Frame->Show();
        PumpEvents();
    }

    void TearDown() override
    {
        // Destroying a top-level window only schedules its deletion. The events pumped afterwards
        // let it happen before the next test builds its own frame.
        m_Frame->Destroy();
        PumpEvents();
    }

    // Turns the list into one string per entry, so a single comparison covers order, labels and
    // ticks. A checked "Code" becomes "+Code", an unchecked "Last" becomes "-Last".
    std::vector<std::string> Items(const CustomGridSelectDlg& dialog) const
    {
        std::vector<std::string> items;
        const wxCheckListBox* list = dialog.GetColumnList();
        for (unsigned i = 0; i < list->GetCount(); ++i)
            items.push_back(
                std::string(list->IsChecked(i) ? "+" : "-").append(list->GetString(i).ToStdString()));
        return items;
    }

    // Besides returning the grid's visibility per column, this checks it against the row view's. A
    // mismatch fails the calling test but does not stop it, and the column index is printed.
    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (int c = 0; c < m_Grid->GetNumberCols(); ++c)
        {
            EXPECT_EQ(m_Grid->IsColShown(c), m_Table->GetRowView().IsColumnVisible(c)) << c;
            shown.push_back(m_Grid->IsColShown(c));
        }
        return shown;
    }

    wxFrame* m_Frame = nullptr;
    CustomGrid* m_Grid = nullptr;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
};

TEST_F(CustomGridSelectDlgTest, HasItsOwnIdTitleNameAndControls)
{
    // The id, title and name passed here differ from those expected below, so the checks fail if
    // the dialog takes them over from its arguments.
    CustomGridSelectDlg dialog(m_Grid, 4711, "ignored", wxPoint(3, 3), wxSize(50, 50), wxRESIZE_BORDER,
                               "other");
    EXPECT_NE(dialog.GetId(), 4711);
    EXPECT_EQ(dialog.GetTitle(), "Select Columns");
    EXPECT_EQ(dialog.GetName(), "id");
    auto* text = dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName("ID_STATICTEXT1", &dialog));
    auto* list = dynamic_cast<wxCheckListBox*>(wxWindow::FindWindowByName("ID_CHECKLISTBOX1", &dialog));
    auto* ok = dynamic_cast<wxButton*>(wxWindow::FindWindowByName("ID_BTNOK", &dialog));
    auto* cancel = dynamic_cast<wxButton*>(wxWindow::FindWindowByName("ID_BTNCANCEL", &dialog));
    // A control that is missing and one of the wrong class both come out of the casts as null, so
    // this one check covers both before the pointers are used.
    ASSERT_TRUE(text && list && ok && cancel);
    EXPECT_EQ(text->GetLabel(), "Column Selections:");
    EXPECT_EQ(ok->GetLabel(), "OK");
    EXPECT_EQ(cancel->GetLabel(), "Cancel");
    EXPECT_GE(list->GetSize().x, 200);
    EXPECT_GE(list->GetSize().y, 200);
    EXPECT_EQ(list->GetCount(), 0u) << "filled when shown";
}

TEST_F(CustomGridSelectDlgTest, ListsColumnsInTableOrderCheckedWhenShown)
{
    // Volume now stands first on the screen, yet the list below still begins with Code: entries
    // follow the column index, not the display position.
    m_Grid->SetColPos(3, 0);
    m_Grid->HideColumn(1);
    CustomGridSelectDlg dialog(m_Grid, wxID_ANY, wxEmptyString);
    dialog.Show();
    PumpEvents(2);
    EXPECT_EQ(Items(dialog), (std::vector<std::string>{"+Code", "-Last", "+Chg", "+Volume"}));
    SaveScreenshot(&dialog, "grid-select-columns");
}

TEST_F(CustomGridSelectDlgTest, OkWithNothingCheckedHidesAllAndAnotherOkBringsThemBack)
{
    {
        // The inner block ends the first dialog's life before the grid is refreshed and a second
        // dialog reads its state.
        CustomGridSelectDlg dialog(m_Grid, wxID_ANY, wxEmptyString);
        dialog.Show();
        for (unsigned i = 0; i < dialog.GetColumnList()->GetCount(); ++i)
            dialog.GetColumnList()->Check(i, false);
        ASSERT_TRUE(dialog.Accept());
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    }
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    // The grid stays usable.
    ASSERT_TRUE(m_Grid->StartRefresh());
    // The refresh ends through an event on this thread, so the loop has to run while waiting.
    ASSERT_TRUE(PumpUntil([&] { return !m_Grid->IsRefreshBusy(); }));
    m_Grid->RefreshWithOverlays();
    PumpEvents(2);

    CustomGridSelectDlg dialog(m_Grid, wxID_ANY, wxEmptyString);
    dialog.Show();
    // The second dialog starts from the grid's current state, in which all four columns are
    // hidden.
    EXPECT_EQ(Items(dialog), (std::vector<std::string>{"-Code", "-Last", "-Chg", "-Volume"}));
    for (unsigned i = 0; i < dialog.GetColumnList()->GetCount(); ++i)
        dialog.GetColumnList()->Check(i, true);
    ASSERT_TRUE(dialog.Accept());
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(m_Grid->GetColSize(2), 70) << "shown again at its width";
}

TEST_F(CustomGridSelectDlgTest, CancelChangesNothing)
{
    CustomGridSelectDlg dialog(m_Grid, wxID_ANY, wxEmptyString);
    dialog.Show();
    dialog.GetColumnList()->Check(0, false);
    dialog.GetColumnList()->Check(2, false);
    // The two ticks removed above exist only in the list. Without Accept() they never reach the
    // grid.
    dialog.Dismiss();
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(CustomGridSelectDlgTest, TheGridsSelectColumnsCommandOpensItOverTheGrid)
{
    MessageBoxCapture prompts;
    wxWindow* parent = nullptr;
    // The handler plays the user's part: it fills the list, unticks "Last" (index 1), writes the
    // choice back and answers OK. The fill must come first, as there is no entry to untick before
    // it.
    prompts.OnDialog(
        [&](wxDialog& shown)
        {
            parent = shown.GetParent();
            // A cast to a reference throws when the dialog is of another class, so a wrong dialog
            // cannot pass unnoticed.
            auto& dialog = dynamic_cast<CustomGridSelectDlg&>(shown);
            dialog.TransferDataToWindow();
            dialog.GetColumnList()->Check(1, false);
            dialog.TransferDataFromWindow();
            return wxID_OK;
        });
    // Must be set before the command, since the fit checked at the end takes place as part of it.
    m_Grid->FitToPage = true;
    wxCommandEvent command(wxEVT_MENU, CustomGrid::ID_GRID_SELECT_COLUMNS);
    command.SetEventObject(m_Grid);
    m_Grid->ProcessWindowEvent(command);
    PumpEvents(2);
    EXPECT_EQ(parent, m_Grid);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true, true}));
    // Fitted to the page after OK: the shown columns fill the grid's width.
    EXPECT_EQ(m_Grid->GetColSize(0) + m_Grid->GetColSize(2) + m_Grid->GetColSize(3),
              m_Grid->GetGridWindow()->GetClientSize().x);
}

TEST_F(CustomGridSelectDlgTest, AWindowThatIsNoGridGivesAnEmptyListAndOkChangesNothing)
{
    // The frame is a valid parent window but no CustomGrid, so there are no columns to list, and
    // accepting still succeeds without touching the grid inside the frame.
    CustomGridSelectDlg dialog(m_Frame, wxID_ANY, wxEmptyString);
    dialog.Show();
    EXPECT_EQ(dialog.GetColumnList()->GetCount(), 0u);
    EXPECT_TRUE(dialog.Accept());
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true}));
}
} // namespace customgridselectdlgtest
