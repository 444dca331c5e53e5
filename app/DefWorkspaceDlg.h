#pragma once

#include <functional>

#include "ui/DialogBase.h"

class wxButton;
class wxListBox;
class wxStaticText;

/// Edits the list of workspace files the main window opens after login
/// (the DefaultWorkspace setting): one item per file; Add and Edit choose a
/// ".kxw" file, Remove deletes the selected item. OK leaves the list in
/// m_WorkspaceList (every item followed by ";") and ends with wxID_OK;
/// Cancel, Esc and the close box leave it as it was given. GUI thread only.
class DefWorkspaceDlg : public DialogBase
{
public:
    /// Window ids; each control also bears its id's name as its window name.
    enum
    {
        ID_STATICTEXT1 = wxID_HIGHEST + 3200,
        ID_LISTBOX1,
        ID_BTNADD,
        ID_BTNEDIT,
        ID_BTNREMOVE,
        ID_BTNOK,
        ID_BTNCANCEL,
    };

    /// Only `parent` is used: id, title, position, size and style are the
    /// dialog's own.
    explicit DefWorkspaceDlg(wxWindow* parent, wxWindowID id = wxID_ANY,
                             const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    /// Fills the list from `text`, files each followed by ";".
    void SetWorkspaceList(const wxString& text);

    /// Asks for a workspace file under `title`; true with its full path, false
    /// when cancelled. By default a file dialog shown through ModalPrompt.
    using FilePrompt = std::function<bool(const wxString& title, wxString& path)>;
    void SetFilePrompt(FilePrompt prompt) { m_FilePrompt = std::move(prompt); }

    /// The list as one text, read by the opener after OK.
    wxString m_WorkspaceList;

    wxStaticText* StaticText1;
    wxListBox* ListBox1;
    wxButton* BtnAdd;
    wxButton* BtnEdit;
    wxButton* BtnRemove;
    wxButton* BtnOK;
    wxButton* BtnCancel;

protected:
    void OnBtnOKClick(wxCommandEvent& event);
    void OnBtnAddClick(wxCommandEvent& event);
    void OnBtnEditClick(wxCommandEvent& event);
    void OnBtnRemoveClick(wxCommandEvent& event);

private:
    bool AskForFile(const wxString& title, wxString& path);

    FilePrompt m_FilePrompt;
};
