/*
 * Stacks the offering amend dialog's rows through m_Rows and routes their events to virtual
 * handlers that a subclass can override. Rows are added in display order, then Arrange creates the
 * buttons, and only then can BindHandlers run: it dereferences the volume field and both buttons,
 * which are null until made.
 */
#include "products/eipo/EIPOAmendOfferingUI.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

EIPOAmendOfferingUI::EIPOAmendOfferingUI(wxWindow* parent, wxWindowID /*id*/, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long /*style*/)
    : DialogBase(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    m_Code = m_Rows.AddValue("Ticker", "");
    m_CompanyName = m_Rows.AddValue("Company Name", "");
    m_AccountValue = m_Rows.AddValue("Account", "");
    m_PriceValue = m_Rows.AddValue("Price (Rp)", "0");
    m_OldVolume = m_Rows.AddValue("Old Vol(Lot)", "0");
    m_Rows.AddVolume("Vol (Lot)");
    m_Total = m_Rows.AddValue("Total", "0");
    m_Rows.Arrange(this);
    BindHandlers(true);
}

EIPOAmendOfferingUI::~EIPOAmendOfferingUI()
{
    // The base window destroys the controls later, when this part of the object is gone, so their
    // events must be unhooked here.
    BindHandlers(false);
}

void EIPOAmendOfferingUI::BindHandlers(bool bind)
{
    using Self = EIPOAmendOfferingUI;
    if (bind)
    {
        m_Rows.m_Volume->Bind(wxEVT_KILL_FOCUS, &Self::OnVolumeKillFocus, this);
        m_Rows.m_SubmitButton->Bind(wxEVT_BUTTON, &Self::OnSubmit, this);
        m_Rows.m_CloseButton->Bind(wxEVT_BUTTON, &Self::OnClose, this);
    }
    else
    {
        m_Rows.m_Volume->Unbind(wxEVT_KILL_FOCUS, &Self::OnVolumeKillFocus, this);
        m_Rows.m_SubmitButton->Unbind(wxEVT_BUTTON, &Self::OnSubmit, this);
        m_Rows.m_CloseButton->Unbind(wxEVT_BUTTON, &Self::OnClose, this);
    }
}
