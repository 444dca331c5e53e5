// The two e-Repo pages on a real display: what a new page shows, that its
// commands change nothing on screen, and what each clears of the engine.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "engine/repo/Repo.h"
#include "products/erepo/ERepoAccountInProcess.h"
#include "products/erepo/ERepoPanel.h"
#include "products/erepo/ERepoScrolledPane.h"
#include "tables/DataTable.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomButton.h"

namespace erepo_panels_test
{
// Puts one page at a time into a bare frame and reads it back through its child windows and public
// members. The fixture holds the Repo and the frame; a page is a child of the frame, so destroying
// the frame destroys it too. AddRow has to run before the panel is built, because building the
// panel is what empties the tables. Place then lays the page out, Press hands it a button command
// and Texts flattens its labels into a list to compare.
class ERepoPanelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler list belongs to the whole process, so the PNG handler is added only when no
        // earlier test has done it. wxImage takes ownership of the pointer.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "E-Repo", wxPoint(30, 30), wxSize(900, 360));
        // Place adds pages to this sizer; without it GetSizer() would return null there.
        m_Frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_Frame->Show();
        PumpEvents();
    }

    void TearDown() override
    {
        // Destroy only queues a top-level window for deletion. The pump that follows lets the
        // frame and its page go while m_Repo, which the panel was built with, still exists.
        m_Frame->Destroy();
        PumpEvents();
    }

    // Expects a page already created as a child of m_Frame: the sizer only arranges it, ownership
    // stays with the frame. Proportion 1 gives a lone page the full height; two pages present
    // together would share it.
    template <class Panel>
    Panel* Place(Panel* panel)
    {
        m_Frame->GetSizer()->Add(panel, 1, wxEXPAND);
        m_Frame->Layout();
        PumpEvents();
        return panel;
    }

    /// The labels of the static texts under `window`, depth first.
    static std::vector<std::string> Texts(wxWindow* window)
    {
        std::vector<std::string> texts;
        // A text comes before its own children and siblings keep the order of the child list, so
        // the expected lists below depend on the order in which a page creates its controls.
        for (wxWindow* child : window->GetChildren())
        {
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                texts.push_back(text->GetLabel().utf8_string());
            for (const std::string& inner : Texts(child))
                texts.push_back(inner);
        }
        return texts;
    }

    // ProcessEvent runs the handler before it returns, so its direct effects can be checked on the
    // next line; work left to a timer still needs pumping.
    static void Press(ERepoPanel& panel, wxWindowID id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(panel.FindWindow(id));
        panel.GetEventHandler()->ProcessEvent(click);
    }

    /// Puts one row into a table of the engine's e-Repo tables.
    static void AddRow(DataTable& table, const std::string& key)
    {
        // Held from BeginRow to CommitRow, so the cell is written and the row committed under one
        // lock.
        DataTable::ScopedLock lock(table);
        table.BeginRow()->SetString(0, key);
        table.CommitRow();
    }

    TempWorkDir m_Dir;
    Repo m_Repo;
    wxFrame* m_Frame = nullptr;
};

TEST_F(ERepoPanelsTest, TheAccountInProcessNoticeWithAndWithoutItsPicture)
{
    const std::vector<std::string> notice = {
        "YOUR ACCOUNT IS IN PROCESS...",
        "Permohonan penarikan dana ini akan diproses apabila saldo di Rekening Dana Nasabah mencukupi. "
        "Permohonan \npenarikan dana harus diterima selambat-lambatnya pukul 12:00 WIB pada satu hari kerja "
        "sebelumnya (T-1) dan \nakan dijalankan setelah Customer Service berhasil melakukan konfirmasi "
        "sebelum "
        "tanggal penarikan dana.\n"};
    // Has to be built before the copy below, while the work directory still holds no picture.
    auto* bare = Place(new ERepoAccountInProcess(m_Frame, 4321));
    EXPECT_FALSE(bare->m_Picture->GetBitmap().IsOk()) << "no picture beside the program";
    EXPECT_EQ(Texts(bare), notice);
    EXPECT_NE(bare->GetId(), 4321);
    EXPECT_EQ(bare->WindowType, -1);
    EXPECT_EQ(bare->m_Notice->GetMinSize(), wxSize(318, 87)) << "then grown by its row";
    // A child window is deleted at once and leaves its sizer, so the second page gets the whole
    // frame.
    bare->Destroy();

    // Throws if the source is missing, which fails the test here and not later at the bitmap
    // check.
    std::filesystem::copy_file(std::filesystem::path(TICKORA_RESOURCES_DIR) / "ERepoAccountInProcess.png",
                               m_Dir.Path() / "ERepoAccountInProcess.png");
    auto* page = Place(new ERepoAccountInProcess(m_Frame, wxID_ANY));
    ASSERT_TRUE(page->m_Picture->GetBitmap().IsOk());
    EXPECT_EQ(page->m_Picture->GetBitmap().GetSize(), wxSize(64, 64));
    EXPECT_EQ(Texts(page), notice);
    m_Frame->SetSize(wxSize(560, 250));
    m_Frame->Layout();
    PumpEvents();
    SaveScreenshot(m_Frame, "erepo-account-in-process");
}

