// The main window's workspace pages: new, opened from a layout file, saved,
// the default list of the login, and the commands that follow them.
#include <filesystem>
#include <fstream>
#include <system_error>

#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/core/DefaultWorkspaceList.h"
#include "app/core/SaveFailedText.h"
#include "platform/gtk/KeyboardFocus.h"
#include "settings/AppConfig.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/ModalPrompt.h"
#include "workspace/IFMWorkspacePanel.h"

namespace
{
const wxString WorkspaceFileWildcard = "Workspace files (*.kxw)|*.kxw";
const wxString WorkspaceFileExtension = "kxw";

/// True when `path` names a file that can be opened for reading.
bool CanReadWorkspaceFile(const wxString& path)
{
    const std::ifstream file(std::filesystem::path(path.utf8_string()), std::ios::binary);
    return file.is_open();
}
} // namespace

bool MainForm::AskWorkspaceFile(const wxString& title, bool save, wxString& path)
{
    if (m_WorkspaceFilePrompt)
        return m_WorkspaceFilePrompt(title, save, path);
    wxFileDialog dialog(this, title, wxEmptyString, wxEmptyString, WorkspaceFileWildcard,
                        save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN);
    if (ModalPrompt::ShowModal(dialog) != wxID_OK)
        return false;
    path = dialog.GetPath();
    return true;
}

IFMWorkspacePanel* MainForm::OpenWorkspacePage(const wxString& title, const wxString& path)
{
    IFMWorkspacePanel* page = m_Workspaces.NewPage(*m_Notebook, title);
    ++m_PageCounter;
    // A file that did not load and gave no window is no page: an empty
    // tab under its name would read as a layout without windows.
    if (!page->LoadWorkspace(path) && !page->HasWindows())
    {
        m_Notebook->DeletePage(static_cast<size_t>(m_Notebook->GetPageIndex(page)));
        return nullptr;
    }
    // The loaded panels take the skin too.
    page->ApplyTheme(m_AppliedSkin);
    return page;
}

int MainForm::NewWorkspace()
{
    EnableWorkspaceCommands();
    IFMWorkspacePanel* page = NewWorkspacePage();
    m_Notebook->Update();
    page->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    page->Refresh();
    return m_Notebook->GetSelection();
}

int MainForm::OpenWorkspace()
{
    wxString path;
    if (!AskWorkspaceFile(_("Load Workspace"), false, path))
        return m_Notebook->GetSelection();
    // A file that cannot be read is no page; the user sees the file list again next time.
    if (!CanReadWorkspaceFile(path))
        return m_Notebook->GetSelection();
    OpenWorkspacePage(wxFileName(path).GetFullName(), path);
    return m_Notebook->GetSelection();
}

int MainForm::SaveWorkspaceAs()
{
    const int selection = m_Notebook->GetSelection();
    IFMWorkspacePanel* page = GetCurrentWorkspacePage();
    if (page == nullptr)
        return selection;
    wxString chosen;
    if (!AskWorkspaceFile(_("Save Workspace"), true, chosen))
        return selection;
    wxFileName file(chosen);
    // The file dialog keeps a typed name as it is, and a file without the
    // extension is in neither Open's list nor the default workspaces'.
    if (file.GetExt().empty())
    {
        file.SetExt(WorkspaceFileExtension);
        // The dialog asked about the name as typed, not about this one.
        if (file.FileExists() &&
            ModalPrompt::ShowMessage(
                wxString::Format(_("%s already exists.\nDo you want to replace it?"), file.GetFullName()),
                _("Save Workspace"), wxYES_NO | wxICON_QUESTION | wxCENTRE, this) != wxYES)
            return selection;
    }
    wxFileName relative(file);
    relative.MakeRelativeTo(wxGetCwd());
    const wxString path = relative.GetFullPath();
    if (path.empty())
        return selection;
    // A page that could not be saved keeps its file and its name.
    const wxString previous = page->GetLayoutPath();
    page->SetLayoutPath(path);
    std::error_code error;
    if (page->SaveWorkspace(error))
    {
        m_Notebook->SetPageText(static_cast<size_t>(selection), file.GetFullName());
        return selection;
    }
    page->SetLayoutPath(previous);
    TellSaveFailed(file.GetFullPath(), error);
    return selection;
}

