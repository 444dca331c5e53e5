#include "ui/FieldPress.h"

#include <utility>

#include <wx/event.h>
#include <wx/window.h>

FieldPress::FieldPress(wxWindow& field, wxWindow& confirm)
{
    // The press comes before the button takes the focus, so the field still
    // has it here; the toolkit names no window when the field loses it.
    confirm.Bind(wxEVT_LEFT_DOWN,
                 [this, &field](wxMouseEvent& press)
                 {
                     m_Pressed = wxWindow::FindFocus() == &field;
                     press.Skip();
                 });
}

bool FieldPress::LostToConfirm()
{
    return std::exchange(m_Pressed, false);
}
