// The launcher dialog on a real display against the simulated update server,
// in a working folder with a stand-in trading program: the run is followed,
// the program starts once a second after it, Cancel and Settings interrupt it.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/propgrid/propgrid.h>

#include "launcher/LauncherConfig.h"
#include "launcher/gui/QUIRTALauncherDialog.h"
#include "launcher/gui/SettingsDialogProp.h"
#include "tests/launcher/gui/LauncherGuiFixture.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/ScopedEnv.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace
{
// Drives the launcher dialog without a modal loop: a test prepares the folder and the simulated
// server, opens the dialog, then handles events itself until a wanted state is reached. Where a
// test must act in the middle of a run, it makes the server stall on a chosen address first, so
// the worker is held at a known point. Clicks are sent straight to the button's handlers, so their
// effects can be checked as soon as the helper returns. Message boxes and modal dialogs go to the
// shared capture, which records them or runs the test's callback in their place.
void PressLauncherButton(wxWindow* dialog, const wxString& name)
{
    auto* button = dynamic_cast<wxButton*>(wxWindow::FindWindowByName(name, dialog));
    ASSERT_NE(button, nullptr) << name;
    // An event sent by hand reaches the handlers of a disabled button too, so the state is checked
    // here, as a real click would need it.
    ASSERT_TRUE(button->IsEnabled()) << name;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// Adds the configuration and the prompt capture to the launcher's folder and server. Both are
// members, so they outlive the dialog, which is a local of the test body.
class QUIRTALauncherDialogTest : public LauncherGuiTest
{
protected:
    QUIRTALauncherDialogTest()
    {
        // The list of image handlers belongs to the process, while each test gets a new fixture:
        // the first one fills the list and later ones find PNG there.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
    }

    // Shows the dialog and returns at once. The worker gets going without any event being handled,
    // so stalls, served files and environment values must be set before this call.
    std::unique_ptr<QUIRTALauncherDialog> Open()
    {
        auto dialog = std::make_unique<QUIRTALauncherDialog>(nullptr, wxID_ANY, m_Config);
        dialog->Show();
        return dialog;
    }

    /// The dialog has ended (the tests show it without a modal loop).
    static bool Ended(const QUIRTALauncherDialog& dialog) { return !dialog.IsShown(); }

    static wxGauge* Gauge(wxWindow* dialog)
    {
        return dynamic_cast<wxGauge*>(wxWindow::FindWindowByName("ID_GAUGETOTAL", dialog));
    }

    LauncherConfig m_Config;
    // Answers in place of a user. Boxes are collected in Messages(); a dialog is passed to the
    // OnDialog callback, whose result stands for the modal one.
    MessageBoxCapture m_Prompts;
};
} // namespace

// Holds the run at the index, so that the window is checked in its first state, with Continue
// still off.
TEST_F(QUIRTALauncherDialogTest, LayoutIsTheLaunchersWindow)
{
    // The picture is looked up in the working folder, so it has to be there before the dialog is
    // built.
    WriteFileBytes("login-00.png", ReadFileBytes(fs::path(TICKORA_RESOURCES_DIR) / "login-00.png"));
    m_Sim.StallNext(IndexAddress(), 0);
    auto dialog = Open();
    EXPECT_EQ(dialog->GetTitle(), "TIKO Pro Updater");
    EXPECT_EQ(dialog->GetClientSize(), wxSize(394, 335));
    // Zero means that none of the three flags is set: the window has no title bar or resizable
    // border, though it still carries a title.
    EXPECT_EQ(dialog->GetWindowStyleFlag() & (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU), 0);
    EXPECT_TRUE(dialog->HasBackground());
    EXPECT_TRUE(dialog->GetIcon().IsOk());
    // Positions and sizes in pixels inside the client area. The gauge spans x 56 to 326; Cancel
    // ends at 250 + 75 = 325, and Continue at 169 + 75 = 244, which leaves 6 pixels between the
    // two.
    const struct
    {
        const char* name;
        wxPoint position;
        wxSize size;
    } controls[] = {
        {"ID_GAUGETOTAL", {56, 200}, {270, 16}},
        {"ID_BTNSTART", {169, 226}, {75, 23}},
        {"ID_CANCEL", {250, 226}, {75, 23}},
        {"ID_BTNSETTINGS", {56, 226}, {75, 23}},
    };
    for (const auto& c : controls)
    {
        wxWindow* control = wxWindow::FindWindowByName(c.name, dialog.get());
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->GetPosition(), c.position) << c.name;
        EXPECT_EQ(control->GetSize(), c.size) << c.name;
    }
    // Just its presence is checked here; the Screenshot test looks for the drawn text itself.
    ASSERT_NE(wxWindow::FindWindowByName("ID_TEXTTOTAL", dialog.get()), nullptr);
    EXPECT_FALSE(wxWindow::FindWindowByName("ID_BTNSTART", dialog.get())->IsEnabled());
    EXPECT_EQ(Gauge(dialog.get())->GetRange(), 100);

    // The index is held: the run goes on until Cancel.
    ASSERT_TRUE(PumpUntil([&] { return Asked(m_Sim, IndexAddress()); }, 30s));
    PressLauncherButton(dialog.get(), "ID_CANCEL");
    EXPECT_TRUE(Ended(*dialog));
}

