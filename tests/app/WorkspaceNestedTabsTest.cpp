// Windows with notebooks of their own on a crowded workspace page, clicked
// with the mouse as a customer does: an inner tab changes only its window's
// notebook, never which window of the tabbed panel is in front, and no inner
// tab offers a close box that would close the window around it.
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>

#include "panels/account/PortFolio.h"
#include "panels/research/CompanyProfile.h"
#include "panels/research/MainCA.h"
#include "panels/research/MainResearch.h"
#include "products/bonds/TIKOObligasi.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimProcess.h"
#include "ui/CustomPanel.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/WorkspaceNotebook.h"

namespace workspace_nested_tabs_test
{
/// The notebook inside `panel` (the first below it).
wxAuiNotebook* InnerNotebookOf(wxWindow& panel)
{
    for (wxWindow* child : panel.GetChildren())
    {
        if (auto* notebook = dynamic_cast<wxAuiNotebook*>(child))
            return notebook;
        if (wxAuiNotebook* deeper = InnerNotebookOf(*child))
            return deeper;
    }
    return nullptr;
}

class WorkspaceNestedTabsTest : public SimBrokerTest
{
protected:
    /// Brings `panel`'s tab of the workspace to the front with a click.
    void BringToFront(wxWindow& panel)
    {
        WorkspaceNotebook* tabs = TabbedPanelOf(panel);
        ASSERT_NE(tabs, nullptr);
        const wxRect tab = tabs->GetTabScreenRect(&panel);
        ASSERT_FALSE(tab.IsEmpty());
        ClickOnScreen(tab.GetPosition() + wxPoint(tab.width / 2, tab.height / 2));
        ASSERT_TRUE(PumpUntil([&] { return tabs->GetCurrentPage() == &panel; }));
    }

    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    CrowdedWorkspacePage m_Crowd{m_Host, m_Sim};
};

TEST_F(WorkspaceNestedTabsTest, AnInnerTabClickedLeavesTheWorkspacesTabInFront)
{
    std::vector<wxWindow*> panels;
    panels.push_back(PanelsOf<MainResearch>(m_Crowd.Page()).front());
    panels.push_back(PanelsOf<CompanyProfile>(m_Crowd.Page()).front());
    panels.push_back(PanelsOf<MainCA>(m_Crowd.Page()).front());
    WorkspaceNotebook* tabs = TabbedPanelOf(*panels.front());
    ASSERT_NE(tabs, nullptr);
    ASSERT_GE(tabs->GetPageCount(), 4u) << "the windows share one tabbed panel";
    for (wxWindow* panel : panels)
    {
        ASSERT_EQ(TabbedPanelOf(*panel), tabs);
        BringToFront(*panel);
        wxAuiNotebook* inner = InnerNotebookOf(*panel);
        ASSERT_NE(inner, nullptr);
        ASSERT_GE(inner->GetPageCount(), 2u);
        // Last to first, so that each click changes the inner selection.
        for (size_t page = inner->GetPageCount(); page-- > 0;)
        {
            const wxRect tab = TabOnScreen(*inner, page);
            if (tab.IsEmpty())
                continue; // scrolled out of the tab bar
            ClickOnScreen(tab.GetPosition() + wxPoint(tab.width / 3, tab.height / 2));
            EXPECT_TRUE(PumpUntil([&] { return inner->GetSelection() == static_cast<int>(page); }))
                << panel->GetName() << " inner tab " << page;
            EXPECT_EQ(tabs->GetCurrentPage(), panel) << panel->GetName() << " inner tab " << page;
        }
    }
}

TEST_F(WorkspaceNestedTabsTest, NoInnerTabHasACloseBox)
{
    TIKOObligasi* bonds = m_Crowd.Open<TIKOObligasi>(PanelKind::Obligasi);
    ASSERT_NE(bonds, nullptr);
    m_Crowd.Open<PortFolio>(PanelKind::Portfolio);
    for (wxAuiNotebook* inner : m_Crowd.InnerNotebooks())
    {
        wxWindow* panel = inner->GetParent();
        while (panel != nullptr && dynamic_cast<CustomPanel*>(panel) == nullptr)
            panel = panel->GetParent();
        ASSERT_NE(panel, nullptr);
        BringToFront(*panel);
        const size_t pages = inner->GetPageCount();
        for (size_t page = 0; page < pages; ++page)
        {
            const wxRect tab = TabOnScreen(*inner, page);
            if (tab.IsEmpty())
                continue;
            // Select the tab, then click where a close box of the active tab is drawn.
            ClickOnScreen(tab.GetPosition() + wxPoint(tab.width / 3, tab.height / 2));
            ClickOnScreen(tab.GetPosition() + wxPoint(tab.width - 9, tab.height / 2));
            ASSERT_EQ(inner->GetPageCount(), pages) << panel->GetName() << " tab " << page;
            ASSERT_NE(TabbedPanelOf(*panel), nullptr) << panel->GetName() << " is still open";
        }
    }
    EXPECT_EQ(PanelsOf<TIKOObligasi>(m_Crowd.Page()).size(), 1u);
}
} // namespace workspace_nested_tabs_test
