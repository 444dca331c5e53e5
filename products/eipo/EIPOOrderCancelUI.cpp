/*
 * Lays out the cancel dialog and ties its two buttons to virtual handlers, so a click reaches the
 * derived dialog's override.
 */
#include "products/eipo/EIPOOrderCancelUI.h"

#include <wx/button.h>

EIPOOrderCancelUI::EIPOOrderCancelUI(wxWindow* parent, wxWindowID /*id*/, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long /*style*/)
    : DialogBase(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    m_Summary.Arrange(this);
    BindHandlers(true);
}

EIPOOrderCancelUI::~EIPOOrderCancelUI()
{
    BindHandlers(false);
}

void EIPOOrderCancelUI::BindHandlers(bool bind)
{
    using Self = EIPOOrderCancelUI;
    if (bind)
    {
        m_Summary.m_SendButton->Bind(wxEVT_BUTTON, &Self::OnSend, this);
        m_Summary.m_CloseButton->Bind(wxEVT_BUTTON, &Self::OnClose, this);
    }
    else
    {
        // Unbind finds a handler only if event type, method and object match those given to Bind,
        // so both branches must change together.
        m_Summary.m_SendButton->Unbind(wxEVT_BUTTON, &Self::OnSend, this);
        m_Summary.m_CloseButton->Unbind(wxEVT_BUTTON, &Self::OnClose, this);
    }
}
