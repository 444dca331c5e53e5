// The fund panel's "Product List" against the simulated broker, on a real
// display: the funds by name with their numbers and "Beli" buttons, the type
// and manager lists, the three filters narrowing the rows and letting them
// back, "Refresh" putting lists and filters back, replies that are no list,
// and the logo cache (each logo once, the missing one asked again, a
// download cut short by the panel's close).
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>

#include "engine/TIKOProClass.h"
#include "products/funds/ReTIKO.h"
#include "tests/products/bonds/core/BondSimReceived.h"
#include "tests/products/funds/ReTIKOSimFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridRowView.h"

namespace fund_product_grid_test
{
constexpr const char* kRegular = "0011D0001";
constexpr const char* kList = "/tk2/retiko/listProduct";
// Used as a prefix to count logo requests and joined with a file name to name one logo, so the
// closing slash has to stay.
constexpr const char* kLogoPath = "/static/retiko/logo/";
constexpr const char* kTickora = "PT Tickora Manajemen Investasi";

// Drives the panel through the events its controls would send and reads the results back from the
// widgets, the simulator's request log and the logo folder. Replies arrive while events are
// pumped, so tests wait with PumpUntil instead of checking straight after an action. Prepared or
// held replies must be set up before the Open() or Refresh() that asks for them.
class FundProductGridTest : public ReTIKOSimFixture
{
protected:
    /// demo01 logged in, its regular account verified, and the panel open on it.
    void Open()
    {
        OpenPanel(kRegular, wxSize(1300, 400));
        m_Panel->SetParam(kRegular);
    }

    CustomGrid& Grid() const { return *m_Panel->m_ReTIKOListGrid->GetGrid(); }

    /// The names the grid shows, top down.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // Column 1 holds the name; column 0 is the row number.
        for (int row = 0; row < Grid().GetNumberRows(); ++row)
            names.push_back(Grid().GetCellValue(row, 1).utf8_string());
        return names;
    }

    bool Shows(const std::vector<std::string>& names)
    {
        // The whole vector is compared, so an extra row or a different order keeps this waiting
        // just as a missing row does.
        return PumpUntil([&] { return Names() == names; });
    }

    static std::vector<std::string> Items(const wxComboBox& combo)
    {
        std::vector<std::string> items;
        for (unsigned i = 0; i < combo.GetCount(); ++i)
            items.push_back(combo.GetString(i).utf8_string());
        return items;
    }

    /// Chooses `text` in `combo` as a user would.
    void Choose(wxComboBox* combo, const wxString& text)
    {
        // SetStringSelection changes the selection without sending an event, so the event a user's
        // choice would cause is built by hand below.
        combo->SetStringSelection(text);
        wxCommandEvent choose(wxEVT_COMBOBOX, combo->GetId());
        choose.SetEventObject(combo);
        // Both the text and the index are filled in, so a handler reading either one sees the same
        // choice.
        choose.SetString(text);
        choose.SetInt(combo->GetSelection());
        // ProcessEvent runs the handlers before it returns, so consecutive Choose calls take
        // effect in the order written.
        combo->GetEventHandler()->ProcessEvent(choose);
    }

    /// Types `text` into the search box (its text event, as each keystroke sends).
    void Type(const wxString& text)
    {
        // ChangeValue, unlike SetValue, sends no text event, so the panel gets exactly one event
        // for each call: the one built here.
        m_Panel->m_searchCtrl->ChangeValue(text);
        wxCommandEvent typed(wxEVT_TEXT, m_Panel->m_searchCtrl->GetId());
        typed.SetEventObject(m_Panel->m_searchCtrl);
        typed.SetString(text);
        m_Panel->m_searchCtrl->GetEventHandler()->ProcessEvent(typed);
    }

