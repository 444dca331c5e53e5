// Test main for GUI tests: a real wx application on the display in $DISPLAY
// (Xvfb in CI), or on the one ctest allots it from a pool of X servers. A
// missing display is a failure, never a silent skip.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>

#include "ui/IdleEvents.h"

namespace
{
class TestApp : public wxApp
{
public:
    // The program sends update-UI and idle events only to the windows that
    // ask (MainApp::OnInit): a window that forgets to ask must fail here too.
    bool OnInit() override
    {
        wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
        OfferIdleEventsOnRequest(*this);
        return true;
    }
};

/// scripts/test.sh starts one X server per test job and hands ctest a resource
/// per server, named by its display number; ctest gives each GUI test one of
/// them, alone, in CTEST_RESOURCE_GROUP_0_DISPLAY ("id:3,slots:1"). Run
/// outside ctest, or under a plain ctest whose one resource is "inherited"
/// (xvfb-run's server), the test keeps $DISPLAY. Set before anything connects,
/// so the programs a test starts inherit it too.
void UseAllottedDisplay()
{
    const char* allotted = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAY");
    if (allotted == nullptr)
        return;
    std::string_view id(allotted);
    if (!id.starts_with("id:"))
        return;
    id.remove_prefix(3);
    id = id.substr(0, id.find(','));
    if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string_view::npos)
        return;
    char display[16];
    std::snprintf(display, sizeof display, ":%.*s", static_cast<int>(id.size()), id.data());
    setenv("DISPLAY", display, 1);
}

/// A test's X server has no session bus, so GTK's accessibility bridge can
/// only try to start one (a fork of the whole test process for a program
/// that is not there) and give up; in every GUI test that cost a third of
/// its start. Nothing a test checks goes through the bridge. Set before GTK
/// starts, so the programs a test starts inherit it too; one set already
/// (a run that wants the bridge) is kept.
void WithoutAccessibilityBridge()
{
    setenv("NO_AT_BRIDGE", "1", 0);
}

/// GDK opens OpenGL as it opens the display, to choose its visuals: Mesa's
/// software renderer and its code generator, loaded and relocated in every
/// GUI test, a quarter of a test's start. No window of the program draws
/// through GDK's OpenGL; the web view composites through its own. Kept as
/// set where a run sets it; the programs a test starts inherit it.
void WithoutOpenGl()
{
    setenv("GDK_GL", "disable", 0);
}
} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv)
{
    UseAllottedDisplay();
    WithoutAccessibilityBridge();
    WithoutOpenGl();
    ::testing::InitGoogleTest(&argc, argv);
    // Listing tests (ctest's discovery) needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    if (!wxEntryStart(argc, argv) || !wxTheApp || !wxTheApp->CallOnInit())
    {
        fprintf(stderr, "cannot start the wx application: is a display ($DISPLAY) available? "
                        "Run GUI tests under xvfb-run -a.\n");
        return 1;
    }
    // Failed wx assertions in a test are failures, not pop-ups.
    wxSetAssertHandler(
        [](const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
        {
            ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion " << cond.utf8_string() << " in "
                                                  << func.utf8_string() << ": " << msg.utf8_string();
        });
    wxLog::SetActiveTarget(new wxLogStderr);

    // Tests drive the GUI from outside MainLoop(); an active loop lets them
    // dispatch paint, size and timer events (see PumpEvents).
    int result = 0;
    {
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
