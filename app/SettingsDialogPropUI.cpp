/*
 * Builds the widgets, stacks them with nested sizers and connects four events to virtual handlers.
 * A derived class changes what happens by overriding a handler and needs no binding of its own.
 * The destructor undoes the connections while the child windows still exist.
 */
#include "app/SettingsDialogPropUI.h"

#include <wx/button.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

SettingsDialogPropUI::SettingsDialogPropUI(wxWindow* parent, const wxString& title, const wxPoint& pos,
                                           const wxSize& size)
    : DialogBase(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* gridRow = new wxBoxSizer(wxHORIZONTAL);
    m_Grid = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    // It finishes its edits at idle time; the program sends idle events only
    // to windows that ask (MainApp).
    m_Grid->SetExtraStyle(m_Grid->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    gridRow->Add(m_Grid, 1, wxEXPAND | wxALL, 2);
    top->Add(gridRow, 1, wxEXPAND | wxALL, 2);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_SaveButton = new wxButton(this, wxID_ANY, _("Save"));
    buttonRow->Add(m_SaveButton, 1, wxALL, 2);
    m_CancelButton = new wxButton(this, wxID_ANY, _("Cancel"));
    buttonRow->Add(m_CancelButton, 1, wxALL, 2);
    // Proportion 0 keeps the buttons at their own height; the grid row, added with 1, takes the
    // extra height.
    top->Add(buttonRow, 0, wxEXPAND | wxALL, 2);

    SetSizer(top);
    top->Fit(this);

    // The pointers name virtual methods, so a call through them reaches the override of the
    // object's actual class.
    m_Grid->Bind(wxEVT_PG_CHANGED, &SettingsDialogPropUI::OnPropertyGridChanged, this);
    m_Grid->Bind(wxEVT_PG_CHANGING, &SettingsDialogPropUI::OnPropertyGridChanging, this);
    m_SaveButton->Bind(wxEVT_BUTTON, &SettingsDialogPropUI::OnSave, this);
    m_CancelButton->Bind(wxEVT_BUTTON, &SettingsDialogPropUI::OnCancel, this);
}

SettingsDialogPropUI::~SettingsDialogPropUI()
{
    // Unbind finds a connection only when event, method and object match those given to Bind, so a
    // change there has to be made here too. wxWindow's destructor destroys the children later.
    m_Grid->Unbind(wxEVT_PG_CHANGED, &SettingsDialogPropUI::OnPropertyGridChanged, this);
    m_Grid->Unbind(wxEVT_PG_CHANGING, &SettingsDialogPropUI::OnPropertyGridChanging, this);
    m_SaveButton->Unbind(wxEVT_BUTTON, &SettingsDialogPropUI::OnSave, this);
    m_CancelButton->Unbind(wxEVT_BUTTON, &SettingsDialogPropUI::OnCancel, this);
}

void SettingsDialogPropUI::OnPropertyGridChanged(wxPropertyGridEvent& event)
{
    event.Skip();
}

void SettingsDialogPropUI::OnPropertyGridChanging(wxPropertyGridEvent& event)
{
    // Skipping does not veto the change; an override that refuses a value calls Veto() on the
    // event.
    event.Skip();
}

void SettingsDialogPropUI::OnSave(wxCommandEvent& event)
{
    event.Skip();
}

void SettingsDialogPropUI::OnCancel(wxCommandEvent& event)
{
    event.Skip();
}
