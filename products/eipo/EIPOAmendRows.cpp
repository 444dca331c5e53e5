/*
 * Builds a vertical column of captioned rows and hands it to a dialog. AddValue and AddVolume both
 * go through AddControl, which gets its row from AddRow, so spacing and alignment are decided in
 * one place. The column belongs to no window until Arrange, which therefore comes last and only
 * once.
 */
#include "products/eipo/EIPOAmendRows.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int kGap = 5;
constexpr int kVolumeId = 1000;
} // namespace

EIPOAmendRows::EIPOAmendRows(wxWindow* parent, int valueProportion)
    : m_Parent(parent), m_ValueProportion(valueProportion), m_Sizer(new wxBoxSizer(wxVERTICAL))
{
}

wxSizer* EIPOAmendRows::AddRow(const char* caption)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(m_Parent, wxID_ANY, caption), 1, wxALL | wxALIGN_CENTER_VERTICAL, kGap);
    m_Sizer->Add(row, 1, wxEXPAND | wxALL, kGap);
    return row;
}

wxStaticText* EIPOAmendRows::AddValue(const char* caption, const char* initial)
{
    // Without auto-resize, a longer text set later does not change the control's width, so the
    // right-aligned values stay in line.
    auto* value = new wxStaticText(m_Parent, wxID_ANY, initial, wxDefaultPosition, wxSize(160, -1),
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    // The caption weighs 1, so a value proportion of 2 gives the value about two thirds of the
    // row.
    AddControl(caption, value, m_ValueProportion);
    return value;
}

wxSizer* EIPOAmendRows::AddControl(const char* caption, wxWindow* control, int proportion)
{
    wxSizer* row = AddRow(caption);
    row->Add(control, proportion, wxALL | wxALIGN_CENTER_VERTICAL, kGap);
    return row;
}

wxSizer* EIPOAmendRows::AddVolume(const char* caption)
{
    m_Volume = new wxTextCtrl(m_Parent, kVolumeId, "0");
    return AddControl(caption, m_Volume, 1);
}

void EIPOAmendRows::Arrange(wxWindow* dialog)
{
    // No wxID_OK: Enter must never send an amend.
    m_SubmitButton = new wxButton(m_Parent, wxID_ANY, "Submit");
    m_CloseButton = new wxButton(m_Parent, wxID_ANY, "Close");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_SubmitButton, 1, wxALL, kGap);
    buttons->Add(m_CloseButton, 1, wxALL, kGap);
    m_Sizer->Add(buttons, 1, wxEXPAND | wxALL, kGap);
    // The dialog owns the sizer from here. Centring comes last because it depends on the size Fit
    // sets.
    dialog->SetSizer(m_Sizer);
    m_Sizer->Fit(dialog);
    dialog->Layout();
    dialog->Centre(wxBOTH);
}
