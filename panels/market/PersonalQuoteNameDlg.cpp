/*
 * Builds the small dialog that asks for a list's name, and copies its fields into plain members
 * when the data is transferred, so the getters do not read the controls.
 */
#include "panels/market/PersonalQuoteNameDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

PersonalQuoteNameDlg::PersonalQuoteNameDlg(wxWindow* parent) : DialogBase(parent, wxID_ANY, "List Name")
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* label =
        new wxStaticText(this, wxID_ANY, "Save List", wxDefaultPosition, wxDefaultSize, 0, "ID_STACCID");
    column->Add(label, 0, wxEXPAND | wxALL, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_NameField = new wxTextCtrl(this, NameId, wxEmptyString);
    row->Add(m_NameField, 1, wxEXPAND | wxALL, 8);
    m_SaveToServerBox = new wxCheckBox(this, wxID_ANY, "Save to Server", wxDefaultPosition, wxDefaultSize, 0,
                                       wxDefaultValidator, "ID_CBVOL");
    row->Add(m_SaveToServerBox, 0, wxALL, 8);
    column->Add(row, 1, wxEXPAND, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, OkId, "Ok");
    auto* cancel = new wxButton(this, CancelId, "Cancel");
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    buttons->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    column->Add(buttons, 0, wxALIGN_RIGHT, 0);
    SetSizer(column);
    SetSize(380, 133);
    Layout();
    Centre(wxBOTH);
    SetAffirmativeId(OkId);
    // Neither handler calls Skip, so the click ends here and wxDialog's own button handling does
    // not run on it a second time.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); });
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Dismiss(); });
    m_NameField->SetFocus();
}

bool PersonalQuoteNameDlg::TransferDataFromWindow()
{
    // The name is taken as typed, in UTF-8 whatever the locale. Returning true even for an empty
    // name leaves the refusal to the caller, which has its own messages.
    m_Name = std::string(m_NameField->GetValue().utf8_str());
    m_SaveToServer = m_SaveToServerBox->GetValue();
    return true;
}
