/*
 * Shows the launcher's connection settings in a property grid and moves them between the
 * configuration, the form kept in m_form and the grid. LoadSettings goes from the configuration
 * through the form to the grid; TransferDataFromWindow goes the other way and then writes the
 * file. The constructor only builds the properties with starting choices, so LoadSettings has to
 * run before the dialog is shown. Changing one of the two server choices enables or disables the
 * custom text that belongs to it.
 */
#include "launcher/gui/SettingsDialogProp.h"

#include <wx/button.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include "launcher/LauncherConfig.h"

namespace
{
// Each of these strings is a property's label and also the name by which it is looked up, so a
// changed one changes what the user sees, and a translated one would have to be the same in every
// lookup.
constexpr const char* kServer = "Server";
constexpr const char* kCustomServer = "Custom Server";
constexpr const char* kPort = "Port";
constexpr const char* kSslPort = "SSL Port";
constexpr const char* kUpdateServer = "Update Server";
constexpr const char* kStreamServer = "Stream Server";
constexpr const char* kCustomStreamServer = "Custom Stream Server";

wxString PropertyText(const wxPropertyGrid& grid, const char* name)
{
    return grid.GetPropertyValueAsString(name);
}
} // namespace

SettingsDialogProp::SettingsDialogProp(wxWindow* parent, wxWindowID id, LauncherConfig& config,
                                       const wxPoint& pos, const wxSize& size)
    : DialogBase(parent, id, _("Settings"), pos, size, wxDEFAULT_DIALOG_STYLE), m_config(config)
{
    SetName("id");
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* gridRow = new wxBoxSizer(wxHORIZONTAL);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_grid = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxSize(300, 200), wxPG_DEFAULT_STYLE,
                                "Property Grid");
    gridRow->Add(m_grid, 1, wxALL | wxEXPAND, 2);
    m_btnSave = new wxButton(this, wxID_ANY, _("Save"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "ID_BTNOK");
    m_btnCancel = new wxButton(this, wxID_ANY, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "ID_BTNCANCEL");
    buttonRow->Add(m_btnSave, 1, wxALL | wxEXPAND, 2);
    buttonRow->Add(m_btnCancel, 1, wxALL | wxEXPAND, 2);
    outer->Add(gridRow, 1, wxALL | wxEXPAND, 2);
    outer->Add(buttonRow, 0, wxALL | wxEXPAND, 2);

    wxPGChoices servers;
    // The choices carry the values 1 to 5, not their positions from 0, so the form holds the
    // number in the label: "Server 3" is 3. The value of "Custom" has to stay outside that range.
    for (int i = 1; i <= 5; ++i)
        servers.Add(wxString::Format("Server %d", i), i);
    servers.Add("Custom", LauncherSettingsForm::kCustomServer);
    wxPGChoices streams;
    streams.Add("Auto", LauncherSettingsForm::kAutoStream);
    streams.Add("IP Address", LauncherSettingsForm::kStreamAddress);
    // The last argument selects the choice with value 2, "Server 2", until ShowForm sets the
    // configured one.
    m_grid->Append(new wxEnumProperty(kServer, kServer, servers, 2));
    m_grid->Append(new wxStringProperty(kCustomServer, kCustomServer));
    m_grid->Append(new wxStringProperty(kPort, kPort));
    m_grid->Append(new wxStringProperty(kSslPort, kSslPort));
    m_grid->Append(new wxStringProperty(kUpdateServer, kUpdateServer));
    m_grid->Append(
        new wxEnumProperty(kStreamServer, kStreamServer, streams, LauncherSettingsForm::kAutoStream));
    m_grid->Append(new wxStringProperty(kCustomStreamServer, kCustomStreamServer));

    SetSizer(outer);
    // Fit sizes the window round the grid and the buttons, and SetSizeHints then makes that the
    // smallest size it can have.
    outer->Fit(this);
    outer->SetSizeHints(this);

    m_grid->Bind(wxEVT_PG_CHANGED, &SettingsDialogProp::OnPropertyChanged, this);
    m_btnSave->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); });
    m_btnCancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Dismiss(); });
}