TEST_F(QUIRTALauncherDialogTest, WithoutThePictureTheDialogIsPlain)
{
    // The file exists but can't be decoded, which is a different case from a missing file.
    WriteFileBytes("login-00.png", "not a picture");
    m_Sim.StallNext(IndexAddress(), 0);
    auto dialog = Open();
    EXPECT_FALSE(dialog->HasBackground());
    PressLauncherButton(dialog.get(), "ID_CANCEL");
}

// Goes through the two phases after the start: first the run up to the pending start, then the
// wait up to the dialog's end. The state between them has to be checked before events are handled
// again.
TEST_F(QUIRTALauncherDialogTest, RunEndsThenTheTradingProgramStartsOnceASecondLater)
{
    auto dialog = Open();
    ASSERT_TRUE(PumpUntil([&] { return dialog->IsStartPending(); }, 60s));
    // The run is over: every file in place, the gauge full, Continue offered.
    EXPECT_EQ(ReadFileBytes("news.txt"), "The market opens at nine.\n");
    EXPECT_EQ(ReadFileBytes("notes.txt"), "Lots are 100 shares.\n");
    EXPECT_EQ(Gauge(dialog.get())->GetValue(), 100);
    EXPECT_TRUE(wxWindow::FindWindowByName("ID_BTNSTART", dialog.get())->IsEnabled());

    // The wait runs on a timer, so it can pass only while events are handled.
    ASSERT_TRUE(PumpUntil([&] { return Ended(*dialog); }, 30s));
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_TRUE(dialog->HasStartedTrading());
    EXPECT_TRUE(dialog->GetWorker().GetEntries().empty());
    // The program is a process of its own and writes its line before it ends, so the lines are
    // read once it has gone.
    ASSERT_TRUE(WaitFor([&] { return TradingProgramsEnded(); }));
    const auto starts = TradingStarts();
    ASSERT_EQ(starts.size(), 1u);
    // The leading digits are the time that StartTime reads. The rest says that the program got no
    // arguments, leads its own session and has a null standard input.
    EXPECT_THAT(starts[0], MatchesRegex("[0-9]+ args=0 own-session=1 stdin-null=1"));
    // The last file was written before the run ended; the start waited a second after that.
    const auto lastWrite = std::max(WrittenAt("news.txt"), WrittenAt("notes.txt"));
    // Counted from the later write: with files written at 10.0 s and 10.2 s, a start at 11.1 s
    // fails and one at 11.2 s passes. There is no upper bound, as a busy machine may take longer.
    EXPECT_GE(StartTime(starts[0]) - lastWrite, 1s);
    EXPECT_TRUE(m_Prompts.Messages().empty());
}

