/*
 * Edits key bindings on a working profile: the panel lists the main form's categories, commands
 * and shortcuts, Add/Replace writes into m_WorkingProfile, and Apply makes that profile the active
 * one and saves the shortcut file. The choices form a chain from profile to category to command to
 * shortcut, and each handler calls the next itself, because selecting an entry in code sends no
 * selection event. The dialog around the panel sets the size and ends when a click on Apply or
 * Cancel reaches it.
 */
#include "app/KeyConfigDialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/KeyMonitorTextCtrl.h"
#include "app/MainForm.h"
#include "ui/ModalPrompt.h"

// Only keeps the reference, so the main form must outlive the panel. The window and its controls
// come into being in Create, which has to succeed before anything else is called.
HotKeyPanel::HotKeyPanel(MainForm& mainForm) : m_MainForm(mainForm) {}

bool HotKeyPanel::Create(wxWindow* parent, const wxPoint& pos, const wxSize& size, const wxString& name)
{
    if (!wxPanel::Create(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name))
        return false;
    BuildLayout();
    m_CommandList->SetFocus();
    // No list entry has index -1, so the SetSelProfile(0) made by FillLists counts as a change and
    // loads the working profile. This must therefore stand before FillLists.
    m_nCurrentProf = -1;
    FillLists();
    return true;
}

