// A web view moved by a realise keeps working: GTK reparents its widget, and
// the web process behind it must survive that.
#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include "tests/support/GuiTestHelpers.h"
#include "workspace/WorkspaceView.h"

namespace workspace_webview_test
{
TEST(WorkspaceWebViewTest, AWebViewStillWorksAfterARealiseMovesIt)
{
    ASSERT_TRUE(wxWebView::IsBackendAvailable(wxWebViewBackendDefault));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "web", wxPoint(0, 0), wxSize(800, 500));
    auto* page = new wxPanel(frame, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    frame->Layout();
    auto view = std::make_unique<WorkspaceView>(page);

    // Both windows start as children of the page; the first Realise() puts them into notebooks.
    wxWebView* web = wxWebView::New(page, wxID_ANY);
    auto* other = new wxPanel(page, wxID_ANY);
    WsPage& model = view->GetModel();
    // The container is filled through its raw pointer while still owned here. Once it is moved
    // into the model, `row` is empty and must not be used.
    auto row = model.NewContainer(WsOrientation::Top, WsAlignment::Row);
    model.Dock(model.NewPanelWithTab("QChart", WorkspaceView::HandleOf(web)), row.get());
    model.Dock(model.NewPanelWithTab("Order Book", WorkspaceView::HandleOf(other)), row.get());
    model.AddTopContainer(std::move(row));
    view->Realise();
    web->SetPage("<html><body><p id='x'>before</p></body></html>", "");
    wxString output;
    // The script can fail until the page has loaded, so it is tried again, and `output` is
    // compared only after a success. The long limit allows for a slow start of the web process.
    ASSERT_TRUE(PumpUntil(
        [&]
        { return web->RunScript("document.getElementById('x').textContent", &output) && output == "before"; },
        std::chrono::seconds(60)));
    wxWindow* notebookBefore = web->GetParent();

    // The drop is given straight to the view, without a mouse. Both ends are tabbed panels, the
    // parents of the tabs, not the tabs themselves.
    WsDragEnd drag;
    drag.dragged = model.FindTab(WorkspaceView::HandleOf(web))->GetParent();
    drag.target = model.FindTab(WorkspaceView::HandleOf(other))->GetParent();
    drag.zone = WsDropZone::Below;
    ASSERT_TRUE(view->Drop(drag));
    PumpEvents();
    EXPECT_EQ(web->GetParent(), notebookBefore) << "the notebook moved with its page";
    EXPECT_TRUE(web->IsShownOnScreen());
    EXPECT_GT(web->GetScreenPosition().y, other->GetScreenPosition().y);

    // Nothing has been loaded since the move, so this text can only come from the document that
    // was there before it.
    EXPECT_TRUE(web->RunScript("document.getElementById('x').textContent", &output));
    EXPECT_EQ(output, "before") << "the page survives the move";
    // The new text differs from the old, so the old document cannot satisfy the wait.
    web->SetPage("<html><body><p id='x'>after</p></body></html>", "");
    // The moved view loads and runs a new page.
    EXPECT_TRUE(PumpUntil(
        [&]
        { return web->RunScript("document.getElementById('x').textContent", &output) && output == "after"; },
        std::chrono::seconds(60)))
        << output;

    // The view goes before the frame whose page it was built on.
    view.reset();
    frame->Destroy();
    PumpEvents();
}
} // namespace workspace_webview_test