    void Refresh()
    {
        wxCommandEvent click(wxEVT_BUTTON, ReTIKOUI::RefreshButtonId);
        click.SetEventObject(m_Panel->m_refreshButton);
        m_Panel->m_refreshButton->GetEventHandler()->ProcessEvent(click);
    }

    // Counts requests, not distinct logos: a logo asked for twice counts twice, and one the broker
    // lacks counts too.
    std::size_t LogoRequests() const
    {
        std::size_t count = 0;
        for (const SimRequest& request : m_Sim.Received())
            count += request.path.starts_with(kLogoPath) ? 1 : 0;
        return count;
    }

    static std::vector<std::string> CachedFiles()
    {
        std::vector<std::string> files;
        std::error_code error;
        // With the error code passed in, a folder that does not exist gives an empty list instead
        // of an exception. The path is relative to the working directory.
        for (const auto& entry : std::filesystem::directory_iterator("retiko", error))
            files.push_back(entry.path().filename().string());
        // Directory iteration has no set order, so the names are sorted to compare with a fixed
        // list.
        std::sort(files.begin(), files.end());
        return files;
    }

    // In the order the grid must show them. The tests also use these positions as row numbers: row
    // 0 is the fund without a "Beli" button and row 7 the one checked field by field, so adding or
    // moving a name shifts those checks.
    const std::vector<std::string> m_All = {
        "ABC Terproteksi Seri 12",       "Dana Abc Global Sharia Equity",    "Nusantara Campuran Dinamis",
        "Nusantara DIRE Properti Ritel", "Nusantara Pendapatan Tetap Prima", "Tickora Pasar Uang Syariah",
        "Tickora Saham Infrastruktur",   "Tickora Saham Nusantara"};
    TempWorkDir m_Dir;
    MessageBoxCapture m_Capture;
};