void HotKeyPanel::BuildLayout()
{
    m_CommandList =
        new wxListBox(this, CommandListId, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    m_CategoryChoice = new wxComboBox(this, CategoryChoiceId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      0, nullptr, wxCB_READONLY);
    m_KeyField = new KeyMonitorTextCtrl(this, KeyFieldId);
    m_ShortcutList = new wxListBox(this, ShortcutListId);
    m_AddReplaceButton = new wxButton(this, AddReplaceId, _("&Add/Replace"));
    m_RemoveButton = new wxButton(this, RemoveId, _("&Remove"));
    // wxST_NO_AUTORESIZE keeps the box at its laid-out size whatever label it is given.
    m_AssignedToText = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 20),
                                        wxALIGN_RIGHT | wxSIMPLE_BORDER | wxST_NO_AUTORESIZE);
    m_AssignedToText->SetBackgroundColour(wxColour(200, 200, 200));
    m_pKeyProfiles = new wxComboBox(this, ProfileListId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                    nullptr, wxCB_READONLY);

    auto* profileBlock = new wxBoxSizer(wxVERTICAL);
    profileBlock->Add(new wxStaticText(this, wxID_ANY, _("Key profile:")), 0, wxALL, 5);
    auto* profileRow = new wxBoxSizer(wxHORIZONTAL);
    profileRow->Add(m_pKeyProfiles, 6, wxALL | wxEXPAND, 5);
    profileBlock->Add(profileRow, 0, wxALL | wxEXPAND, 5);
    profileBlock->Add(new wxStaticLine(this, wxID_ANY), 0, wxALL | wxEXPAND, 5);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, _("Categories:")), 0, wxALL, 5);
    left->Add(m_CategoryChoice, 1, wxALL | wxEXPAND, 5);
    left->Add(new wxStaticText(this, wxID_ANY, _("Commands:")), 0, wxALL, 5);
    left->Add(m_CommandList, 5, wxALL | wxEXPAND, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, _("Current shortcuts:")), 0, wxALL, 5);
    right->Add(m_ShortcutList, 2, wxALL | wxEXPAND, 5);
    auto* editRow = new wxBoxSizer(wxVERTICAL);
    editRow->Add(m_RemoveButton, 0, wxALL | wxEXPAND, 5);
    editRow->Add(new wxStaticText(this, wxID_ANY, _("New shortcut:")), 0, wxALL, 5);
    editRow->Add(m_KeyField, 0, wxALL | wxEXPAND, 5);
    editRow->Add(new wxStaticText(this, wxID_ANY, _("Currently assigned to:")), 0, wxALL, 5);
    editRow->Add(m_AssignedToText, 0, wxALL | wxEXPAND, 5);
    editRow->Add(m_AddReplaceButton, 0, wxALL | wxEXPAND, 5);
    right->Add(editRow, 0, wxALL | wxEXPAND, 5);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 4, wxALL | wxEXPAND, 5);
    // An empty cell of weight 1 between two columns of weight 4: about one ninth of the width
    // separates them.
    columns->Add(1, 1, 1, wxALL | wxEXPAND, 5);
    columns->Add(right, 4, wxALL | wxEXPAND, 5);

    m_ApplyButton = new wxButton(this, wxID_APPLY, _("A&pply"));
    m_CancelButton = new wxButton(this, wxID_CANCEL, _("C&ancel"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(1, 1, 1, wxALL | wxEXPAND, 5);
    buttons->Add(m_ApplyButton, 4, wxALL | wxEXPAND, 5);
    buttons->Add(1, 1, 1, wxALL | wxEXPAND, 5);
    buttons->Add(m_CancelButton, 4, wxALL | wxEXPAND, 5);
    buttons->Add(1, 1, 1, wxALL | wxEXPAND, 5);

    auto* panel = new wxBoxSizer(wxVERTICAL);
    panel->Add(profileBlock, 0, wxALL | wxEXPAND, 5);
    panel->Add(columns, 5, wxALL | wxEXPAND, 5);
    panel->Add(new wxStaticLine(this, wxID_ANY), 0, wxALL | wxEXPAND, 5);
    panel->Add(buttons, 1, wxALL | wxEXPAND, 5);
    SetSizerAndFit(panel);

    // The handlers use several controls at once, so they are bound only when all of these exist,
    // and before FillLists puts in the first entries.
    m_pKeyProfiles->Bind(wxEVT_COMBOBOX, &HotKeyPanel::OnProfileChoice, this);
    m_pKeyProfiles->Bind(wxEVT_TEXT, &HotKeyPanel::OnProfileEditing, this);
    m_CategoryChoice->Bind(wxEVT_COMBOBOX, &HotKeyPanel::OnCategoryChoice, this);
    m_CommandList->Bind(wxEVT_LISTBOX, &HotKeyPanel::OnCommandChoice, this);
    m_AddReplaceButton->Bind(wxEVT_BUTTON, &HotKeyPanel::OnAddReplace, this);
    m_RemoveButton->Bind(wxEVT_BUTTON, &HotKeyPanel::OnRemoveShortcut, this);
    m_ApplyButton->Bind(wxEVT_BUTTON, &HotKeyPanel::OnApply, this);
}

void HotKeyPanel::FillLists()
{
    m_pKeyProfiles->Append(_("Default Profile"));
    for (const std::string& category : m_MainForm.GetShortcuts().GetCategoryNames())
        m_CategoryChoice->Append(wxString::FromUTF8(category));
    // Holds on the first fill, when the entry appended above is the only one. The handler ignores
    // its event, so an empty one is enough to start the chain that fills the other lists.
    if (m_pKeyProfiles->GetCount() == 1)
    {
        SetSelProfile(0);
        wxCommandEvent chosen;
        OnProfileChoice(chosen);
    }
}

void HotKeyPanel::SetSelProfile(int n)
{
    m_pKeyProfiles->SetSelection(n);
    // Choosing the current profile again keeps the edits made so far; another index discards them
    // and starts from the active profile.
    if (n != m_nCurrentProf)
    {
        m_ProfileModified = false;
        m_WorkingProfile = m_MainForm.GetActiveShortcutProfile();
        m_nCurrentProf = n;
    }
}

void HotKeyPanel::ApplyToMainWindow()
{
    // SaveShortcutFile is given no profile, so the working one has to be active before the call.
    m_MainForm.GetShortcuts().SetActiveProfile(m_WorkingProfile);
    m_MainForm.SaveShortcutFile();
}

void HotKeyPanel::OnProfileChoice(wxCommandEvent&)
{
    const int chosen = m_pKeyProfiles->GetSelection();
    if (chosen != wxNOT_FOUND)
    {
        if (m_ProfileModified)
        {
            // m_nCurrentProf still holds the index from before this choice, so the question names
            // the profile being left. It moves on only after the answer.
            const wxString question = wxString::Format(
                _("The previous profile (named \"%s\") has been modified.\nDo you want to save the "
                  "changes to that profile ?"),
                m_pKeyProfiles->GetString(static_cast<unsigned>(m_nCurrentProf)));
            if (ModalPrompt::ShowMessage(question, _("Warning"), wxYES_NO | wxICON_QUESTION, this) == wxYES)
                ApplyToMainWindow();
        }
        m_nCurrentProf = chosen;
    }
    m_CategoryChoice->SetSelection(0);
    wxCommandEvent category;
    OnCategoryChoice(category);
}

void HotKeyPanel::OnProfileEditing(wxCommandEvent&)
{
    const wxString text = m_pKeyProfiles->GetValue();
    // An event that brings the same text again does not count as a change.
    if (text != m_LastProfileText)
    {
        m_ProfileModified = true;
        m_LastProfileText = text;
    }
}

// Finds the map of commands to shortcuts for the selected category, or null when none is selected
// or the name is unknown. The result points into the main form's data, so callers use it at once
// and do not keep it.
const std::map<std::string, std::string>* HotKeyPanel::ChosenCategory() const
{
    const int chosen = m_CategoryChoice->GetSelection();
    if (chosen == wxNOT_FOUND)
        return nullptr;
    const auto& categories = m_MainForm.GetShortcuts().GetCategories();
    const auto found =
        categories.find(m_CategoryChoice->GetString(static_cast<unsigned>(chosen)).utf8_string());
    return found == categories.end() ? nullptr : &found->second;
}

void HotKeyPanel::OnCategoryChoice(wxCommandEvent&)
{
    if (m_CategoryChoice->GetSelection() != wxNOT_FOUND)
    {
        m_CommandList->Clear();
        m_KeyField->Clear();
        // Commands go in by map order, and OnCommandChoice depends on it: a position in the list
        // box is also the position in the map. Sorting the list box would pair commands with the
        // wrong shortcuts.
        if (const auto* commands = ChosenCategory())
            for (const auto& [command, shortcut] : *commands)
                m_CommandList->Append(wxString::FromUTF8(command));
    }
    if (m_CommandList->GetCount() > 0)
        m_CommandList->SetSelection(0);
    // Called even when the category has no commands, so that the previous command's shortcut is
    // cleared away.
    wxCommandEvent command;
    OnCommandChoice(command);
}

void HotKeyPanel::OnCommandChoice(wxCommandEvent&)
{
    if (m_CategoryChoice->GetSelection() == wxNOT_FOUND)
        return;
    m_ShortcutList->Clear();
    m_KeyField->Clear();
    const int chosen = m_CommandList->GetSelection();
    const auto* commands = ChosenCategory();
    if (chosen == wxNOT_FOUND || !commands || static_cast<size_t>(chosen) >= commands->size())
        return;
    // The position is turned into a map entry by stepping from the start: with three commands,
    // position 2 passes the size check and two steps reach the third entry. Position 3 would have
    // returned above.
    m_ShortcutList->Append(wxString::FromUTF8(std::next(commands->begin(), chosen)->second));
}

void HotKeyPanel::OnAddReplace(wxCommandEvent&)
{
    const wxString keys = m_KeyField->GetValue();
    const int chosen = m_CommandList->GetSelection();
    if (keys.empty() || chosen == wxNOT_FOUND)
        return;
    // Changes the working profile alone; the active one stays as it is until ApplyToMainWindow.
    // The list is then rewritten from the typed keys, because OnCommandChoice reads the main
    // form's shortcuts, which do not have the change yet.
    m_WorkingProfile.SetShortcut(m_CommandList->GetString(static_cast<unsigned>(chosen)).utf8_string(),
                                 keys.utf8_string());
    m_ShortcutList->Clear();
    m_ShortcutList->Append(keys);
}

void HotKeyPanel::OnRemoveShortcut(wxCommandEvent&)
{
    // Removing marks the copy modified; the binding itself stays.
    m_ProfileModified = true;
}

void HotKeyPanel::OnApply(wxCommandEvent& event)
{
    ApplyToMainWindow();
    // Lets the click climb on to the dialog, whose own Apply handler closes it. Without this the
    // profile would be saved and the dialog would stay open.
    event.Skip();
}

KeyConfigDialog::KeyConfigDialog(MainForm* parent, const wxString& title)
    : DialogBase(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER)
{
    // The parent is dereferenced here, so it must not be null.
    m_Panel = new HotKeyPanel(*parent);
    m_Panel->Create(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_Panel, 1, wxEXPAND);
    SetSizerAndFit(sizer);
    // SetSizerAndFit has just made the fitted size the minimum, so it must run before this. The
    // dialog opens 30% wider and 10% higher: 400 x 300 becomes 520 x 330.
    const wxSize minimum = GetMinSize();
    SetSize(wxSize(minimum.x * 13 / 10, minimum.y * 11 / 10));
    CentreOnScreen();
    SetAffirmativeId(wxID_APPLY);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndWith(wxID_OK); }, wxID_APPLY);
    // The panel binds nothing to Cancel, so the click arrives here directly and the working
    // profile is never applied.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Dismiss(); }, wxID_CANCEL);
}