// Continue cuts the wait short: the program is started within the click itself, while the dialog
// closes later, when events are handled.
TEST_F(QUIRTALauncherDialogTest, ContinueTwiceStartsTheProgramOnce)
{
    auto dialog = Open();
    ASSERT_TRUE(PumpUntil([&] { return dialog->IsStartPending(); }, 60s));
    PressLauncherButton(dialog.get(), "ID_BTNSTART");
    EXPECT_TRUE(dialog->HasStartedTrading());
    EXPECT_FALSE(dialog->IsStartPending());
    // A second click that was already queued finds the button off and the program started.
    auto* button = wxWindow::FindWindowByName("ID_BTNSTART", dialog.get());
    // Sent without PressLauncherButton, which would fail on the button that the first click turned
    // off.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);

    ASSERT_TRUE(PumpUntil([&] { return Ended(*dialog); }, 30s));
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    ASSERT_TRUE(WaitFor([&] { return TradingProgramsEnded(); }));
    EXPECT_EQ(TradingStarts().size(), 1u);
}

TEST_F(QUIRTALauncherDialogTest, CancelDuringAStalledTransferClosesAtOnceAndStartsNothing)
{
    // Read before the dialog opens, since the run is about to replace this file.
    const std::string good = ReadFileBytes("news.txt");
    // The server announces the whole file, sends a part and stalls.
    m_Sim.StallNext(FileAddress("news.txt"), 8);
    auto dialog = Open();
    // Once the server has seen the request, the worker is inside the transfer and can't finish it
    // by itself soon.
    ASSERT_TRUE(PumpUntil([&] { return Asked(m_Sim, FileAddress("news.txt")); }, 60s));
    EXPECT_TRUE(dialog->GetWorker().IsRunning());

    const auto before = std::chrono::steady_clock::now();
    PressLauncherButton(dialog.get(), "ID_CANCEL");
    // Far below the worker's stall limit (30 s): Cancel did not wait for the transfer.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);

    EXPECT_TRUE(Ended(*dialog));
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
    // No event was handled since the click, so the worker must have been stopped within it, not
    // some time later.
    EXPECT_FALSE(dialog->GetWorker().IsRunning());
    EXPECT_FALSE(dialog->IsFollowingUpdate());
    EXPECT_FALSE(dialog->IsStartPending());
    EXPECT_FALSE(dialog->HasStartedTrading());
    // The good copy stays, and nothing half-written is left beside it.
    EXPECT_EQ(ReadFileBytes("news.txt"), good);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    // The full list is compared, so a leftover temporary file would fail it. The missing notes.txt
    // shows that the run never got to the second file.
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("Tickora", "Tickora.ini", "news.txt"));
    EXPECT_TRUE(TradingStarts().empty());
}

