/*
 * Builds the controls of the book-building amend and routes their events to virtual handlers,
 * which a derived dialog overrides. The constructor creates the rows, arranges them and binds the
 * handlers last; the destructor unbinds the same set.
 */
#include "products/eipo/EIPOAmendBookBuildingUI.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

EIPOAmendBookBuildingUI::EIPOAmendBookBuildingUI(wxWindow* parent, wxWindowID /*id*/, const wxString& title,
                                                 const wxPoint& pos, const wxSize& size, long /*style*/)
    : DialogBase(parent, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    m_Code = m_Rows.AddValue("Code", "");
    m_CompanyName = m_Rows.AddValue("Company Name", "");
    m_AccountValue = m_Rows.AddValue("Account", "");
    m_OldPrice = m_Rows.AddValue("Old Price(Rp)", "");
    m_OldVolume = m_Rows.AddValue("Old Vol(Lot)", "");
    m_PriceChoice = new wxChoice(this, wxID_ANY);
    m_Rows.AddControl("New Price(Rp)", m_PriceChoice, 3);
    // AddVolume hands back the row's sizer, so the button and the limit text sit beside the volume
    // field.
    wxSizer* volume = m_Rows.AddVolume("New Vol (Lot)");
    m_AllLimitButton = new wxButton(this, wxID_ANY, "All Limit");
    volume->Add(m_AllLimitButton, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // Stays blank until a derived class writes the available amount.
    m_LimitText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    volume->Add(m_LimitText, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_Total = m_Rows.AddValue("Total", "0");
    m_Rows.Arrange(this);
    // Must follow the creation of the controls, since binding dereferences each of them.
    BindHandlers(true);
}

// The child controls outlive this body and go in the wxWindow base destructor; unbinding first
// keeps a late event, such as a focus loss, from reaching handlers of an object already torn down.
EIPOAmendBookBuildingUI::~EIPOAmendBookBuildingUI()
{
    BindHandlers(false);
}

// Unbind finds a handler only by the same event type, method and object, so each Bind needs its
// exact twin below. The method pointers are virtual, so an event runs the derived override.
void EIPOAmendBookBuildingUI::BindHandlers(bool bind)
{
    using Self = EIPOAmendBookBuildingUI;
    if (bind)
    {
        m_PriceChoice->Bind(wxEVT_KILL_FOCUS, &Self::OnPriceKillFocus, this);
        m_PriceChoice->Bind(wxEVT_CHOICE, &Self::OnPriceChoice, this);
        m_Rows.m_Volume->Bind(wxEVT_KILL_FOCUS, &Self::OnVolumeKillFocus, this);
        m_AllLimitButton->Bind(wxEVT_BUTTON, &Self::OnAllLimit, this);
        m_Rows.m_SubmitButton->Bind(wxEVT_BUTTON, &Self::OnSubmit, this);
        m_Rows.m_CloseButton->Bind(wxEVT_BUTTON, &Self::OnClose, this);
    }
    else
    {
        m_PriceChoice->Unbind(wxEVT_KILL_FOCUS, &Self::OnPriceKillFocus, this);
        m_PriceChoice->Unbind(wxEVT_CHOICE, &Self::OnPriceChoice, this);
        m_Rows.m_Volume->Unbind(wxEVT_KILL_FOCUS, &Self::OnVolumeKillFocus, this);
        m_AllLimitButton->Unbind(wxEVT_BUTTON, &Self::OnAllLimit, this);
        m_Rows.m_SubmitButton->Unbind(wxEVT_BUTTON, &Self::OnSubmit, this);
        m_Rows.m_CloseButton->Unbind(wxEVT_BUTTON, &Self::OnClose, this);
    }
}
