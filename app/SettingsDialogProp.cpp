/*
 * Lets the user edit the connection settings in a property grid of ten rows. The rows are found by
 * fixed names, and a ConnectionChoices value carries their contents in both directions between the
 * grid and the configuration. Run() builds the dialog, fills the grid and waits for the answer.
 * Saving goes from the grid to the settings in memory, then to the file, then to the servers;
 * until then the edits live in the grid alone, so cancelling has nothing to undo.
 */
#include "app/SettingsDialogProp.h"

#include <algorithm>

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include "app/core/ConnectionChoices.h"
#include "engine/servers/ServerSettings.h"
#include "settings/AppConfig.h"
#include "ui/ModalPrompt.h"

namespace
{
// Property names: the English labels, whatever language the labels are shown in.
const wxString ServerName = "Server";
const wxString CustomServerName = "Custom Server";
const wxString PortName = "Port";
const wxString SecurePortName = "SSL Port";
const wxString PNServerName = "PN Server";
const wxString DataServerName = "Data Server";
const wxString DataPathName = "Data Path";
const wxString StreamServerName = "Stream Server";
const wxString CustomStreamServerName = "Custom Stream Server";
const wxString StreamChannelName = "Stream Channel";

// A choice property whose labels have the values 1, 2, 3, ...
wxPGProperty* ChoiceProperty(const wxString& label, const wxString& name,
                             std::initializer_list<wxString> labels, int value)
{
    // The values come from the order of the labels: in the server list "Main" is 1 and "Custom" is
    // 8. Inserting a label in the middle would renumber those after it and change what an already
    // chosen number means.
    wxPGChoices choices;
    int next = 1;
    for (const wxString& choice : labels)
        choices.Add(choice, next++);
    return new wxEnumProperty(label, name, choices, value);
}
} // namespace

SettingsDialogProp::SettingsDialogProp(AppConfig& config, Servers* servers, wxWindow* parent,
                                       wxWindowID /*id*/, const wxString& title, const wxPoint& pos,
                                       const wxSize& size, long /*style*/)
    : SettingsDialogPropUI(parent, title, pos, size), m_Config(config), m_Servers(servers)
{
    // Default choices give the three lists a valid selection until TransferDataToWindow() puts the
    // configured one in.
    const ConnectionChoices initial;
    m_Grid->Append(ChoiceProperty(_("Server"), ServerName,
                                  {_("Main"), _("Backup"), _("Backup 2"), _("Backup 3"), _("Backup 4"),
                                   _("Backup 5"), _("Backup 6"), _("Custom")},
                                  initial.m_Server));
    m_Grid->Append(new wxStringProperty(_("Custom Server"), CustomServerName));
    m_Grid->Append(new wxStringProperty(_("Port"), PortName));
    m_Grid->Append(new wxStringProperty(_("SSL Port"), SecurePortName));
    m_Grid->Append(new wxStringProperty(_("PN Server"), PNServerName));
    m_Grid->Append(new wxStringProperty(_("Data Server"), DataServerName));
    m_Grid->Append(new wxStringProperty(_("Data Path"), DataPathName));
    m_Grid->Append(ChoiceProperty(_("Stream Server"), StreamServerName,
                                  {_("Auto"), _("Main Data Stream"), _("Backup Data Stream"),
                                   _("Backup Data Stream 2"), _("Backup Data Stream 3"), _("IP Address")},
                                  initial.m_StreamServer));
    m_Grid->Append(new wxStringProperty(_("Custom Stream Server"), CustomStreamServerName));
    m_Grid->Append(ChoiceProperty(_("Stream Channel"), StreamChannelName, {_("Live Datafeed"), _("Mock")},
                                  initial.m_StreamChannel));

    // The layout's 200 pixels hold ten rows only where rows are small; GTK's
    // are taller, and a hidden "Stream Channel" row is easily missed.
    const int rows = static_cast<int>(m_Grid->GetRoot()->GetChildCount());
    const wxSize gridSize = m_Grid->GetMinSize();
    // Example: ten rows of 26 pixels need 262, which replaces a minimum of 200; at 18 pixels they
    // need 182 and the 200 stays.
    m_Grid->SetMinSize(wxSize(gridSize.x, std::max(gridSize.y, rows * m_Grid->GetRowHeight() + 2)));
    // The layout was sized with the old minimum, so the dialog must be fitted again for the taller
    // grid to show.
    GetSizer()->Fit(this);
}

bool SettingsDialogProp::Run(AppConfig& config, Servers* servers, wxWindow* parent)
{
    // The dialog lives on the stack and is gone when Run() returns, so the configuration and
    // servers it refers to need to last only for this call.
    SettingsDialogProp settings(config, servers, parent, wxID_ANY, _("Settings"));
    settings.Centre();
    settings.LoadSettings();
    return settings.ShowPrompt() == wxID_OK;
}