// Follows a change of server in the middle of a run: the old run stops, the settings are saved,
// and a new run starts from the other server's index.
TEST_F(QUIRTALauncherDialogTest, SettingsSavedRunAgainAgainstTheNewServer)
{
    // The folder is declared before the server that reads it, and both before the dialog, so they
    // are destroyed in the reverse order, after the dialog.
    LauncherUpdateFolder otherUpdates;
    otherUpdates.Serve({{"a.txt", "a\n"}, {"b.txt", "b\n"}, {"c.txt", "c\n"}});
    SimProcess otherSim({"--update-dir", otherUpdates.Path().string()});
    m_Sim.StallNext(FileAddress("news.txt"), 8);

    auto dialog = Open();
    ASSERT_TRUE(PumpUntil([&] { return Asked(m_Sim, FileAddress("news.txt")); }, 60s));
    // The totals tell the runs apart: two files on the first server, three on the second.
    EXPECT_EQ(dialog->GetWorker().GetTotal(), 2);

    // Must be set before the click, because the click doesn't return until this callback has
    // answered for the dialog.
    m_Prompts.OnDialog(
        [&](wxDialog& shown) -> int
        {
            auto* settings = dynamic_cast<SettingsDialogProp*>(&shown);
            // EXPECT and an explicit return, because a failing ASSERT returns no value and can't
            // be used in a lambda that returns int.
            EXPECT_NE(settings, nullptr);
            if (settings == nullptr)
                return wxID_CANCEL;
            // The run was stopped before the settings opened.
            EXPECT_FALSE(dialog->GetWorker().IsRunning());
            EXPECT_FALSE(dialog->IsFollowingUpdate());
            wxPropertyGrid* grid = settings->GetGrid();
            // ChangePropertyValue acts like an edit by the user, so the dialog's change handling
            // takes part.
            grid->ChangePropertyValue("Update Server", "localhost");
            grid->ChangePropertyValue("Port", wxString::Format("%d", otherSim.UpdatePort()));
            PressLauncherButton(settings, "ID_BTNOK");
            return settings->GetReturnCode();
        });
    PressLauncherButton(dialog.get(), "ID_BTNSETTINGS");

    // The values are in the file before anything of the new run.
    const std::string saved = ReadFileBytes("Tickora.ini");
    EXPECT_THAT(saved, HasSubstr("UpdateServer=localhost\n"));
    std::string portLine = "Port=";
    portLine += std::to_string(otherSim.UpdatePort());
    portLine += "\n";
    EXPECT_THAT(saved, HasSubstr(portLine));
    EXPECT_TRUE(dialog->IsFollowingUpdate());

    ASSERT_TRUE(PumpUntil([&] { return Ended(*dialog); }, 60s));
    EXPECT_EQ(dialog->GetWorker().GetTotal(), 3);
    EXPECT_EQ(ReadFileBytes("c.txt"), "c\n");
    EXPECT_TRUE(Asked(otherSim, IndexAddress()));
    ASSERT_TRUE(WaitFor([&] { return TradingProgramsEnded(); }));
    ASSERT_EQ(TradingStarts().size(), 1u);
    EXPECT_EQ(ReadFileBytes("trading-saw.ini"), saved);
}

// Opening the settings stops the run, and leaving them with Cancel doesn't resume it: the dialog
// stays open and idle until the next click.
TEST_F(QUIRTALauncherDialogTest, SettingsCancelledLeavesTheDialogPaused)
{
    m_Sim.StallNext(FileAddress("news.txt"), 8);
    const std::string settings = ReadFileBytes("Tickora.ini");
    auto dialog = Open();
    ASSERT_TRUE(PumpUntil([&] { return Asked(m_Sim, FileAddress("news.txt")); }, 60s));

    int shown = 0;
    m_Prompts.OnDialog(
        [&](wxDialog& prompt) -> int
        {
            ++shown;
            auto* dialogProp = dynamic_cast<SettingsDialogProp*>(&prompt);
            EXPECT_NE(dialogProp, nullptr);
            if (dialogProp == nullptr)
                return wxID_CANCEL;
            // An edit that differs from the real port, so that storing it by mistake would show in
            // the file and in the configuration.
            dialogProp->GetGrid()->ChangePropertyValue("Port", "1");
            PressLauncherButton(dialogProp, "ID_BTNCANCEL");
            return dialogProp->GetReturnCode();
        });
    PressLauncherButton(dialog.get(), "ID_BTNSETTINGS");

    // Paused: no timer runs, so nothing updates and nothing can start.
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(dialog->IsFollowingUpdate());
    EXPECT_FALSE(dialog->IsStartPending());
    EXPECT_FALSE(dialog->GetWorker().IsRunning());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(ReadFileBytes("Tickora.ini"), settings);
    EXPECT_EQ(m_Config.m_Port, wxString::Format("%d", m_Sim.UpdatePort()));

    // Settings opens again, and Cancel still closes.
    PressLauncherButton(dialog.get(), "ID_BTNSETTINGS");
    // The callback stays in place after its first use, so it counts the second opening too.
    EXPECT_EQ(shown, 2);
    PressLauncherButton(dialog.get(), "ID_CANCEL");
    EXPECT_TRUE(Ended(*dialog));
    EXPECT_FALSE(dialog->HasStartedTrading());
}

