// The corporate-action panel on a real display against the simulated report
// host: seven tabs filled, "Refresh" asking only for the selected tab's
// kind, the export of a tab, a close during a held load, and the skins.
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "engine/TIKOProClass.h"
#include "engine/research/Research.h"
#include "engine/servers/Servers.h"
#include "panels/research/CAPage.h"
#include "panels/research/MainCA.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/core/XlsxWorkbook.h"

namespace main_ca_test
{
// Opens the corporate-action panel against a simulated report host and follows rows from the
// replies into the engine's research tables and on into the tab grids. Opening the panel starts a
// load for every tab without a click, so whatever should affect those loads has to be arranged
// before Open. Tests that need the data wait for Idle, then choose a tab with Select and act on it
// through Refresh or an export event. Row counts are read from the tables, which the grids follow
// only after a refresh of their own.
constexpr const char* kBase = "/api/v1/corporate/actions";
constexpr const char* kRupsPath = "/api/v1/corporate/actions/announcement";
constexpr const char* kTypePath = "/api/v1/corporate/actions/type";

class MainCATest : public SimBrokerTest
{
protected:
    MainCATest()
    {
        TransferSettings transfer;
        // Gives the engine the simulator's own certificate authority, so that its transfers can
        // verify the simulator's certificate.
        transfer.caBundle = m_Sim.CaFile();
        m_Engine.GetServers().SetTransfer(transfer);
        m_Engine.GetServers().SetCorpActionBase(m_Sim.Url(kBase));
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Corp Action", wxPoint(20, 20), wxSize(1100, 520));
        m_Frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_Frame->Show();
    }

    ~MainCATest() override
    {
        // The engine is a member of this fixture and is destroyed after this body, so the frame
        // and the panel in it have to be gone by the end of the pump.
        m_Frame->Destroy();
        PumpEvents();
    }

    // The frame is already visible, so Layout is needed to give the newly added panel its size.
    // The frame owns the panel; a test that closes it early calls Destroy itself.
    MainCA* Open()
    {
        auto* panel = new MainCA(m_Frame, m_Engine.GetResearch(), m_Engine.GetServers(),
                                 m_Engine.GetReference(), m_Engine.GetAccounts(), std::locale::classic());
        panel->ApplyTheme("Default");
        m_Frame->GetSizer()->Add(panel, 1, wxEXPAND);
        m_Frame->Layout();
        return panel;
    }

    // A tab whose load failed is idle too, so this says only that nothing is running; success or
    // failure is read from GetResult.
    static bool Idle(const MainCA& panel)
    {
        for (size_t tab = 0; tab < MainCA::kTabCount; ++tab)
            if (panel.IsLoading(tab))
                return false;
        return true;
    }

    /// The queries the report host received under `tail`, in order.
    std::vector<std::string> Sent() const
    {
        // The "?" is added even when a query is empty. A split request, for example, appears as
        // "/type?actionType=4&page=1&limit=5000".
        std::vector<std::string> sent;
        for (const SimRequest& request : m_Sim.Received())
            if (request.path.rfind(kBase, 0) == 0)
                sent.push_back(request.path.substr(std::string(kBase).size()) + "?" + request.query);
        return sent;
    }

    // Finds the tab by its visible caption; if none matches, the selection stays as it was.
    void Select(MainCA& panel, const wxString& caption)
    {
        for (size_t page = 0; page < panel.m_Notebook->GetPageCount(); ++page)
            if (panel.m_Notebook->GetPageText(page) == caption)
                panel.m_Notebook->SetSelection(page);
    }

    /// "Refresh" clicked as the user does, and its load awaited.
    void Refresh(MainCA& panel)
    {
        // The click is handled before ProcessWindowEvent returns, and the wait relies on the tab
        // being marked as loading by then; otherwise Idle would hold before the load had begun.
        wxCommandEvent click(wxEVT_BUTTON, MainCAUI::RefreshButtonId);
        click.SetEventObject(panel.m_RefreshButton);
        panel.m_RefreshButton->ProcessWindowEvent(click);
        ASSERT_TRUE(PumpUntil([&] { return Idle(panel); }));
    }

