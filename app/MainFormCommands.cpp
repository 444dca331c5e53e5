// The main window's commands that open its own small dialogs: the about box
// and the default-workspace list.
#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

#include "app/DefWorkspaceDlg.h"
#include "app/KXAboutDialog.h"
#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/core/AboutText.h"
#include "app/core/AppConfig.h"

namespace
{
/// The program icon at the logo's size; none when the picture is missing.
wxBitmap LoadAboutLogo()
{
    const wxLogNull quiet;
    wxImage image;
    if (!wxFileExists("64-x-64-px.ico") || !image.LoadFile("64-x-64-px.ico", wxBITMAP_TYPE_ANY))
        return wxNullBitmap;
    return wxBitmap(image.Scale(251, 251, wxIMAGE_QUALITY_NORMAL));
}
} // namespace

void MainForm::ShowAbout()
{
    const wxString text = MakeAboutText(m_Host.GetConfig().Get());
    KXAboutDialog dialog(this, wxID_ANY, _("About TIKO Pro"));
    dialog.SetAboutText(text);
    const wxBitmap logo = LoadAboutLogo();
    if (logo.IsOk())
        dialog.SetLogo(logo);
    dialog.ShowPrompt();
}

void MainForm::OnAboutTool(wxCommandEvent& /*event*/)
{
    ShowAbout();
}

void MainForm::OnAbout(wxCommandEvent& /*event*/)
{
    ShowAbout();
}

void MainForm::OnDefaultWorkspaceSettings(wxCommandEvent& /*event*/)
{
    DefWorkspaceDlg dialog(this);
    dialog.Centre();
    dialog.SetWorkspaceList(m_Host.GetConfig().Get().m_DefaultWorkspace);
    if (dialog.ShowPrompt() == wxID_OK)
        m_Host.GetConfig().Update([&dialog](AppConfig::Values& values)
                                  { values.m_DefaultWorkspace = dialog.m_WorkspaceList; });
}
