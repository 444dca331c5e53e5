// The order dialogs with a column of preset volumes, opened over a crowded
// workspace page as the main window opens them: GTK lays each preset's spin
// control out without a word on the terminal, its buttons beside its entry.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>

#include "engine/TIKOProClass.h"
#include "orders/AdvancedOrderDialog.h"
#include "orders/CondOrderDialog3.h"
#include "orders/GTCOrderDialog.h"
#include "orders/OrderLayoutConcerns.h"
#include "orders/PresetVolumes.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GtkDiagnostics.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "ui/DialogBase.h"

namespace crowded_page_preset_volumes_test
{
/// The syariah account of demo01, current after its login.
constexpr const char* Account = "0011S0002";

// Logs in once per test and keeps the crowded page under the dialogs. The page is built from the
// host and the simulator, so it is declared after the host: members are made in order of
// declaration and destroyed in reverse, and the page goes first. Both exist before SetUp runs, so
// the login happens with the page already there. A failed ASSERT in SetUp keeps the test body from
// running.
class CrowdedPagePresetVolumesTest : public SimBrokerTest
{
protected:
    void SetUp() override
    {
        TIKOProClass& engine = m_Host.m_Engine;
        ASSERT_TRUE(LogInWithAccountsOnSim(engine, m_Sim, "demo01", "Tickora#01"));
        engine.SetCurrentAccount(Account);
    }

    PlainMainFormHost m_Host;
    CrowdedWorkspacePage m_Crowd{m_Host, m_Sim};
};

// One row of the test's table. The two functions belong together: spins casts the dialog down to
// the concrete class that make built, so it must be given a dialog from the same row.
struct PresetDialog
{
    // Shown in the trace of a failure, to tell which dialog it came from.
    const char* name;
    /// Builds the dialog over `parent` as the main window does, for a Buy on Account.
    std::function<wxDialog*(wxWindow& parent, MainFormHost& host)> make;
    /// Its ten preset spins.
    std::function<PresetVolumes::Spins(wxDialog&)> spins;
};

TEST_F(CrowdedPagePresetVolumesTest, EveryPresetSpinIsLaidOutWithoutAGtkComplaint)
{
    // The rows capture nothing and take the host as an argument, so the loop below can treat three
    // unrelated constructors alike. Each make sets the order before returning, so the dialog is
    // filled in before it is first shown.
    const std::vector<PresetDialog> dialogs = {
        {"Advanced Order",
         [](wxWindow& parent, MainFormHost& host) -> wxDialog*
         {
             TIKOProClass& engine = host.GetEngine();
             auto* dialog = new AdvancedOrderDialog(
                 &parent,
                 AdvancedOrderDialog::Services{OrderLayoutConcerns::Of(engine), engine.GetServers(),
                                               engine.GetSession(), host.GetConfig(),
                                               [](const wxKeyEvent&) { return std::string(); }, nullptr});
             dialog->SetOrder(0, Account, "", "", 0);
             return dialog;
         },
         [](wxDialog& dialog)
         {
             // The cast is unchecked and holds because this row's make returns this type. The
             // spins are child windows owned by the dialog, so the pointers must not be used after
             // its Destroy.
             return static_cast<AdvancedOrderDialog&>(dialog).m_PresetSpin;
         }},
        {"New GTC Order",
         [](wxWindow& parent, MainFormHost& host) -> wxDialog*
         {
             TIKOProClass& engine = host.GetEngine();
             auto* dialog = new GTCOrderDialog(
                 &parent, GTCOrderDialog::Services{OrderLayoutConcerns::Of(engine),
                                                   engine.GetServers(),
                                                   engine.GetSession(),
                                                   host.GetConfig(),
                                                   [](const wxKeyEvent&) { return std::string(); },
                                                   {},
                                                   engine.GetRequestJoiner(),
                                                   &engine.GetReplies(),
                                                   []
                                                   {
                                                       return std::string("127.0.0.1");
                                                   }});
             dialog->SetOrder(0, Account, "", "", 0);
             return dialog;
         },
         [](wxDialog& dialog)
         {
             return static_cast<GTCOrderDialog&>(dialog).m_PresetSpin;
         }},
        {"New Conditional Order",
         [](wxWindow& parent, MainFormHost& host) -> wxDialog*
         {
             TIKOProClass& engine = host.GetEngine();
             auto* dialog =
                 new CondOrderDialog3(&parent, CondOrderDialog3::Services{OrderLayoutConcerns::Of(engine),
                                                                          engine.GetServers(),
                                                                          engine.GetSession(),
                                                                          host.GetConfig(),
                                                                          {},
                                                                          {}});
             // This dialog is themed before its order is set and before it is shown, so the layout
             // measured below is the themed one.
             dialog->ApplyTheme("Dark");
             dialog->SetOrder(false, Account, 0, "", 0, 0, "00:00:00", 0, 0, "", "");
             return dialog;
         },
         [](wxDialog& dialog)
         {
             return static_cast<CondOrderDialog3&>(dialog).m_PresetSpin;
         }},
    };

    for (const PresetDialog& c : dialogs)
    {
        SCOPED_TRACE(c.name);
        // Made before the dialog, so it is in place through creation, layout and showing, and made
        // anew on each pass to keep one dialog's messages apart from the next.
        const GtkDiagnostics gtk;
        wxDialog* dialog = c.make(m_Crowd.Frame(), m_Host);
        dialog->Centre();
        // Show, unlike ShowModal, returns at once, which lets the test measure the open dialog.
        dialog->Show();
        ASSERT_TRUE(PumpUntil([&] { return dialog->IsShownOnScreen(); }));
        PumpEvents();

        const std::vector<std::string> complaints = gtk.Naming("GtkSpinButton");
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty vector.
        EXPECT_TRUE(complaints.empty())
            << complaints.size() << " messages, the first: " << complaints.front();
        for (wxSpinCtrl* spin : c.spins(*dialog))
        {
            // Drawn smaller than this, GTK leaves out the buttons.
            EXPECT_GE(spin->GetSize().GetWidth(), spin->GetBestSize().GetWidth());
            EXPECT_GE(spin->GetSize().GetHeight(), spin->GetBestSize().GetHeight());
            // A dialog wider than the screen scrolls: the spin lies in its
            // scrolled content, seen or not.
            const wxScrolledWindow* scrolled = static_cast<DialogBase*>(dialog)->GetScrolledContent();
            // The window whose client coordinates the spin is measured in. The cast gives both
            // branches of the conditional one type.
            const wxWindow& content = scrolled != nullptr ? static_cast<const wxWindow&>(*scrolled) : *dialog;
            // The content's whole area in client coordinates, with its origin moved by the
            // scrolling. Scrolled 50 pixels right with a virtual width of 900, it runs from -50 to
            // 849, so a spin ending at 840 is inside although the visible part may be narrower.
            const wxRect area = scrolled != nullptr ? wxRect(scrolled->CalcScrolledPosition(wxPoint(0, 0)),
                                                             scrolled->GetVirtualSize())
                                                    : dialog->GetClientRect();
            // The bottom right corner is the spin's last pixel, not one past it, so a spin flush
            // with the edge still passes: at x 100 and 80 wide it ends at 179.
            EXPECT_TRUE(area.Contains(content.ScreenToClient(spin->GetScreenRect().GetBottomRight())));
        }
        // Destroy defers deleting a top-level window to idle time; pumping events afterwards lets
        // it go before the next dialog opens.
        dialog->Destroy();
        PumpEvents();
    }
}
} // namespace crowded_page_preset_volumes_test