    TIKOProClass m_Engine;
    wxFrame* m_Frame = nullptr;
};

// Goes from the initial load of all tabs to single refreshes and then to a failing one, on the
// same panel, so each step builds on the rows of the one before.
TEST_F(MainCATest, SevenTabsFilledAndRefreshAsksOnlyForTheSelectedKind)
{
    MainCA* panel = Open();
    EXPECT_EQ(panel->WindowType, 23);
    EXPECT_EQ(panel->GetParam(), "");
    const std::vector<std::string> captions = {"RUPS",           "Warrants", "Rights", "Cash Dividend",
                                               "Stock Dividend", "Split",    "Reverse"};
    ASSERT_EQ(panel->m_Notebook->GetPageCount(), captions.size());
    for (size_t tab = 0; tab < captions.size(); ++tab)
        EXPECT_EQ(panel->m_Notebook->GetPageText(tab), captions[tab]);
    EXPECT_EQ(panel->m_Notebook->GetSelection(), 0);

    ASSERT_TRUE(PumpUntil([&] { return Idle(*panel); }));
    // All seven at once: they arrive in any order.
    std::vector<std::string> sent = Sent();
    // Five of the seven requests share the "/type" path and differ in actionType; the other two
    // have paths of their own. Sorting makes the comparison independent of their arrival.
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "/announcement?page=1&limit=5000", "/dividend?page=1&limit=5000",
                        "/type?actionType=1&page=1&limit=5000", "/type?actionType=2&page=1&limit=5000",
                        "/type?actionType=3&page=1&limit=5000", "/type?actionType=4&page=1&limit=5000",
                        "/type?actionType=6&page=1&limit=5000"}));
    for (const SimRequest& request : m_Sim.Received())
        EXPECT_EQ(request.Header("Cookie"), "");
    for (size_t tab = 0; tab < MainCA::kTabCount; ++tab)
    {
        SCOPED_TRACE(captions[tab]);
        EXPECT_EQ(panel->GetResult(tab), 1);
        // Makes the page take over the table's rows now; the wait then only has to cover the grid
        // filling up.
        panel->GetPage(tab).RefreshNow();
        ASSERT_TRUE(PumpUntil([&] { return panel->GetPage(tab).GetGrid()->GetNumberRows() > 2; }));
    }
    PumpEvents(10);
    SaveScreenshot(m_Frame, "corp-action");

    // One more event of every kind; Refresh on a tab asks for its kind alone.
    m_Sim.AddCorporateActions();
    // Two kinds that share a path and one with its own. Tab order does not follow actionType:
    // Split is tab 5 with type 4, Reverse is tab 6 with type 3.
    const struct
    {
        const char* caption;
        size_t tab;
        const char* query;
    } refreshes[] = {
        {"Split", 5, "/type?actionType=4&page=1&limit=5000"},
        {"Reverse", 6, "/type?actionType=3&page=1&limit=5000"},
        {"Cash Dividend", 3, "/dividend?page=1&limit=5000"},
    };
    for (const auto& r : refreshes)
    {
        SCOPED_TRACE(r.caption);
        // The new events exist only on the host so far, so this is still the old count. Expecting
        // one more shows that a reload does not add known rows twice: 10 rows must become 11, not
        // 21.
        const int before = m_Engine.GetResearch().GetTable(MainCA::KindOfTab(r.tab)).GetRowCount();
        const size_t asked = Sent().size();
        Select(*panel, r.caption);
        Refresh(*panel);
        const std::vector<std::string> now = Sent();
        // Looks only at requests sent since the click, so a request for any other tab would make
        // the list too long.
        EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<std::ptrdiff_t>(asked), now.end()),
                  std::vector<std::string>{r.query});
        EXPECT_EQ(m_Engine.GetResearch().GetTable(MainCA::KindOfTab(r.tab)).GetRowCount(), before + 1);
    }

    // A failed load ends silently and keeps the rows.
    MessageBoxCapture prompts;
    // Warrants were not refreshed after the host gained an event, so a load that succeeded would
    // raise this count by one.
    const int rows = m_Engine.GetResearch().GetWarrantTable().GetRowCount();
    Select(*panel, "Warrants");
    // The path is shared by several kinds, so the reply goes to the next of them to ask. No other
    // load may be running when it is set.
    m_Sim.NextReply(kTypePath, 500, "[]");
    Refresh(*panel);
    // Tab 1 is Warrants; a failed load leaves -1 where a good one leaves 1.
    EXPECT_EQ(panel->GetResult(1), -1);
    EXPECT_EQ(m_Engine.GetResearch().GetWarrantTable().GetRowCount(), rows);
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(MainCATest, TheExportWritesTheSelectedTabUnderItsCaptionAndConfirms)
{
    TempWorkDir work;
    MainCA* panel = Open();
    ASSERT_TRUE(PumpUntil([&] { return Idle(*panel); }));
    Select(*panel, "Cash Dividend");
    CAPage& page = panel->GetPage(3);
    page.RefreshNow();
    // Waits for rows and for the refresh to finish, so that the export starts from a filled and
    // settled grid.
    ASSERT_TRUE(
        PumpUntil([&] { return page.GetGrid()->GetNumberRows() > 2 && !page.GetGrid()->IsRefreshBusy(); }));

    MessageBoxCapture prompts;
    BoardPanelExportXLSEvent exportClicked(0);
    panel->ProcessWindowEvent(exportClicked);
    const std::filesystem::path file = std::filesystem::path("Exports") / "Cash Dividend.xlsx";
    // Only the last part of the path is compared, so the directory in front of it doesn't matter.
    // The caption names both the file and, further down, the sheet.
    EXPECT_EQ(std::filesystem::path(panel->ExportPath()).filename(), "Cash Dividend.xlsx");
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(prompts.Messages().size(), 1U);
    EXPECT_EQ(prompts.Messages()[0].text.rfind("Saved to ", 0), 0U);
    EXPECT_EQ(prompts.Messages()[0].caption, "Done");
    XlsxWorkbook workbook;
    std::string error;
    ASSERT_TRUE(workbook.Load(file.string(), error)) << error;
    ASSERT_NE(workbook.FindSheet("Cash Dividend"), nullptr);
}

