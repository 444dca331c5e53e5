#include "login/WaitDlgUI.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

WaitDlgUI::WaitDlgUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_Message = new wxStaticText(this, wxID_ANY, "Mohon Menunggu Sebentar", wxDefaultPosition, wxDefaultSize,
                                 wxST_NO_AUTORESIZE);
    m_Message->Wrap(-1);
    sizer->Add(m_Message, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    m_Step = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxALIGN_CENTRE_HORIZONTAL);
    m_Step->Hide();
    sizer->Add(m_Step, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 2);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
    Bind(wxEVT_SHOW, &WaitDlgUI::OnShow, this);
}

bool WaitDlgUI::Show(bool show)
{
    m_Wanted = show;
    return DialogBase::Show(show);
}

void WaitDlgUI::OnShow(wxShowEvent& event)
{
    event.Skip();
    // GTK reports the mapping of a box shown and hidden again at once only
    // after the hide, and the toolkit then takes the box for shown: it would
    // say so, and the next Show() would do nothing. The hide is what holds.
    if (event.IsShown() && !m_Wanted)
        DialogBase::Show(false);
}

void WaitDlgUI::SetStep(const wxString& step)
{
    if (step == m_Step->GetLabel() && m_Step->IsShown() == !step.empty())
        return;
    m_Step->SetLabel(step);
    m_Step->Show(!step.empty());
    // Grows for a longer step, centred where it was; never shrinks, so the
    // box does not jump at every step.
    const wxPoint centre = GetRect().GetPosition() + GetSize() / 2;
    const wxSize before = GetSize();
    wxSize fitted = GetSizer()->ComputeFittingWindowSize(this);
    fitted.IncTo(before);
    if (fitted != before)
    {
        SetSize(fitted);
        Move(centre - fitted / 2);
    }
    Layout();
    Refresh();
}

wxString WaitDlgUI::GetStep() const
{
    return m_Step->IsShown() ? m_Step->GetLabel() : wxString();
}
