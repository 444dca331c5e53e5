#pragma once

#include "ui/wxLVComboPopupBase.h"

/// A list where several rows are chosen: a left click toggles the row under
/// the pointer, and moving or releasing the mouse does nothing, so the list
/// stays open while rows are chosen.
class wxLVMultiComboPopupBase : public wxLVComboPopupBase
{
public:
    void OnMouseMove(wxMouseEvent& event) override;
    void OnMouseLeftDown(wxMouseEvent& event) override;
    void OnMouseLeftUp(wxMouseEvent& event) override;

    /// The first-column texts of the chosen rows, each followed by one blank.
    wxString SelectedTexts() const;

protected:
    bool IsSingleSelection() const override { return false; }
};
