// The chart windows and quick charts on a real display, showing the
// simulated chart host's pages through WebKitGTK: the session and the
// random id in their addresses, the page's messages and the poll, a layout
// that brings a quick chart back, one window of a kind, and the rule that
// trusts only the configured authority for the chart host.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "panels/market/ChartFrame.h"
#include "panels/market/ChartFrame3.h"
#include "panels/market/ChartSite.h"
#include "panels/market/QuickChart.h"
#include "panels/market/core/ChartPages.h"
#include "settings/AppConfig.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "ui/core/Utf8.h"
#include "workspace/IFMWorkspacePanel.h"

namespace chart_windows_test
{
// WebKit starts its processes on the first page; a loaded machine takes long.
constexpr auto kPageLoad = std::chrono::seconds(90);

// Fixture for tests that open real web views. The base supplies a running simulator, the
// constructor points the host's configuration at it, and each test then opens windows and pumps
// the event loop until a page title or a panel value shows that the asynchronous load is done.
// Configuration has to come before the first window, and windows have to be destroyed and pumped
// away before the fixture's members go.
class ChartWindowsTest : public SimBrokerTest
{
protected:
    ChartWindowsTest()
    {
        // Image handlers belong to the process while this fixture is built anew for each test, so
        // the ICO lookup keeps later tests from registering the whole set again.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO))
            wxInitAllImageHandlers();
        // Without options, copy_file throws when the target exists or the source is a directory.
        // The work directory must therefore start without these names, and the resources directory
        // must hold plain files.
        for (const auto& picture : std::filesystem::directory_iterator(TICKORA_RESOURCES_DIR))
            std::filesystem::copy_file(picture.path(), m_WorkDir.Path() / picture.path().filename());
        const std::string host = "127.0.0.1:" + std::to_string(m_Sim.HttpsPort());
        m_Host.m_Config.Update(
            [&](AppConfig::Values& values)
            {
                values.m_ChartServer = wxString::FromUTF8("https://" + host + "/chartIQ");
                // The simulator's certificate comes from its own authority, so pages load only
                // with this bundle configured. The last test shows the refusals.
                values.m_CaBundle = wxString::FromUTF8(m_Sim.CaFile());
            });
    }

    /// demo06 logged in from the device it trusts; the session id the chart pages get.
    std::string LogIn()
    {
        std::string sessionId;
        // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
        // function that returns a string. After a failed login the test goes on with whatever
        // sessionId holds.
        EXPECT_EQ(LogInOnSim(m_Host.m_Engine, m_Sim, "demo06", "Tickora#06",
                             "6f1c2a9e-3b4d-4e5f-8a7b-1c2d3e4f5a6b", std::chrono::seconds(30), &sessionId),
                  1);
        return sessionId;
    }

    // The form is a top-level window on the heap. The caller ends it with Destroy() and then pumps
    // events, since wxWidgets deletes such windows later, from the event loop.
    MainForm* OpenMainForm()
    {
        auto* form = new MainForm(m_Host, nullptr, wxID_ANY, wxPoint(40, 30), wxSize(1000, 700));
        form->Show();
        PumpEvents();
        return form;
    }

    // Reads the title of the loaded document, not the frame's caption, so it serves as the sign
    // that a page has arrived. The comparison is exact.
    static bool HasTitle(const wxWebView& view, const wxString& title)
    {
        return view.GetCurrentTitle() == title;
    }