void SettingsDialogProp::LoadSettings()
{
    TransferDataToWindow();
}

bool SettingsDialogProp::TransferDataToWindow()
{
    const ConnectionChoices c = ConnectionChoices::FromSettings(m_Config.Get());
    m_Grid->SetPropertyValue(ServerName, c.m_Server);
    m_Grid->SetPropertyValue(CustomServerName, c.m_CustomServer);
    m_Grid->SetPropertyValue(PortName, c.m_Port);
    m_Grid->SetPropertyValue(SecurePortName, c.m_SecurePort);
    m_Grid->SetPropertyValue(PNServerName, c.m_PNServer);
    m_Grid->SetPropertyValue(DataServerName, c.m_DataServer);
    m_Grid->SetPropertyValue(DataPathName, c.m_DataPath);
    m_Grid->SetPropertyValue(StreamServerName, c.m_StreamServer);
    m_Grid->SetPropertyValue(CustomStreamServerName, c.m_CustomStreamServer);
    m_Grid->SetPropertyValue(StreamChannelName, c.m_StreamChannel);
    // Setting values from code sends no change event, so the custom rows have to be enabled or
    // disabled explicitly here.
    EnableCustomFields();
    return true;
}

ConnectionChoices SettingsDialogProp::ChoicesOnGrid() const
{
    // The counterpart of TransferDataToWindow(): a new row needs a line in both, or its value is
    // not shown or is lost on saving. Disabled rows are read as well, so a custom address survives
    // while another server is chosen.
    ConnectionChoices c;
    c.m_Server = m_Grid->GetPropertyValueAsInt(ServerName);
    c.m_CustomServer = m_Grid->GetPropertyValueAsString(CustomServerName);
    c.m_Port = m_Grid->GetPropertyValueAsString(PortName);
    c.m_SecurePort = m_Grid->GetPropertyValueAsString(SecurePortName);
    c.m_PNServer = m_Grid->GetPropertyValueAsString(PNServerName);
    c.m_DataServer = m_Grid->GetPropertyValueAsString(DataServerName);
    c.m_DataPath = m_Grid->GetPropertyValueAsString(DataPathName);
    c.m_StreamServer = m_Grid->GetPropertyValueAsInt(StreamServerName);
    c.m_CustomStreamServer = m_Grid->GetPropertyValueAsString(CustomStreamServerName);
    c.m_StreamChannel = m_Grid->GetPropertyValueAsInt(StreamChannelName);
    return c;
}

bool SettingsDialogProp::TransferDataFromWindow()
{
    const ConnectionChoices c = ChoicesOnGrid();
    // Changes the settings in memory only; OnSave() writes the file. Nothing is checked, so the
    // result is true for any input.
    m_Config.Update([&c](AppConfig::Values& values) { c.ApplyTo(values); });
    return true;
}

void SettingsDialogProp::EnableCustomFields()
{
    // Both rows are worked out afresh from the whole grid, so it does not matter which row changed
    // or whether the grid was just filled.
    const ConnectionChoices c = ChoicesOnGrid();
    m_Grid->EnableProperty(CustomServerName, c.IsCustomServer());
    m_Grid->EnableProperty(CustomStreamServerName, c.IsCustomStreamServer());
}

void SettingsDialogProp::OnPropertyGridChanged(wxPropertyGridEvent& /*event*/)
{
    EnableCustomFields();
}

void SettingsDialogProp::OnPropertyGridChanging(wxPropertyGridEvent& /*event*/)
{
    // Every entry is accepted as typed; a wrong host or port shows at the next login.
}

void SettingsDialogProp::OnSave(wxCommandEvent& /*event*/)
{
    // Must come first: the file and the servers are both served from the settings this call
    // updates.
    TransferDataFromWindow();
    // A copy taken before the file is written, so the servers get these choices whether or not the
    // write succeeds.
    const AppConfig::Values values = m_Config.Get();
    if (!m_Config.Write())
    {
        // The choices still apply for this run; the user must know they will
        // be gone at the next start.
        ModalPrompt::ShowMessage(wxString::Format(_("The settings could not be saved to %s. They apply until "
                                                    "the program ends."),
                                                  m_Config.GetFileName()),
                                 _("Settings"), wxOK | wxICON_WARNING | wxCENTRE, this);
    }
    // Without servers the choices are still stored and written; only the step that applies them to
    // a live object is skipped.
    if (m_Servers)
        ApplyServerSettings(values, *m_Servers);
    EndWith(wxID_OK);
}

void SettingsDialogProp::OnCancel(wxCommandEvent& /*event*/)
{
    // The grid's edits were never copied to the settings, so closing is enough to discard them.
    Dismiss();
}
