#pragma once

#include "app/SettingsDialogPropUI.h"

class AppConfig;
class Servers;
struct ConnectionChoices;

/// The connection settings dialog, opened from the login dialog before a
/// login: which trading server, ports and stream server the program uses.
///
/// It shows the settings of `config` (TransferDataToWindow); Save stores the
/// choices there (TransferDataFromWindow), writes the settings file, hands
/// the server settings to `servers` (when there is one) and ends with
/// wxID_OK; Cancel, Esc and the close box end with wxID_CANCEL and change
/// nothing. A new stream server applies from the next login, a new trading
/// server at once. GUI thread only.
class SettingsDialogProp : public SettingsDialogPropUI
{
public:
    /// `id` and `style` are accepted for the callers' sake and not used.
    SettingsDialogProp(AppConfig& config, Servers* servers, wxWindow* parent, wxWindowID id = wxID_ANY,
                       const wxString& title = _("Settings"), const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    /// Fills the grid from the settings (showing the dialog does it too).
    void LoadSettings();
    /// Opens the dialog modally over `parent`, centred and filled; true when
    /// the user saved.
    static bool Run(AppConfig& config, Servers* servers, wxWindow* parent);

    bool TransferDataToWindow() override;
    /// Stores the grid's choices into the settings (not into the file).
    bool TransferDataFromWindow() override;

protected:
    void OnPropertyGridChanged(wxPropertyGridEvent& event) override;
    void OnPropertyGridChanging(wxPropertyGridEvent& event) override;
    void OnSave(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;

private:
    /// A custom text can be edited only while its choice is the custom one.
    void EnableCustomFields();
    ConnectionChoices ChoicesOnGrid() const;

    AppConfig& m_Config;
    Servers* m_Servers;
};