TEST_F(FundProductGridTest, TheFundsShowByNameAndTheFiltersNarrowThemAndLetThemBack)
{
    Open();
    ASSERT_TRUE(Shows(m_All));
    EXPECT_TRUE(m_Capture.Messages().empty());
    CustomGrid& grid = Grid();
    // An ASSERT, because the checks below index columns up to 14: columns 0 to 13 carry the labels
    // and 14 is the hidden one.
    ASSERT_EQ(grid.GetNumberCols(), 15);
    const char* labels[] = {"No.",           "Name",          "Type",          "AUM",
                            "NAV",           "Change1D (%)",  "YTD (%)",       "Return 1M (%)",
                            "Return 3M (%)", "Return 6M (%)", "Return 1Y (%)", "Return 3Y (%)",
                            "Info",          "Beli"};
    for (int col = 0; col < 14; ++col)
        EXPECT_EQ(grid.GetColLabelValue(col), labels[col]);
    EXPECT_FALSE(grid.IsColShown(14)) << "the managers' column stays hidden";
    // Row 7 is "Tickora Saham Nusantara", the only fund with every field of the fixture's first.
    EXPECT_EQ(grid.GetCellValue(7, 0), "8");
    EXPECT_EQ(grid.GetCellValue(7, 2), "Saham");
    EXPECT_EQ(grid.GetCellValue(7, 3), "1.25T");
    EXPECT_EQ(grid.GetCellValue(7, 4), "1,523.4567");
    EXPECT_EQ(grid.GetCellValue(7, 5), "1.25");
    EXPECT_EQ(grid.GetCellValue(7, 8), "-2.00");
    EXPECT_EQ(grid.GetCellValue(2, 5), "0.00") << "zero shows as a number";
    // What the button cells draw by: a button where true, a black cell where false.
    const GridRowView& view = grid.GetGridTable()->GetRowView();
    for (int row = 0; row < 8; ++row)
    {
        bool info = false;
        bool buy = false;
        view.GetCellValue(row, 12, &info);
        view.GetCellValue(row, 13, &buy);
        EXPECT_TRUE(info) << "every fund has its \"Info\" button";
        EXPECT_EQ(buy, row != 0) << "\"Beli\" only where it can be bought";
    }
    // The eight funds have seven types, since two of them are "Saham"; with the "all" entry that
    // makes the 8 items counted again after the refresh.
    EXPECT_EQ(
        Items(*m_Panel->m_fundTypeCombo),
        (std::vector<std::string>{"All Fund Type", "Saham", "Pasar Uang", "Pendapatan Tetap", "Campuran",
                                  "Terproteksi", "Reksadana Global", "Dana Investasi Real Estate"}));
    EXPECT_EQ(Items(*m_Panel->m_managementCombo),
              (std::vector<std::string>{"All Asset Management", kTickora, "PT Nusantara Aset Manajemen",
                                        "PT ABC Investasi Indonesia"}));
    // The columns are fitted to what they show, then to the page: the names
    // take more than their label, and no column is under its label.
    const auto fitted = [&]
    {
        // A hidden column has size 0 and is skipped, otherwise the managers' column would always
        // fail the comparison with its label.
        for (int c = 0; c < grid.GetNumberCols(); ++c)
            if (grid.GetColSize(c) > 0 && grid.GetColSize(c) < grid.LabelWidth(c))
                return false;
        return grid.GetColSize(1) > grid.LabelWidth(1) + 20;
    };
    EXPECT_TRUE(PumpUntil(fitted)) << grid.GetColSize(1);
    m_Panel->ApplyTheme("Dark");
    PumpEvents();
    SaveScreenshot(m_Frame, "fund-products");

    Choose(m_Panel->m_fundTypeCombo, "Saham");
    ASSERT_TRUE(Shows({"Tickora Saham Infrastruktur", "Tickora Saham Nusantara"}));
    // The manager is chosen while "Saham" is still set, then the type is cleared. The money market
    // fund coming back while other managers' funds stay out shows that each filter works on its
    // own.
    Choose(m_Panel->m_managementCombo, kTickora);
    Choose(m_Panel->m_fundTypeCombo, "All Fund Type");
    ASSERT_TRUE(
        Shows({"Tickora Pasar Uang Syariah", "Tickora Saham Infrastruktur", "Tickora Saham Nusantara"}));
    Type("n");
    Type("nu");
    // The manager filter is still on here. Without it, the three funds whose names begin with
    // "Nusantara" would match "nuS" as well.
    Type("nuS");
    ASSERT_TRUE(Shows({"Tickora Saham Nusantara"})) << "every keystroke, ignoring case";
    Type("");
    Choose(m_Panel->m_managementCombo, "All Asset Management");
    ASSERT_TRUE(Shows(m_All));
    EXPECT_EQ(BondSimReceived(m_Sim, kList).size(), 1u) << "filtering asks the service nothing";

    // A new list puts both lists and their filters back to "all".
    Choose(m_Panel->m_fundTypeCombo, "Pasar Uang");
    Choose(m_Panel->m_managementCombo, kTickora);
    ASSERT_TRUE(Shows({"Tickora Pasar Uang Syariah"}));
    Refresh();
    // A received request does not mean its reply has been handled. The grid still holds one row at
    // this point, so the wait for all eight names passes only once the new list is in.
    ASSERT_TRUE(PumpUntil([&] { return BondSimReceived(m_Sim, kList).size() == 2; }));
    ASSERT_TRUE(Shows(m_All));
    EXPECT_EQ(m_Panel->m_fundTypeCombo->GetStringSelection(), "All Fund Type");
    EXPECT_EQ(m_Panel->m_managementCombo->GetStringSelection(), "All Asset Management");
    EXPECT_EQ(m_Panel->m_fundTypeCombo->GetCount(), 8u) << "each type once after the second list too";
    EXPECT_EQ(m_Panel->m_managementCombo->GetCount(), 4u);
}

