// Main of the GUI benchmark programs: a wx application on the display in
// $DISPLAY (xvfb-run -a), the benchmarks run inside an active event loop.
#include <cstdio>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include "ui/IdleEvents.h"

namespace
{
class BenchApp : public wxApp
{
public:
    // As the program starts (MainApp::OnInit): update-UI and idle events
    // only for the windows that ask. Offered to every window of the tree
    // after each turn of the loop, they held it for longer than the windows
    // measured took, and no customer's program waits for them.
    bool OnInit() override
    {
        wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
        OfferIdleEventsOnRequest(*this);
        return true;
    }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!wxEntryStart(argc, argv) || !wxTheApp || !wxTheApp->CallOnInit())
    {
        fprintf(stderr, "cannot start the wx application: run under xvfb-run -a\n");
        return 1;
    }
    {
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
