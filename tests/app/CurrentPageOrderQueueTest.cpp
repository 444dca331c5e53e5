// The book windows' "Order &Queue" in the program: it can open only while a
// workspace page is selected and the program has the order queue window,
// and then opens it on that page with the level's parameter.
#include <string>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>

#include "app/CurrentPageOrderQueue.h"
#include "app/MainWorkspaces.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomPanel.h"
#include "workspace/IFMWorkspacePanel.h"

namespace current_page_order_queue_test
{
class QueuePanel : public CustomPanel
{
public:
    QueuePanel(wxWindow* parent, std::string& opened) : CustomPanel(parent, wxID_ANY), m_Opened(opened)
    {
        WindowType = 14;
    }
    bool SetParam(const wxString& param) override
    {
        m_Opened = param.utf8_str();
        return true;
    }

private:
    std::string& m_Opened;
};

TEST(CurrentPageOrderQueue, OpensOnTheCurrentPageOnlyWhenThePageCanCreateIt)
{
    PlainMainFormHost host;
    const std::string skin = "Default";
    MainWorkspaces workspaces(host, skin);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxDefaultPosition, wxSize(600, 400));
    auto* notebook = new wxAuiNotebook(frame, wxID_ANY);
    frame->Show();
    IFMWorkspacePanel* current = nullptr;
    CurrentPageOrderQueue queue([&] { return current; }, workspaces.GetPanelFactories());
    const PanelFactories none;
    CurrentPageOrderQueue withoutWindow([&] { return current; }, none);

    // No page selected.
    EXPECT_FALSE(queue.CanOpenOrderQueue());
    current = workspaces.NewPage(*notebook, "Workspace 1");
    PumpEvents();
    // A page, but no order queue window to make.
    EXPECT_FALSE(withoutWindow.CanOpenOrderQueue());
    withoutWindow.OpenOrderQueue("ABCD.TN.B.975");

    std::string opened;
    workspaces.GetPanelFactories().Register(PanelKind::OrderQueue,
                                            [&](PanelContext& context) -> CustomPanel*
                                            { return new QueuePanel(context.parent, opened); });
    EXPECT_TRUE(queue.CanOpenOrderQueue());
    queue.OpenOrderQueue("ABCD.TN.B.980");
    EXPECT_EQ(opened, "ABCD.TN.B.980");

    // The page gone: nothing opens.
    current = nullptr;
    opened.clear();
    queue.OpenOrderQueue("ABCD.TN.O.985");
    EXPECT_TRUE(opened.empty());
    frame->Destroy();
    PumpEvents();
}
} // namespace current_page_order_queue_test
