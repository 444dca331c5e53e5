// The program's own start on the commonest laptop's screen, 1366 x 768
// (tests/app/CMakeLists.txt runs this program under an X server of that size,
// with openbox): the main window opens at the size its settings give it, on
// the screen, and the promotion comes once the start pages are open (another
// user's page told, the customer's own page's PIN prompt answered), on top,
// and Esc closes it from the main window too.
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "tests/app/TickoraProcessFixture.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/WaitFor.h"
#include "tests/support/WindowManager.h"

namespace laptop_screen_start_test
{
using namespace tickora_process;

constexpr int ScreenWidth = 1366;
constexpr int ScreenHeight = 768;

/// A page of the user's own account, and one saved by demo01, whose account
/// the user does not have.
constexpr const char* OwnPage =
    R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":599,"Right":799,"Docked":true,"Orientation":1,)"
    R"("ALI":1,"Children":[{"Name":"","Top":0,"Left":0,"Bottom":599,"Right":399,"Docked":true,"Index":0,)"
    R"("ALI":0,"Windows":[{"WindowType":20,"Param":"0077D0009[][]"}]},{"Name":"","Top":0,"Left":400,)"
    R"("Bottom":599,"Right":799,"Docked":true,"Index":1,"ALI":0,"Windows":[{"WindowType":18,)"
    R"("Param":"0077D0009[]"}]}]})"
    "\n\n";
constexpr const char* AnotherUsersPage =
    R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":99,"Right":99,"Docked":true,"Orientation":1,"ALI":1,)"
    R"("Children":[{"Name":"","Top":0,"Left":0,"Bottom":99,"Right":99,"Docked":true,"Index":0,"ALI":1,)"
    R"("Windows":[{"WindowType":1,"Param":""},{"WindowType":20,"Param":"0011D0001[][]"}]}]})"
    "\n\n";

class LaptopScreenStartTest : public TickoraProcessTest
{
protected:
    /// The promotion: a window without a title, at least its picture's size.
    static const WindowManager::Window* Promotion(const std::vector<WindowManager::Window>& windows)
    {
        for (const WindowManager::Window& window : windows)
            if (window.title.empty() && window.client.width >= 625 && window.client.height >= 521)
                return &window;
        return nullptr;
    }

    /// The program's top window, once it satisfies `wanted`.
    bool TopIs(const WindowManager& desktop, const TickoraProcess& tickora,
               const std::function<bool(const WindowManager::Window&)>& wanted)
    {
        return WaitFor(
            [&]
            {
                m_Windows = desktop.Windows(tickora.Pid());
                return !m_Windows.empty() && wanted(m_Windows.back());
            },
            60s);
    }

    /// The windows last seen, for a failure's message.
    std::string Seen() const
    {
        std::string seen;
        for (const WindowManager::Window& window : m_Windows)
            seen += "[" + window.title + " " + std::to_string(window.client.width) + "x" +
                    std::to_string(window.client.height) + "] ";
        return seen;
    }

    std::vector<WindowManager::Window> m_Windows;
};

TEST_F(LaptopScreenStartTest, ThePromotionComesOnceTheStartPagesAreOpenAndEscClosesItFromTheMainWindow)
{
    WriteFileBytes(m_Dir.Path() / "theirs.kxw", AnotherUsersPage);
    WriteFileBytes(m_Dir.Path() / "own.kxw", OwnPage);
    WriteFileBytes(SettingsFile(), m_Settings + "[Display]\nDefaultWorkspace=theirs.kxw;own.kxw;\n");
    WindowManager desktop;
    TickoraProcess tickora(m_Dir.Path(), {"demo07", "Tickora#07"});
    ASSERT_TRUE(tickora.Started());

    // Another user's page says its windows were not opened: nothing over it.
    const auto aboveMain = [this](const WindowManager::Window& window)
    {
        const WindowManager::Window* main = Titled(m_Windows, MainWindowTitle);
        return main != nullptr && window.transientFor == main->id;
    };
    ASSERT_TRUE(TopIs(desktop, tickora,
                      [&](const WindowManager::Window& top)
                      { return aboveMain(top) && top.client.width < 625 && top.title != "Input PIN"; }))
        << Seen() << tickora.Output();
    EXPECT_EQ(Promotion(m_Windows), nullptr) << "the promotion waits for the pages";
    desktop.Activate(m_Windows.back().id);
    desktop.PressKey(XK_Return);

    // The own page's PIN prompt, on top.
    ASSERT_TRUE(TopIs(desktop, tickora,
                      [&](const WindowManager::Window& top)
                      { return aboveMain(top) && top.title == "Input PIN"; }))
        << Seen() << tickora.Output();
    EXPECT_EQ(Promotion(m_Windows), nullptr) << "nor over the prompt";
    desktop.Activate(m_Windows.back().id);
    for (const unsigned long digit : {XK_8, XK_6, XK_4, XK_2, XK_0, XK_0})
        desktop.PressKey(digit);
    desktop.PressKey(XK_Return);

    // The pages are open: the promotion comes, on top of the program.
    ASSERT_TRUE(
        TopIs(desktop, tickora, [](const WindowManager::Window& top) { return Promotion({top}) != nullptr; }))
        << Seen() << tickora.Output();
    const WindowManager::Window* main = Titled(m_Windows, MainWindowTitle);
    ASSERT_NE(main, nullptr);

    // Without a saved size the main window opens at the first size its
    // settings give (1024 pixels of client width), whole on the screen.
    EXPECT_EQ(main->client.width, 1024);
    EXPECT_GE(main->frame.x, 0);
    EXPECT_GE(main->frame.y, 0);
    EXPECT_LE(main->frame.x + main->frame.width, ScreenWidth);
    EXPECT_LE(main->frame.y + main->frame.height, ScreenHeight);

    // The customer clicks the main window's status bar, then presses Esc.
    wxUIActionSimulator mouse;
    mouse.MouseMove(wxPoint(main->client.x + 60, main->client.y + main->client.height - 8));
    PumpEvents();
    mouse.MouseClick();
    PumpEvents();
    desktop.PressKey(XK_Escape);
    EXPECT_TRUE(WaitFor([&] { return Promotion(desktop.Windows(tickora.Pid())) == nullptr; }, 15s))
        << "Esc closes the promotion whatever window has the focus";
    EXPECT_NE(Titled(desktop.Windows(tickora.Pid()), MainWindowTitle), nullptr);

    tickora.Signal(SIGTERM);
    EXPECT_EQ(tickora.WaitForExit(kEndLimit), 0) << tickora.Output();
}
} // namespace laptop_screen_start_test
