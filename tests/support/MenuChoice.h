#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/timer.h>

/// An item of a pop-up menu the toolkit shows now, as the customer sees it.
struct ShownMenuItem
{
    std::string label;
    /// Where it is on the screen.
    wxRect screen;
};
/// The items of the pop-up menus mapped on the display now, in the toolkit's
/// order (a GTK pop-up menu is no wx window: only GTK lists it).
std::vector<ShownMenuItem> ShownMenuItems();

/// Chooses an item of the next pop-up menu as a customer does. While it
/// lives, a timer (which runs inside the menu's own loop too) waits until a
/// menu with an item labelled `label` is shown, moves the pointer onto that
/// item and presses Return, once. `whileShown`, when given, runs first, with
/// the menu up: the world moving under it (a list reloading). Make it before
/// the click that opens the menu. GUI thread only.
class MenuChoice
{
public:
    explicit MenuChoice(std::string label, std::function<void()> whileShown = {});
    ~MenuChoice();
    MenuChoice(const MenuChoice&) = delete;
    MenuChoice& operator=(const MenuChoice&) = delete;

    /// The item was chosen.
    bool Chosen() const { return m_Chosen; }
    /// The labels of the menu it was chosen from, in order.
    const std::vector<std::string>& Labels() const { return m_Labels; }

private:
    void OnTick(wxTimerEvent& event);

    const std::string m_Label;
    const std::function<void()> m_WhileShown;
    wxTimer m_Timer;
    bool m_Chosen = false;
    std::vector<std::string> m_Labels;
};
