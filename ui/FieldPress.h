#pragma once

class wxWindow;

/// Tells a field's loss of the focus to a press on the dialog's confirm
/// button apart from any other, so that the field is left to the click
/// that follows, which reads it itself: a value the field's rule would
/// change is then shown by the click, before anything can be confirmed. A
/// member of the dialog; `field` and `confirm` are its children. GUI thread.
class FieldPress
{
public:
    FieldPress(wxWindow& field, wxWindow& confirm);
    FieldPress(const FieldPress&) = delete;
    FieldPress& operator=(const FieldPress&) = delete;
    /// The field has lost the focus: true when to a press on the confirm
    /// button that began while the field had it (told once).
    bool LostToConfirm();

private:
    bool m_Pressed = false;
};