TEST_F(FundProductGridTest, AReplyThatIsNoListShowsNothingAndStartsNoRebuilds)
{
    // Status 200 makes the request itself succeed, leaving the body as the only thing wrong.
    m_Sim.NextReply(kList, 200, "<html>Maintenance</html>");
    Open();
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Process retiko List: 3");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Message");
    EXPECT_EQ(m_Capture.Messages()[0].parent, nullptr);
    EXPECT_FALSE(m_Panel->IsRefreshCycleRunning());
    EXPECT_FALSE(Grid().IsRefreshPaused()) << "the grid's pause is lifted whatever came";
    EXPECT_TRUE(std::filesystem::is_directory("retiko")) << "the logo folder is made for every reply";

    // Valid JSON, but an object and not an array: it adds no message, starts no rebuilds and
    // leaves no rows.
    m_Sim.NextReply(kList, 200, "{}");
    Refresh();
    ASSERT_TRUE(
        PumpUntil([&] { return BondSimReceived(m_Sim, kList).size() == 2 && !Grid().IsRefreshPaused(); }));
    // Gives a late message box the chance to appear before the count is checked to be still 1.
    PumpEvents();
    EXPECT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_FALSE(m_Panel->IsRefreshCycleRunning());
    EXPECT_EQ(Grid().GetNumberRows(), 0);

    // An array without items counts as a list: the rebuilds start, no message is added, and the
    // type list keeps only its "all" entry.
    m_Sim.NextReply(kList, 200, "[]");
    Refresh();
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->IsRefreshCycleRunning(); })) << "an empty list starts them";
    EXPECT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(m_Panel->m_fundTypeCombo->GetCount(), 1u);
}

TEST_F(FundProductGridTest, EachLogoIsCachedOnceAndOnlyTheMissingOneIsAskedAgain)
{
    Open();
    // One request for each of the eight funds. Waiting for the caching to end as well matters
    // because a request is logged before its file is written.
    ASSERT_TRUE(PumpUntil([&] { return LogoRequests() == 8 && !m_Panel->IsCachingLogos(); }));
    const std::vector<std::string> cached = {"abc-global.png",     "abc-terproteksi.jpg", "nsa-campuran.png",
                                             "nsa-pendapatan.bmp", "tkr-infra.bmp",       "tkr-pasaruang.jpg",
                                             "tkr-saham.png"};
    EXPECT_EQ(CachedFiles(), cached) << "the logo the broker lacks leaves no file";

    Refresh();
    ASSERT_TRUE(PumpUntil([&] { return BondSimReceived(m_Sim, kList).size() == 2 && Names() == m_All; }));
    // Eight requests from the first round plus one for the missing logo make 9; asking for every
    // logo again would end at 16.
    ASSERT_TRUE(PumpUntil([&] { return LogoRequests() == 9 && !m_Panel->IsCachingLogos(); }));
    EXPECT_EQ(BondSimReceived(m_Sim, std::string(kLogoPath) + "nsa-dire.png").size(), 2u);
    EXPECT_EQ(CachedFiles(), cached);
}

TEST_F(FundProductGridTest, ClosingThePanelCutsAHeldLogoDownloadAndLeavesNoFile)
{
    const std::string first = std::string(kLogoPath) + "tkr-saham.png";
    // Set before Open(), since the download starts once the list has arrived.
    m_Sim.HoldNext(first);
    Open();
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(first) == 1; }));
    EXPECT_TRUE(m_Panel->IsCachingLogos());
    // The reply is still held here, so the close has to end the download without it.
    ClosePanel();
    EXPECT_EQ(CachedFiles(), std::vector<std::string>{}) << "neither the logo nor a part of it";
    // The other logos were still waiting their turn behind the held one, so a worker that outlived
    // the panel could show up as further requests.
    EXPECT_EQ(LogoRequests(), 1u) << "the worker went with the panel";
    // Released only after the checks, so the reply cannot have played a part in them.
    m_Sim.Release(first);
}
} // namespace fund_product_grid_test
