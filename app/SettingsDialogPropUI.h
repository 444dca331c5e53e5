#pragma once

#include "ui/DialogBase.h"

class wxButton;
class wxCommandEvent;
class wxPropertyGrid;
class wxPropertyGridEvent;

/// Layout of the connection settings dialog: a property grid above a Save and
/// a Cancel button. Each handler only lets the event go on; SettingsDialogProp
/// overrides them.
class SettingsDialogPropUI : public DialogBase
{
public:
    SettingsDialogPropUI(wxWindow* parent, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize);
    ~SettingsDialogPropUI() override;

protected:
    virtual void OnPropertyGridChanged(wxPropertyGridEvent& event);
    virtual void OnPropertyGridChanging(wxPropertyGridEvent& event);
    virtual void OnSave(wxCommandEvent& event);
    virtual void OnCancel(wxCommandEvent& event);

    wxPropertyGrid* m_Grid;
    wxButton* m_SaveButton;
    wxButton* m_CancelButton;
};