// Unlike in a run, Settings doesn't stop anything once the start is pending; the program starts
// with the settings still open.
TEST_F(QUIRTALauncherDialogTest, SettingsDuringTheWaitStillStartsTheProgram)
{
    const std::string settings = ReadFileBytes("Tickora.ini");
    auto dialog = Open();
    ASSERT_TRUE(PumpUntil([&] { return dialog->IsStartPending(); }, 60s));

    m_Prompts.OnDialog(
        [&](wxDialog& prompt) -> int
        {
            // The wait goes on while the settings are open; its end closes them.
            prompt.Show();
            // The callback replaces the modal loop, so it shows the dialog and handles the events
            // itself. Without that the timer would not fire and the wait would not end.
            EXPECT_TRUE(dialog->IsStartPending());
            EXPECT_TRUE(PumpUntil([&] { return !prompt.IsShown(); }, 30s));
            EXPECT_TRUE(dialog->HasStartedTrading());
            // Closed by the launcher, the settings end as if cancelled, which is why the edits are
            // not stored.
            EXPECT_EQ(prompt.GetReturnCode(), wxID_CANCEL);
            return prompt.GetReturnCode();
        });
    PressLauncherButton(dialog.get(), "ID_BTNSETTINGS");

    ASSERT_TRUE(PumpUntil([&] { return Ended(*dialog); }, 30s));
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    ASSERT_TRUE(WaitFor([&] { return TradingProgramsEnded(); }));
    EXPECT_EQ(TradingStarts().size(), 1u);
    EXPECT_EQ(ReadFileBytes("Tickora.ini"), settings) << "the closed settings stored nothing";
}

