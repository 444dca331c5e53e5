/*
 * Edits a text list by way of a list box: SetWorkspaceList splits the text into items, the Add,
 * Edit and Remove buttons change the list box alone, and OK joins the items back into
 * m_WorkspaceList before it ends the dialog. Cancel needs no undo, because the text is not touched
 * until OK. Add and Edit share AskForFile to get a path.
 */
#include "app/DefWorkspaceDlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/core/DefaultWorkspaceList.h"
#include "ui/ModalPrompt.h"

namespace
{
const wxString WorkspaceWildcard = "Workspace files (*.kxw)|*.kxw";
}

DefWorkspaceDlg::DefWorkspaceDlg(wxWindow* parent, wxWindowID /*id*/, const wxString& /*title*/,
                                 const wxPoint& /*pos*/, const wxSize& /*size*/, long /*style*/)
    : DialogBase(parent, wxID_ANY, _("Default Workspace"), wxDefaultPosition, wxDefaultSize,
                 wxDEFAULT_DIALOG_STYLE)
{
    SetName("id");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int flags = wxALL | wxEXPAND;

    auto* labelRow = new wxBoxSizer(wxHORIZONTAL);
    StaticText1 = new wxStaticText(this, ID_STATICTEXT1, _("Workspace List"), wxDefaultPosition,
                                   wxDefaultSize, 0, "ID_STATICTEXT1");
    labelRow->Add(StaticText1, 1, flags, 5);
    sizer->Add(labelRow, 0, flags, 5);

    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    ListBox1 = new wxListBox(this, ID_LISTBOX1, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                             wxDefaultValidator, "ID_LISTBOX1");
    ListBox1->SetMinSize(wxSize(200, 200));
    listRow->Add(ListBox1, 1, flags, 5);
    // Proportion 1 gives spare height to the list; the other rows, at 0, keep their own.
    sizer->Add(listRow, 1, flags, 5);

    auto* editRow = new wxBoxSizer(wxHORIZONTAL);
    BtnAdd = new wxButton(this, ID_BTNADD, _("Add"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                          "ID_BTNADD");
    BtnEdit = new wxButton(this, ID_BTNEDIT, _("Edit"), wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "ID_BTNEDIT");
    BtnRemove = new wxButton(this, ID_BTNREMOVE, _("Remove"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "ID_BTNREMOVE");
    for (wxButton* button : {BtnAdd, BtnEdit, BtnRemove})
        editRow->Add(button, 1, flags, 5);
    sizer->Add(editRow, 0, flags, 2);

    auto* endRow = new wxBoxSizer(wxHORIZONTAL);
    BtnOK = new wxButton(this, ID_BTNOK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                         "ID_BTNOK");
    BtnCancel = new wxButton(this, ID_BTNCANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "ID_BTNCANCEL");
    endRow->Add(BtnOK, 1, flags, 5);
    endRow->Add(BtnCancel, 1, flags, 5);
    sizer->Add(endRow, 0, flags, 2);

    SetSizer(sizer);
    sizer->Fit(this);
    sizer->SetSizeHints(this);
    // Enter outside the list confirms, as the OK button does.
    SetAffirmativeId(ID_BTNOK);

    // Button clicks are command events and climb from the button to the dialog, so all five are
    // bound here and told apart by id.
    Bind(wxEVT_BUTTON, &DefWorkspaceDlg::OnBtnOKClick, this, ID_BTNOK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Dismiss(); }, ID_BTNCANCEL);
    Bind(wxEVT_BUTTON, &DefWorkspaceDlg::OnBtnAddClick, this, ID_BTNADD);
    Bind(wxEVT_BUTTON, &DefWorkspaceDlg::OnBtnRemoveClick, this, ID_BTNREMOVE);
    Bind(wxEVT_BUTTON, &DefWorkspaceDlg::OnBtnEditClick, this, ID_BTNEDIT);
}

void DefWorkspaceDlg::SetWorkspaceList(const wxString& text)
{
    m_WorkspaceList = text;
    // Emptying the list box first lets a second call replace the earlier list instead of adding to
    // it.
    ListBox1->Clear();
    for (const wxString& item : SplitWorkspaceList(text))
        ListBox1->Append(item);
}

void DefWorkspaceDlg::OnBtnOKClick(wxCommandEvent& /*event*/)
{
    // Items are taken in the order shown, and a file listed twice is written twice. Items "a.kxw"
    // and "b.kxw" give "a.kxw;b.kxw;".
    std::vector<wxString> items;
    for (unsigned i = 0; i < ListBox1->GetCount(); ++i)
        items.push_back(ListBox1->GetString(i));
    m_WorkspaceList = JoinWorkspaceList(items);
    EndWith(wxID_OK);
}

void DefWorkspaceDlg::OnBtnAddClick(wxCommandEvent& /*event*/)
{
    wxString path;
    if (AskForFile(_("Add Default Workspace"), path))
        ListBox1->Append(path);
}

void DefWorkspaceDlg::OnBtnEditClick(wxCommandEvent& /*event*/)
{
    const int selection = ListBox1->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // The path starts empty, so the prompt is not told the current file. A chosen file takes the
    // same position in the list; a cancelled prompt leaves the item as it was.
    wxString path;
    if (AskForFile(_("Edit Default Workspace"), path))
        ListBox1->SetString(static_cast<unsigned>(selection), path);
}

void DefWorkspaceDlg::OnBtnRemoveClick(wxCommandEvent& /*event*/)
{
    const int selection = ListBox1->GetSelection();
    if (selection != wxNOT_FOUND)
        ListBox1->Delete(static_cast<unsigned>(selection));
}

bool DefWorkspaceDlg::AskForFile(const wxString& title, wxString& path)
{
    // A prompt set through SetFilePrompt replaces the file dialog completely. It must fill the
    // path whenever it returns true, because the callers put the path into the list unchecked.
    if (m_FilePrompt)
        return m_FilePrompt(title, path);
    wxFileDialog dialog(this, title, wxEmptyString, wxEmptyString, WorkspaceWildcard, wxFD_OPEN);
    if (ModalPrompt::ShowModal(dialog) != wxID_OK)
        return false;
    path = dialog.GetPath();
    return true;
}