void MainForm::TellSaveFailed(const wxString& file, const std::error_code& error)
{
    ModalPrompt::ShowMessage(SaveFailedText(file, error), _("Save Workspace"), wxOK | wxICON_ERROR | wxCENTRE,
                             this);
}

void MainForm::OpenDefaultWorkspaces()
{
    const wxString list = m_Host.GetConfig().Get().m_DefaultWorkspace;
    if (list.empty())
    {
        DisableWorkspaceCommands();
        return;
    }
    int opened = 0;
    for (const wxString& listed : SplitWorkspaceList(list))
    {
        if (listed.empty() || !wxFileExists(listed))
            continue;
        wxFileName name(listed);
        if (name.IsAbsolute())
            name.MakeRelativeTo(wxGetCwd());
        if (OpenWorkspacePage(name.GetFullName(), name.GetFullPath()) != nullptr)
            ++opened;
    }
    if (opened > 0)
        EnableWorkspaceCommands();
}

void MainForm::OnNewWorkspace(wxCommandEvent& /*event*/)
{
    NewWorkspace();
}

void MainForm::OnOpenWorkspace(wxCommandEvent& /*event*/)
{
    OpenWorkspace();
    EnableWorkspaceCommands();
}

void MainForm::OnSaveWorkspace(wxCommandEvent& /*event*/)
{
    IFMWorkspacePanel* page = GetCurrentWorkspacePage();
    if (page == nullptr)
        return;
    std::error_code error;
    if (page->SaveWorkspace(error))
        return;
    // A page with a file that could not be written says why before it asks for another.
    if (!page->GetLayoutPath().empty())
        TellSaveFailed(wxFileName(page->GetLayoutPath()).GetAbsolutePath(), error);
    SaveWorkspaceAs();
}

void MainForm::OnSaveWorkspaceAs(wxCommandEvent& /*event*/)
{
    SaveWorkspaceAs();
}

void MainForm::OnPageClosed(wxAuiNotebookEvent& event)
{
    if (m_Notebook->GetPageCount() == 0)
        DisableWorkspaceCommands();
    if (event.GetEventObject() == m_Notebook)
        CallAfter([this] { FocusShownPage(); });
    event.Skip();
}

void MainForm::OnPageChanged(wxAuiNotebookEvent& event)
{
    // A page's own notebooks send their changes up through it.
    if (event.GetEventObject() == m_Notebook)
        CallAfter([this] { FocusShownPage(); });
    event.Skip();
}

void MainForm::FocusShownPage()
{
    // The page hidden by the change may have held the keyboard: GTK then
    // gives it to no widget at all, the frame gets no key, and no shortcut
    // works until the customer clicks into the shown page.
    if (HasKeyboardFocusWithin(*this))
        return;
    IFMWorkspacePanel* page = GetCurrentWorkspacePage();
    if (page != nullptr)
    {
        page->SetFocus();
        if (HasKeyboardFocusWithin(*page))
            return;
    }
    // A page without a window that takes the keyboard: its tab takes it, as
    // a click on the tab gives it.
    for (wxAuiTabCtrl* tabs : m_Notebook->GetTabControls())
    {
        if (page == nullptr || tabs->GetIdxFromWindow(page) != wxNOT_FOUND)
        {
            tabs->SetFocus();
            return;
        }
    }
    // No page: the empty tab strip the next page goes to holds the keyboard,
    // as it does when the last page held no window that takes it; else the
    // keys that need no page (a new one, Open) reach no handler at all.
    if (wxAuiTabCtrl* tabs = m_Notebook->GetCurrentTabControl())
        TakeKeyboardIfNowhere(*tabs);
}
