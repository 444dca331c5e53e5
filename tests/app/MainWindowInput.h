// The main window up as the program starts it, and a customer's keys and
// toolbar menus on it, for the tests that drive it through the display.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/uiaction.h>

#include "app/MainForm.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MenuChoice.h"

/// Shows `form` as the program shows its main window after the login (the
/// heartbeat aside) and waits until its start pages have opened.
inline void ShowAsStarted(MainForm& form)
{
    form.SetHeartbeatTimerRunning(false);
    form.Show();
    form.OpenDefaultWorkspaces();
    EXPECT_TRUE(PumpUntil([&form] { return !form.IsOpeningPages(); }));
    PumpEvents();
}

/// Presses a key through the display as the customer does: the pointer over
/// `window`, the keyboard focus where the window left it.
inline void PressOverWindow(wxWindow& window, int key, int modifiers)
{
    wxUIActionSimulator pointer;
    pointer.MouseMove(window.GetScreenRect().GetPosition() + wxPoint(300, 300));
    PumpEvents();
    CustomerInput::Press(key, modifiers);
    wxTheApp->ProcessPendingEvents();
    PumpEvents();
}

/// Chooses `item` on the menu of the tool `toolId` of `toolbar`, clicking the
/// tool as a customer does.
inline void ChooseToolMenuItem(wxAuiToolBar& toolbar, int toolId, const std::string& item)
{
    MenuChoice choice(item);
    const wxRect tool = toolbar.GetToolRect(toolId);
    CustomerInput::ClickAt(toolbar.ClientToScreen(tool.GetPosition() + tool.GetSize() / 2));
    EXPECT_TRUE(PumpUntil([&choice] { return choice.Chosen(); })) << item;
    PumpEvents();
}