TEST_F(ERepoPanelsTest, ANewPanelShowsItsCaptionsEmptyValuesAndRefreshFocused)
{
    // Each table starts with one row, so the counts 0, 0 and 1 after construction tell a cleared
    // table from one that was left alone.
    AddRow(m_Repo.GetBankAccountTable(), "BCA");
    AddRow(m_Repo.GetStockCountTable(), "C001");
    AddRow(m_Repo.GetContractTable(), "K1");
    auto* panel = Place(new ERepoPanel(m_Frame, m_Repo, 4321));
    EXPECT_EQ(panel->WindowType, -1);
    EXPECT_NE(panel->GetId(), 4321);
    EXPECT_EQ(m_Repo.GetBankAccountTable().GetRowCount(), 0);
    EXPECT_EQ(m_Repo.GetStockCountTable().GetRowCount(), 0);
    EXPECT_EQ(m_Repo.GetContractTable().GetRowCount(), 1) << "only those two are cleared";

    // Nineteen labels: five captions, five colons, five empty values, then two totals with their
    // empty values. Captions, colons and values therefore come column by column, not line by line.
    const std::vector<std::string> shown = {"NAME",
                                            "SUB ACCOUNT NO.",
                                            "SID",
                                            "VIRTUAL ACCOUNT NO.",
                                            "CASH BALANCE",
                                            ":",
                                            ":",
                                            ":",
                                            ":",
                                            ":",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "TOTAL CONTRACT : ",
                                            "",
                                            "TOTAL CONTRACT DUE AMOUNT : ",
                                            ""};
    EXPECT_EQ(Texts(panel), shown);
    const wxFont font = panel->GetFont();
    EXPECT_EQ(font.GetPointSize(), 10);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);

    EXPECT_EQ(panel->m_ShowHistory->GetName(), "ID_CBSHOWHISTORY");
    EXPECT_EQ(panel->m_ShowHistory->GetLabel(), "Show History");
    EXPECT_FALSE(panel->m_ShowHistory->GetValue());
    for (CustomButton* button : {panel->m_RefreshButton, panel->m_NewContractButton})
    {
        EXPECT_EQ(button->GetCornerRadius(), 6);
        EXPECT_EQ(button->FaceColour, wxColour(0, 92, 161));
        EXPECT_EQ(button->TextColour, wxColour(255, 255, 255));
        EXPECT_EQ(button->FocusFaceColour, wxColour(248, 156, 62));
    }
    EXPECT_EQ(panel->m_RefreshButton->GetLabel(), "Refresh");
    EXPECT_EQ(panel->m_NewContractButton->GetLabel(), "New Contract");
    EXPECT_TRUE(IsFocusInWindow(panel->m_RefreshButton));
    EXPECT_TRUE(panel->m_Pane->m_EntrySizer->IsEmpty());
    // The commands follow the spacer, in the order check box, Refresh, New Contract.
    EXPECT_LT(panel->m_ShowHistory->GetRect().GetRight(), panel->m_RefreshButton->GetRect().GetLeft());
    // GetRight() is the last pixel inside the rectangle, so neighbours may touch but not overlap.
    EXPECT_LT(panel->m_RefreshButton->GetRect().GetRight(), panel->m_NewContractButton->GetRect().GetLeft());
    SaveScreenshot(m_Frame, "erepo");
}

TEST_F(ERepoPanelsTest, TheCommandsChangeNothingOnScreenAndNoTimerPollsForNothing)
{
    auto* panel = Place(new ERepoPanel(m_Frame, m_Repo));
    const std::vector<std::string> before = Texts(panel);
    // Building the panel leaves this timer pending. Waiting for it to stop ensures that the entry
    // added below is removed by the step the presses ask for, not by the first one.
    ASSERT_TRUE(PumpUntil([&] { return !panel->m_Timer1005.IsRunning(); })) << "the first refresh step ran";

    // An entry in the contract area goes with the next refresh step, however often it is asked.
    panel->m_Pane->m_EntrySizer->Add(new wxStaticText(panel->m_Pane, wxID_ANY, "K-0001"));
    // No events are pumped between the presses, so the timer is still running afterwards and the
    // entry is still there to be removed.
    for (int i = 0; i < 3; ++i)
        Press(*panel, ERepoPanel::RefreshId());
    ASSERT_TRUE(panel->m_Timer1005.IsRunning());
    ASSERT_TRUE(PumpUntil([&] { return panel->m_Pane->m_EntrySizer->IsEmpty(); }));
    // An empty sizer alone would not prove this: a text merely detached from it would remain a
    // child of the pane.
    EXPECT_TRUE(panel->m_Pane->GetChildren().empty());

    panel->m_ShowHistory->SetValue(true);
    // SetValue sends no event, so the command is built by hand with 1 as its checked state.
    wxCommandEvent checked(wxEVT_CHECKBOX, ERepoPanel::ShowHistoryId());
    checked.SetInt(1);
    panel->GetEventHandler()->ProcessEvent(checked);
    m_Repo.SetRepoMessage("Kontrak baru dikirim");
    Press(*panel, ERepoPanel::NewContractId());
    EXPECT_EQ(m_Repo.GetRepoMessage(), "");
    PumpEvents();
    // `before` was read ahead of the added entry, so a leftover "K-0001" would also show up here.
    EXPECT_EQ(Texts(panel), before);
    EXPECT_TRUE(panel->m_Pane->m_EntrySizer->IsEmpty());
    // Timer 1005 is left out because the refresh step runs on it.
    for (wxTimer* timer : {&panel->m_Timer1000, &panel->m_Timer1001, &panel->m_Timer1002, &panel->m_Timer1003,
                           &panel->m_Timer1004})
        EXPECT_FALSE(timer->IsRunning()) << timer->GetId();
}
} // namespace erepo_panels_test
