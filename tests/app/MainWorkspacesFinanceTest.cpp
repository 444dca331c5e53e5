// The financial windows as the program builds them on a workspace page: in
// the main window's grid font, and a saved page brings the report back
// empty with "every" and the comparison not at all.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include "app/MainWorkspaces.h"
#include "panels/research/CompareFinance.h"
#include "panels/research/FinancialReport.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomGrid.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_workspaces_finance_test
{
/// A host whose main window has a grid font of its own.
class FontHost : public PlainMainFormHost
{
public:
    const wxFont* GetGridFont() const override { return &m_Font; }

    wxFont m_Font{wxFontInfo(13).FaceName("DejaVu Sans Mono")};
};

TEST(MainWorkspacesFinanceTest, TheWindowsOpenInTheGridFontAndASavedPageBringsTheReportBackEmpty)
{
    TempWorkDir workDir;
    FontHost host;
    const std::string skin = "Default";
    MainWorkspaces workspaces(host, skin);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(20, 20), wxSize(900, 500));
    auto* notebook = new wxAuiNotebook(frame, wxID_ANY);
    frame->Show();
    IFMWorkspacePanel* page = workspaces.NewPage(*notebook, "Workspace 1");
    page->AddFinancialReport("");
    page->AddFinanceCompare("");
    PumpEvents();
    ASSERT_EQ(PanelsOf<FinancialReport>(*page).size(), 1u);
    ASSERT_EQ(PanelsOf<CompareFinance>(*page).size(), 1u);
    FinancialReport& report = *PanelsOf<FinancialReport>(*page).front();
    EXPECT_EQ(report.GetGrid()->GetDefaultCellFont().GetPointSize(), 13);
    EXPECT_EQ(PanelsOf<CompareFinance>(*page).front()->GetGrid()->GetDefaultCellFont().GetPointSize(), 13);
    report.m_PeriodChoice->SetStringSelection("3m");

    const std::string layout = (workDir.Path() / "finance.kxw").string();
    page->SetLayoutPath(layout);
    ASSERT_TRUE(page->SaveWorkspace());
    IFMWorkspacePanel* reopened = workspaces.NewPage(*notebook, "Workspace 2");
    reopened->LoadWorkspace(layout);
    EXPECT_TRUE(PumpUntil([&] { return !reopened->IsLoading(); }));
    PumpEvents();
    ASSERT_EQ(PanelsOf<FinancialReport>(*reopened).size(), 1u);
    EXPECT_TRUE(PanelsOf<CompareFinance>(*reopened).empty());
    FinancialReport& restored = *PanelsOf<FinancialReport>(*reopened).front();
    EXPECT_EQ(restored.m_PeriodChoice->GetStringSelection(), "every");
    EXPECT_FALSE(restored.IsFetching());
    EXPECT_EQ(restored.GetModel().GetDisplayTable()->GetRowCount(), 0);
    frame->Destroy();
    PumpEvents();
}
} // namespace main_workspaces_finance_test