TEST_F(QUIRTALauncherDialogTest, AFailedStartIsReportedBeforeTheDialogCloses)
{
    // One case has no file at all; the other has a file that may be executed but has unusable
    // contents.
    const struct
    {
        const char* name;
        bool present;
        const char* reason;
    } cases[] = {
        {"Missing", false, "does not exist"},
        {"NotAProgram", true, "not a program of this system"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove("Tickora");
        if (c.present)
        {
            WriteFileBytes("Tickora", "MZ a program of another system");
            // With execute permission given, the failure comes from the contents and not from the
            // file's mode.
            fs::permissions("Tickora", fs::perms::owner_all);
        }
        // A capture for each case, so that the count below starts from zero every time.
        MessageBoxCapture prompts;
        auto dialog = Open();
        ASSERT_TRUE(PumpUntil([&] { return Ended(*dialog); }, 60s));
        // The flag is set for a failed attempt as well: it says that the start was tried, not that
        // a program runs.
        EXPECT_TRUE(dialog->HasStartedTrading());
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_THAT(prompts.Messages()[0].text, HasSubstr("Tickora"));
        EXPECT_THAT(prompts.Messages()[0].text, HasSubstr(c.reason));
        EXPECT_EQ(prompts.Messages()[0].caption, "Error");
    }
}

TEST_F(QUIRTALauncherDialogTest, ANewIconsShortcutMessageIsShownAndTheProgramStillStarts)
{
    const fs::path dataHome = m_Dir.Path() / "data";
    // Set before the dialog opens, so that the menu entry lands in the test's folder and not in
    // the user's own; the old value returns when the test ends.
    const ScopedEnv data("XDG_DATA_HOME", dataHome.c_str());
    m_Updates.Serve({{"tiko.ico", "an icon"}, {"news.txt", "The market opens at nine.\n"}});
    auto dialog = Open();
    ASSERT_TRUE(PumpUntil([&] { return Ended(*dialog); }, 60s));
    EXPECT_TRUE(dialog->HasStartedTrading());
    // The first shortcut finds no entry to load; the box is the toolkit's plain one.
    ASSERT_EQ(m_Prompts.Messages().size(), 1u);
    EXPECT_EQ(m_Prompts.Messages()[0].text, "Load failed!");
    EXPECT_EQ(m_Prompts.Messages()[0].caption, "Message");
    EXPECT_EQ(m_Prompts.Messages()[0].style, wxOK | wxCENTRE);
    // The line breaks on both sides make this match a whole line: for a folder /tmp/x it is
    // Icon=/tmp/x/tiko.ico and nothing more.
    std::string icon = "\nIcon=";
    icon += (m_Dir.Path() / "tiko.ico").string();
    EXPECT_THAT(ReadFileBytes(dataHome / "applications" / "tiko-pro.desktop"), HasSubstr(icon + "\n"));
    EXPECT_EQ(ReadFileBytes("news.txt"), "The market opens at nine.\n");
    ASSERT_TRUE(WaitFor([&] { return TradingProgramsEnded(); }));
    EXPECT_EQ(TradingStarts().size(), 1u);
}

// The worker is blocked until someone answers its message. Cancel has to release it, or stopping
// the worker would wait for an answer that can't come.
TEST_F(QUIRTALauncherDialogTest, CancelWhileTheWorkerWaitsForItsMessageClosesAtOnce)
{
    const fs::path dataHome = m_Dir.Path() / "data";
    const ScopedEnv data("XDG_DATA_HOME", dataHome.c_str());
    m_Updates.Serve({{"tiko.ico", "an icon"}, {"news.txt", "The market opens at nine.\n"}});
    auto dialog = Open();
    // No event is handled meanwhile: the message waits for a timer tick that
    // never comes, as it does when Cancel's click is handled before that tick.
    ASSERT_TRUE(WaitFor([&] { return dialog->GetWorker().GetPendingPrompt().has_value(); }, 60s));
    PressLauncherButton(dialog.get(), "ID_CANCEL");
    EXPECT_TRUE(Ended(*dialog));
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
    EXPECT_FALSE(dialog->GetWorker().IsRunning());
    EXPECT_FALSE(dialog->GetWorker().GetPendingPrompt());
    // Gives anything still queued the chance to run, so that a late message box would be caught by
    // the next check.
    PumpEvents();
    EXPECT_TRUE(m_Prompts.Messages().empty());
    EXPECT_FALSE(dialog->HasStartedTrading());
    EXPECT_EQ(ReadFileBytes("news.txt"), "yesterday's news\n") << "nothing after the stop";
}

TEST_F(QUIRTALauncherDialogTest, Screenshot)
{
    WriteFileBytes("login-00.png", ReadFileBytes(fs::path(TICKORA_RESOURCES_DIR) / "login-00.png"));
    // Stops in the second of two files. The gauge counts the file in progress, so 2 of 2 already
    // gives 100 although the run isn't over.
    m_Sim.StallNext(FileAddress("notes.txt"), 8);
    auto dialog = Open();
    ASSERT_TRUE(PumpUntil([&] { return Asked(m_Sim, FileAddress("notes.txt")); }, 60s));
    // The progress line and the gauge show the second of two files.
    ASSERT_TRUE(PumpUntil([&] { return Gauge(dialog.get())->GetValue() == 100; }, 30s));
    PumpEvents();
    const wxImage shot = CaptureWindow(dialog.get());
    ASSERT_TRUE(shot.IsOk());
    // White text was drawn where the progress line goes.
    bool white = false;
    // Searches x 56 to 159 and y 180 to 195, the strip just above the gauge at y 200, and stops at
    // the first pure white pixel.
    for (int x = 56; x < 160 && !white; ++x)
        for (int y = 180; y < 196 && !white; ++y)
            white = shot.GetRed(x, y) == 255 && shot.GetGreen(x, y) == 255 && shot.GetBlue(x, y) == 255;
    EXPECT_TRUE(white);
    SaveScreenshot(dialog.get(), "launcher-dialog");
    PressLauncherButton(dialog.get(), "ID_CANCEL");
}
