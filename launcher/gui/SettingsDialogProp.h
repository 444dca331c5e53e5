#pragma once

#include "launcher/LauncherSettingsForm.h"
#include "ui/DialogBase.h"

class LauncherConfig;
class wxButton;
class wxPropertyGrid;
class wxPropertyGridEvent;

/// The launcher's connection settings: the trading server (five built-in
/// hosts or a custom one), the ports, the update server and the stream
/// server, in a property grid. It edits the launcher's configuration and on
/// Save writes it (ending with wxID_OK); Cancel, Esc and the close box store
/// nothing (wxID_CANCEL). Nothing typed is validated. The trading program
/// has a larger dialog of the same name; no program links both.
/// GUI thread only.
class SettingsDialogProp : public DialogBase
{
public:
    SettingsDialogProp(wxWindow* parent, wxWindowID id, LauncherConfig& config,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    /// Fills the properties from the configuration (LauncherSettingsForm::Load).
    void LoadSettings();
    /// What the properties hold now, read back as the form.
    LauncherSettingsForm ReadForm() const;
    wxPropertyGrid* GetGrid() const { return m_grid; }

    bool TransferDataToWindow() override;
    /// Stores the properties into the configuration and writes the file.
    bool TransferDataFromWindow() override;

private:
    void ShowForm(const LauncherSettingsForm& form);
    void OnPropertyChanged(wxPropertyGridEvent& event);

    LauncherConfig& m_config;
    LauncherSettingsForm m_form;
    wxPropertyGrid* m_grid = nullptr;
    wxButton* m_btnSave = nullptr;
    wxButton* m_btnCancel = nullptr;
};
