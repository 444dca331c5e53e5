#pragma once

#include <map>
#include <string>

#include <wx/panel.h>

#include "app/core/TIKOPROCharHook.h"
#include "ui/DialogBase.h"

class KeyMonitorTextCtrl;
class MainForm;
class wxButton;
class wxComboBox;
class wxListBox;
class wxStaticText;

/// Edits a copy of the main window's active shortcut profile: commands by
/// category, the chosen command's shortcut as the main window's categories
/// show it, a field that captures a key combination, "&Add/Replace" to bind
/// it in the copy. "A&pply" writes the copy into the main window and saves
/// "Keyconfig.conf"; "C&ancel" drops it. GUI thread only.
class HotKeyPanel : public wxPanel
{
public:
    /// Window ids of its controls.
    static constexpr int CommandListId = 30001;
    static constexpr int ShortcutListId = 30002;
    static constexpr int KeyFieldId = 30003;
    static constexpr int AddReplaceId = 30004;
    static constexpr int RemoveId = 30005;
    static constexpr int ProfileListId = 30007;
    static constexpr int CategoryChoiceId = 30008;

    explicit HotKeyPanel(MainForm& mainForm);
    /// Builds the controls and their layout and fills them.
    bool Create(wxWindow* parent, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                const wxString& name = "HotKeyPanel");

    /// Chooses profile `n`; a different one than before takes a fresh copy
    /// of the main window's active profile, unmodified.
    void SetSelProfile(int n);
    /// The copy becomes the main window's active profile; the file is saved.
    void ApplyToMainWindow();

    const TIKOPROCharHook& GetWorkingProfile() const { return m_WorkingProfile; }
    bool IsProfileModified() const { return m_ProfileModified; }

    wxListBox* m_CommandList = nullptr;
    wxComboBox* m_CategoryChoice = nullptr;
    KeyMonitorTextCtrl* m_KeyField = nullptr;
    wxListBox* m_ShortcutList = nullptr;
    wxButton* m_AddReplaceButton = nullptr;
    wxButton* m_RemoveButton = nullptr;
    wxStaticText* m_AssignedToText = nullptr;
    wxComboBox* m_pKeyProfiles = nullptr;
    wxButton* m_ApplyButton = nullptr;
    wxButton* m_CancelButton = nullptr;

    void OnProfileChoice(wxCommandEvent& event);
    void OnProfileEditing(wxCommandEvent& event);
    void OnCategoryChoice(wxCommandEvent& event);
    void OnCommandChoice(wxCommandEvent& event);
    void OnAddReplace(wxCommandEvent& event);
    void OnRemoveShortcut(wxCommandEvent& event);
    void OnApply(wxCommandEvent& event);

private:
    void BuildLayout();
    void FillLists();
    /// The map of the chosen category in the main window, or nullptr.
    const std::map<std::string, std::string>* ChosenCategory() const;

    MainForm& m_MainForm;
    TIKOPROCharHook m_WorkingProfile;
    int m_nCurrentProf = -1;
    bool m_ProfileModified = false;
    wxString m_LastProfileText;
};

/// "Shortcut Settings": the HotKeyPanel, sized to its minimum size widened
/// by 30 % and heightened by 10 %, centred on the screen. Ends with OK after
/// "A&pply", with cancel after "C&ancel" or its close box.
class KeyConfigDialog : public DialogBase
{
public:
    KeyConfigDialog(MainForm* parent, const wxString& title);

    HotKeyPanel& GetPanel() { return *m_Panel; }

private:
    HotKeyPanel* m_Panel = nullptr;
};
