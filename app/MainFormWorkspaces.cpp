// The main window's workspace pages: new, opened from a layout file, saved,
// the default list of the login, and the commands that follow them.
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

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

IFMWorkspacePanel* MainForm::OpenWorkspacePage(const wxString& title, const wxString& path,
                                               std::function<void(bool kept)> onLoaded)
{
    IFMWorkspacePanel* page = m_Workspaces.NewPage(*m_Notebook, title);
    ++m_PageCounter;
    page->LoadWorkspace(path,
                        [this, page, onLoaded = std::move(onLoaded)](bool whole)
                        {
                            // A file that did not load and gave no window is
                            // no page: an empty tab under its name would read
                            // as a layout without windows. It goes from the
                            // loop, its own load being on the stack now.
                            const bool kept = whole || page->HasWindows();
                            if (kept)
                                // The loaded panels take the skin too.
                                page->ApplyTheme(m_AppliedSkin);
                            else
                                m_PagesToDrop.push_back(page);
                            CallAfter(
                                [this, page, kept, onLoaded]
                                {
                                    if (!kept)
                                    {
                                        std::erase(m_PagesToDrop, page);
                                        const int index = m_Notebook->GetPageIndex(page);
                                        if (index != wxNOT_FOUND)
                                            m_Notebook->DeletePage(static_cast<size_t>(index));
                                    }
                                    if (onLoaded)
                                        onLoaded(kept);
                                });
                        });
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

void MainForm::OpenDefaultWorkspaces(std::function<void()> onOpened)
{
    const wxString list = m_Host.GetConfig().Get().m_DefaultWorkspace;
    m_OnStartPagesOpened = std::move(onOpened);
    m_StartPageOpened = false;
    m_OpeningStartPages = true;
    if (list.empty())
        DisableWorkspaceCommands();
    else
    {
        for (const wxString& listed : SplitWorkspaceList(list))
        {
            if (listed.empty() || !wxFileExists(listed))
                continue;
            wxFileName name(listed);
            if (name.IsAbsolute())
                name.MakeRelativeTo(wxGetCwd());
            m_StartPagesLeft.push_back(name.GetFullPath());
        }
    }
    OpenNextStartPage();
}

void MainForm::OpenNextStartPage()
{
    if (!m_OpeningStartPages)
        return;
    if (m_Ending)
    {
        m_OpeningStartPages = false;
        m_StartPagesLeft.clear();
        m_OnStartPagesOpened = nullptr;
        return;
    }
    // One page at a time, as the customer answers its PIN prompt: the next
    // page's windows would ask theirs inside it. A page closed while it
    // loads lets the next one come.
    if (m_StartPageLoading != nullptr && m_Notebook->GetPageIndex(m_StartPageLoading) != wxNOT_FOUND &&
        m_StartPageLoading->IsLoading())
        return;
    m_StartPageLoading = nullptr;
    if (m_StartPagesLeft.empty())
    {
        m_OpeningStartPages = false;
        if (std::exchange(m_StartPageOpened, false))
            EnableWorkspaceCommands();
        if (std::function<void()> opened = std::exchange(m_OnStartPagesOpened, nullptr))
            opened();
        return;
    }
    const wxString path = m_StartPagesLeft.front();
    m_StartPagesLeft.pop_front();
    m_StartPageLoading = OpenWorkspacePage(wxFileName(path).GetFullName(), path,
                                           [this](bool kept)
                                           {
                                               m_StartPageOpened = m_StartPageOpened || kept;
                                               OpenNextStartPage();
                                           });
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

bool MainForm::SaveOnceWhole(void (MainForm::*save)(wxCommandEvent&))
{
    IFMWorkspacePanel* page = GetCurrentWorkspacePage();
    if (page == nullptr || !page->IsLoading())
        return false;
    // Saved now, the file would lose the windows still to come: the page is
    // saved once whole, shown again if the customer went to another.
    page->AfterLoad(
        [this, page, save]
        {
            CallAfter(
                [this, page, save]
                {
                    const int index = m_Notebook->GetPageIndex(page);
                    if (index == wxNOT_FOUND || m_Ending)
                        return;
                    m_Notebook->SetSelection(static_cast<size_t>(index));
                    wxCommandEvent event;
                    (this->*save)(event);
                });
        });
    return true;
}

void MainForm::OnSaveWorkspace(wxCommandEvent& /*event*/)
{
    IFMWorkspacePanel* page = GetCurrentWorkspacePage();
    if (page == nullptr || SaveOnceWhole(&MainForm::OnSaveWorkspace))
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
    if (!SaveOnceWhole(&MainForm::OnSaveWorkspaceAs))
        SaveWorkspaceAs();
}

void MainForm::OnPageClosed(wxAuiNotebookEvent& event)
{
    if (m_Notebook->GetPageCount() == 0)
        DisableWorkspaceCommands();
    if (m_OpeningStartPages)
        CallAfter(&MainForm::OpenNextStartPage);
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
