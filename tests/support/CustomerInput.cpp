#include "tests/support/CustomerInput.h"

#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include "tests/support/GuiTestHelpers.h"

namespace CustomerInput
{
namespace
{
void MoveTo(wxUIActionSimulator& input, const wxPoint& screen)
{
    input.MouseMove(screen);
    // The pointer's arrival is an event of its own: without it the press can
    // land on the window under the old position.
    PumpEvents(3);
}
} // namespace

void ClickAt(const wxPoint& screen)
{
    wxUIActionSimulator input;
    MoveTo(input, screen);
    input.MouseClick();
    PumpEvents();
}

void Click(const wxWindow& window)
{
    const wxRect rect = window.GetScreenRect();
    ClickAt(rect.GetPosition() + rect.GetSize() / 2);
}

void RightClickAt(const wxPoint& screen)
{
    wxUIActionSimulator input;
    MoveTo(input, screen);
    input.MouseClick(wxMOUSE_BTN_RIGHT);
    PumpEvents();
}

bool Type(wxTextCtrl& field, const std::string& text)
{
    Click(field);
    if (!PumpUntil([&] { return IsFocusInWindow(&field); }))
        return false;
    field.SelectAll();
    wxUIActionSimulator input;
    input.Text(text.c_str());
    return PumpUntil([&] { return field.GetValue().utf8_string() == text; });
}

void Press(int key, int modifiers)
{
    wxUIActionSimulator input;
    input.Char(key, modifiers);
    PumpEvents();
}
} // namespace CustomerInput