void SettingsDialogProp::LoadSettings()
{
    // Kept in m_form so that a later TransferDataToWindow shows these values again instead of
    // those of an empty form.
    m_form = LauncherSettingsForm::Load(m_config);
    ShowForm(m_form);
}

// Setting a value from code sends no wxEVT_PG_CHANGED, so OnPropertyChanged does not run here and
// the enabled state of the two custom texts has to be set along with the values.
void SettingsDialogProp::ShowForm(const LauncherSettingsForm& form)
{
    m_grid->SetPropertyValue(kServer, static_cast<long>(form.server));
    m_grid->SetPropertyValue(kCustomServer, form.customServer);
    m_grid->EnableProperty(kCustomServer, form.customServerEnabled);
    m_grid->SetPropertyValue(kPort, form.port);
    m_grid->SetPropertyValue(kSslPort, form.sslPort);
    m_grid->SetPropertyValue(kUpdateServer, form.updateServer);
    m_grid->SetPropertyValue(kStreamServer, static_cast<long>(form.streamServer));
    m_grid->SetPropertyValue(kCustomStreamServer, form.customStreamServer);
    m_grid->EnableProperty(kCustomStreamServer, form.customStreamServerEnabled);
}

// Reads the enabled flags from the grid as well, since OnPropertyChanged may have changed them
// after the form was loaded; the result is what the user sees, not what m_form last held.
LauncherSettingsForm SettingsDialogProp::ReadForm() const
{
    LauncherSettingsForm form;
    form.server = static_cast<int>(m_grid->GetPropertyValue(kServer).GetLong());
    form.customServer = PropertyText(*m_grid, kCustomServer);
    form.customServerEnabled = m_grid->IsPropertyEnabled(kCustomServer);
    form.port = PropertyText(*m_grid, kPort);
    form.sslPort = PropertyText(*m_grid, kSslPort);
    form.updateServer = PropertyText(*m_grid, kUpdateServer);
    form.streamServer = static_cast<int>(m_grid->GetPropertyValue(kStreamServer).GetLong());
    form.customStreamServer = PropertyText(*m_grid, kCustomStreamServer);
    form.customStreamServerEnabled = m_grid->IsPropertyEnabled(kCustomStreamServer);
    return form;
}

bool SettingsDialogProp::TransferDataToWindow()
{
    ShowForm(m_form);
    return true;
}

bool SettingsDialogProp::TransferDataFromWindow()
{
    // A value still in its editor counts as typed.
    m_grid->CommitChangesFromEditor();
    // The form is replaced before it is stored, so that m_form, the grid and the configuration
    // agree afterwards.
    m_form = ReadForm();
    // Changes the caller's own configuration object, so the launcher dialog's next StartUpdate
    // uses the new values whether or not the file can be written.
    m_form.Store(m_config);
    // A failed write keeps the new values for this run only, as the user
    // cannot do more about it here than the next run can.
    m_config.Write();
    return true;
}

// The event carries the value just chosen: picking "Server 3" passes 3 to EnablesCustomServer, and
// picking "Custom" passes kCustomServer. Changes of other properties need nothing here.
void SettingsDialogProp::OnPropertyChanged(wxPropertyGridEvent& event)
{
    const wxString name = event.GetPropertyName();
    // A disabled text keeps what it holds: switching back brings it again.
    if (name == kServer)
        m_grid->EnableProperty(kCustomServer, LauncherSettingsForm::EnablesCustomServer(
                                                  static_cast<int>(event.GetPropertyValue().GetLong())));
    else if (name == kStreamServer)
        m_grid->EnableProperty(
            kCustomStreamServer,
            LauncherSettingsForm::EnablesCustomStream(static_cast<int>(event.GetPropertyValue().GetLong())));
}
