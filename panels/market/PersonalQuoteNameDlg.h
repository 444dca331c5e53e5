#pragma once

#include <string>

#include "ui/DialogBase.h"

class wxCheckBox;
class wxTextCtrl;

/// "List Name": the name a watch list is saved under (field 11) and "Save
/// to Server", with "Ok" (5100) and "Cancel" (5101); the caller judges the
/// name. GUI thread only.
class PersonalQuoteNameDlg : public DialogBase
{
public:
    static constexpr int NameId = 11;
    static constexpr int OkId = 5100;
    static constexpr int CancelId = 5101;

    explicit PersonalQuoteNameDlg(wxWindow* parent);

    /// After "Ok": the name and whether the server gets a copy.
    const std::string& GetListName() const { return m_Name; }
    bool GetSaveToServer() const { return m_SaveToServer; }

    wxTextCtrl* m_NameField = nullptr;
    wxCheckBox* m_SaveToServerBox = nullptr;

    bool TransferDataFromWindow() override;

private:
    std::string m_Name;
    bool m_SaveToServer = false;
};