    // Members are destroyed from the bottom up, so the host goes before the work directory, and
    // both go before the simulator in the base class.
    TempWorkDir m_WorkDir;
    PlainMainFormHost m_Host;
    // The list grows over the whole test, so the counts compared below are running totals, not
    // counts per step.
    MessageBoxCapture m_Messages;
};

// Follows one quick chart by its random id, which appears in the page's address, is saved in the
// layout and must come back unchanged. The symbol reaches the panel in three ways in turn: the
// page's message on load, its message on a pick, and the answer to a poll.
TEST_F(ChartWindowsTest, AQuickChartShowsItsPageTakesItsStockAndComesBackFromALayout)
{
    // The session id is dropped here because a quick chart's address carries only rndId.
    LogIn();
    MainForm* form = OpenMainForm();
    IFMWorkspacePanel* page = form->NewWorkspacePage();
    form->RunCommand("OnQuickChart");
    const std::vector<QuickChart*> charts = PanelsOf<QuickChart>(*page);
    ASSERT_EQ(charts.size(), 1u);
    QuickChart& chart = *charts[0];
    // Copied out of the chart so that the restored panel and its address can be compared with it
    // at the end.
    const std::string id = Utf8(chart.GetParam());
    EXPECT_EQ(id.size(), 15u);
    // npos means that no character lies outside the alphabet, so this checks the whole id and not
    // just its first character.
    EXPECT_EQ(id.find_first_not_of(ChartPages::kIdAlphabet), std::string::npos) << id;
    ASSERT_NE(chart.GetWebView(), nullptr);
    wxWebView& view = *chart.GetWebView();

    // The test sets no symbol itself. BBCA can only come from the page, which proves that the
    // page's script ran and that its message reached the panel.
    ASSERT_TRUE(PumpUntil([&] { return chart.GetSymbol() == "BBCA"; }, kPageLoad))
        << "the page's message on load; the page shows " << view.GetCurrentTitle();
    EXPECT_EQ(chart.GetInstrumentType(), "1");
    EXPECT_EQ(Utf8(view.GetCurrentURL()), m_Sim.Url("/chartIQ/version8/quickchart.html?rndId=" + id));
    EXPECT_TRUE(m_Messages.Messages().empty()) << "no warning where WebKit is there";

    // A stock picked on the page is told; the poll then asks the page, and
    // what the page holds wins over the last message.
    view.RunScriptAsync("pickStock('TLKM');");
    // RunScriptAsync returns before the script has run, so the new symbol has to be waited for.
    ASSERT_TRUE(PumpUntil([&] { return chart.GetSymbol() == "TLKM"; }, kPageLoad));
    wxString held;
    // RunScript waits and hands back the value of the last expression, here g_currStock. The
    // globals are written directly instead of through pickStock, which leaves page and panel
    // different: ASII against TLKM.
    ASSERT_TRUE(view.RunScript("g_currStock = 'ASII'; g_instType = 2; g_currStock;", &held));
    ASSERT_EQ(held, "ASII");
    EXPECT_EQ(chart.GetSymbol(), "TLKM") << "setting the page's globals sends no message";
    EXPECT_TRUE(chart.IsPolling());
    // Called directly so that the test need not wait for the timer. The answer still arrives later
    // through the event loop, and the page's number 2 reaches the panel as the text "2".
    chart.OnPollTimer();
    ASSERT_TRUE(
        PumpUntil([&] { return chart.GetSymbol() == "ASII" && chart.GetInstrumentType() == "2"; }, kPageLoad))
        << chart.GetSymbol() << " " << chart.GetInstrumentType();
    SaveScreenshot(form, "quick-chart");

    // The path has to be set before saving, and the same relative name is used for loading.
    page->SetLayoutPath("charts.kxw");
    ASSERT_TRUE(page->SaveWorkspace());
    // The first page stays open, so two panels with the same id exist side by side from here on.
    IFMWorkspacePanel* again = form->NewWorkspacePage();
    again->LoadWorkspace("charts.kxw");
    // Loading goes on across events. The panels are counted only once it has ended.
    EXPECT_TRUE(PumpUntil([&] { return !again->IsLoading(); }));
    const std::vector<QuickChart*> restored = PanelsOf<QuickChart>(*again);
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(Utf8(restored[0]->GetParam()), id) << "the same chart on the host";
    // BBCA and not ASII: the layout brings back the id, while the symbol comes from the freshly
    // loaded page's own message.
    ASSERT_TRUE(PumpUntil([&] { return restored[0]->GetSymbol() == "BBCA"; }, kPageLoad));
    EXPECT_EQ(Utf8(restored[0]->GetWebView()->GetCurrentURL()),
              m_Sim.Url("/chartIQ/version8/quickchart.html?rndId=" + id));
    EXPECT_TRUE(m_Messages.Messages().empty());
    form->Destroy();
    PumpEvents();
}

// Chart windows are looked up in the main form by class name, one for each kind. The test opens
// one, is refused a second, closes it to free the place, opens another kind beside it, and then
// destroys the form to see both go.
TEST_F(ChartWindowsTest, ChartWindowsShowTheSessionsPagesOneOfAKind)
{
    const std::string session = LogIn();
    MainForm* form = OpenMainForm();
    form->RunCommand("OnCharts");
    // The cast gives null both for a missing window and for one of another class, so the one
    // assertion covers both.
    auto* chart = dynamic_cast<ChartFrame*>(form->GetChartWindow("ChartFrame"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetTitle(), "Technical Chart");
    EXPECT_EQ(chart->GetParent(), nullptr);
    EXPECT_EQ(chart->GetSize(), wxSize(wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                                       wxSystemSettings::GetMetric(wxSYS_SCREEN_Y)));
    ASSERT_NE(chart->GetWebView(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return HasTitle(*chart->GetWebView(), "Technical Chart"); }, kPageLoad))
        << chart->GetWebView()->GetCurrentTitle();
    // The session id from the login must be the one in the address. The simulator shows another
    // page for an id it does not know, as the end of this test checks.
    EXPECT_EQ(Utf8(chart->GetWebView()->GetCurrentURL()),
              m_Sim.Url("/chartIQ/stx-advanced-https.html?sesId=" + session));

    form->RunCommand("OnCharts");
    ASSERT_EQ(m_Messages.Messages().size(), 1u);
    EXPECT_EQ(m_Messages.Messages()[0].text, "Chart Window already existed!");
    EXPECT_EQ(form->GetChartWindow("ChartFrame"), chart);
    // The window is gone once the form stops returning it, so chart must not be used after this
    // wait. The next window may even get the same address, which is why it is not compared with
    // the old pointer.
    chart->Close();
    ASSERT_TRUE(PumpUntil([&] { return form->GetChartWindow("ChartFrame") == nullptr; }, kPageLoad));
    form->RunCommand("OnCharts");
    // A wxWeakRef turns null when its window is destroyed. A plain pointer would dangle and could
    // not be checked after the form has gone.
    const wxWeakRef<wxFrame> second = form->GetChartWindow("ChartFrame");
    EXPECT_NE(second.get(), nullptr) << "a new one once the first is gone";

    form->RunCommand("OnChartsTradingView");
    auto* tradingView = dynamic_cast<ChartFrame3*>(form->GetChartWindow("ChartFrame3"));
    ASSERT_NE(tradingView, nullptr);
    EXPECT_EQ(tradingView->GetTitle(), "Trading View");
    ASSERT_TRUE(PumpUntil([&] { return HasTitle(*tradingView->GetWebView(), "Trading View"); }, kPageLoad))
        << tradingView->GetWebView()->GetCurrentTitle();
    // Still the one box from the refused second chart: an open ChartFrame does not stand in the
    // way of a ChartFrame3.
    EXPECT_EQ(m_Messages.Messages().size(), 1u);
    const wxWeakRef<wxFrame> third = tradingView;
    form->Destroy();
    PumpEvents();
    EXPECT_EQ(second.get(), nullptr) << "the chart windows go with the main window";
    EXPECT_EQ(third.get(), nullptr);

    // A session the host does not know: its page says so.
    auto* expired =
        new ChartFrame3(ChartSite{"127.0.0.1:" + std::to_string(m_Sim.HttpsPort()), m_Sim.CaFile(),
                                  []
                                  {
                                      // The site's third member is a function that supplies the
                                      // session id. This one returns a fixed text that no login
                                      // here gave out.
                                      return std::string("0123456789ABCDEF");
                                  }});
    ASSERT_TRUE(PumpUntil([&] { return HasTitle(*expired->GetWebView(), "Session expired"); }, kPageLoad))
        << expired->GetWebView()->GetCurrentTitle();
    // Made without the main form, which is already gone, so the test has to destroy this window
    // itself.
    expired->Destroy();
    PumpEvents();
}

// Loads one page under five pairings of trusted host and bundle. The case that loads must stay
// last: its exception remains in the shared context, and a refusal of the same certificate tested
// after it would no longer be a refusal.
TEST_F(ChartWindowsTest, OnlyACertificateOfTheBundleForTheChartHostIsAllowed)
{
    // Certificates never allowed before in this process: the web views share
    // one context, which keeps each exception for good.
    const SimProcess other;
    const std::string page = "/chartIQ/version8/quickchart.html?rndId=AbC0123456789xZ";
    const std::string otherHost = "127.0.0.1:" + std::to_string(other.HttpsPort());
    const std::string wrongName = "https://127.0.0.1:" + std::to_string(m_Sim.WrongNamePort()) + page;
    const struct
    {
        const char* name;
        std::string address;
        std::string host;
        std::string bundle;
        bool loads;
    } cases[] = {
        {"an authority outside the bundle", other.Url(page), otherHost, m_Sim.CaFile(), false},
        {"a certificate for another name", wrongName, otherHost, m_Sim.CaFile(), false},
        {"another host than the chart host", other.Url(page),
         "localhost:" + std::to_string(other.HttpsPort()), other.CaFile(), false},
        {"no bundle: the system's store", other.Url(page), otherHost, "", false},
        {"the bundle's authority for the chart host", other.Url(page), otherHost, other.CaFile(), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "tls", wxPoint(0, 0), wxSize(600, 400));
        frame->Show();
        // The session function is left empty, as the complete address is passed in below.
        const ChartSite site{c.host, c.bundle, {}};
        wxWebView* view = NewChartWebView(frame, site, c.address, frame->GetClientSize());
        ASSERT_NE(view, nullptr);
        // A refused certificate ends the load with an error; an allowed one
        // brings the page after a second load, with no error in between.
        bool failed = false;
        // The handler refers to failed, a local of this loop pass. The frame must therefore be
        // destroyed and its events pumped before the pass ends.
        view->Bind(wxEVT_WEBVIEW_ERROR, [&](wxWebViewEvent&) { failed = true; });
        // Waits for whichever outcome comes first, so a refusal does not use up the whole time
        // limit.
        ASSERT_TRUE(PumpUntil([&] { return failed || HasTitle(*view, "Quick Chart"); }, kPageLoad));
        EXPECT_EQ(HasTitle(*view, "Quick Chart"), c.loads);
        // Checked as well as the title, so a page that loads after an error still fails the
        // allowed case.
        EXPECT_EQ(failed, !c.loads);
        frame->Destroy();
        PumpEvents();
    }
    EXPECT_TRUE(m_Messages.Messages().empty());
}
} // namespace chart_windows_test
