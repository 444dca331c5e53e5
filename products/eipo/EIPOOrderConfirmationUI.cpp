/*
 * Lays out the confirmation dialog: the shared order summary, extended by three declaration rows,
 * and two buttons tied to virtual handlers that a derived dialog overrides.
 */
#include "products/eipo/EIPOOrderConfirmationUI.h"

#include <wx/button.h>

EIPOOrderConfirmationUI::EIPOOrderConfirmationUI(wxWindow* parent, wxWindowID /*id*/, const wxString& title,
                                                 const wxPoint& pos, const wxSize& size, long /*style*/)
    : DialogBase(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    // Added before Arrange so that they are part of the layout; the labels are kept for the
    // derived dialog to fill.
    m_Affiliated = m_Summary.AddRow("Affiliated");
    m_Beneficial = m_Summary.AddRow("Beneficial");
    m_Employee = m_Summary.AddRow("Employee");
    m_Summary.Arrange(this);
    BindHandlers(true);
}

EIPOOrderConfirmationUI::~EIPOOrderConfirmationUI()
{
    BindHandlers(false);
}

void EIPOOrderConfirmationUI::BindHandlers(bool bind)
{
    using Self = EIPOOrderConfirmationUI;
    if (bind)
    {
        m_Summary.m_SendButton->Bind(wxEVT_BUTTON, &Self::OnSend, this);
        m_Summary.m_CloseButton->Bind(wxEVT_BUTTON, &Self::OnClose, this);
    }
    else
    {
        // Must mirror the Bind calls above, since Unbind matches on event type, method and object.
        m_Summary.m_SendButton->Unbind(wxEVT_BUTTON, &Self::OnSend, this);
        m_Summary.m_CloseButton->Unbind(wxEVT_BUTTON, &Self::OnClose, this);
    }
}