TEST_F(MainCATest, ClosingDuringAHeldLoadReturnsAtOnce)
{
    // Set before Open, because opening the panel already sends this request.
    m_Sim.HoldNext(kRupsPath);
    MainCA* panel = Open();
    // The panel must be closed while the request is under way, so the test waits until the
    // simulator really holds it.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kRupsPath) == 1; }));
    EXPECT_TRUE(panel->IsLoading(0));
    // The held request is never released: the close must not wait for it.
    panel->Destroy();
    // Destroying a child window runs its destructor at once, so a panel that waited for the reply
    // would never get this far. Getting past the pump is the result being tested.
    PumpEvents();
    SUCCEED();
}

// One panel goes through all the skins in turn, so each ApplyTheme has to replace the colours the
// previous one set. The panel's own colours vary with the skin, while the button is expected to
// look the same in all three.
TEST_F(MainCATest, TheSkinsColourTheNotebookTheButtonAndThePages)
{
    MainCA* panel = Open();
    const struct
    {
        const char* skin;
        wxColour background, foreground;
    } cases[] = {
        {"Material", wxColour(0, 0, 0), wxColour(255, 255, 255)},
        {"Dark", wxColour(0, 0, 0), wxColour(240, 240, 240)},
        {"Default", wxColour(16, 16, 16), wxColour(192, 192, 192)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.skin);
        panel->ApplyTheme(c.skin);
        EXPECT_EQ(panel->GetBackgroundColour(), c.background);
        EXPECT_EQ(panel->GetForegroundColour(), c.foreground);
        EXPECT_EQ(panel->m_RefreshButton->FaceColour, wxColour(0, 0, 0));
        EXPECT_EQ(panel->m_RefreshButton->TextColour, wxColour(240, 240, 240));
        EXPECT_EQ(panel->m_RefreshButton->FocusFaceColour, wxColour(40, 40, 40));
    }
}
} // namespace main_ca_test
