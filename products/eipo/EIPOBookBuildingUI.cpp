/*
 * Lays out the book building dialog as a form column beside an issuer pane and connects the
 * controls to overridable handlers. The form's rows appear in the order they are added, so the
 * price, volume, limit and total calls fix the column's order. Arrange then joins form and pane
 * and returns the submit button, and binding follows once the controls exist.
 */
#include "products/eipo/EIPOBookBuildingUI.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "products/eipo/EIPOOrderLinks.h"

EIPOBookBuildingUI::EIPOBookBuildingUI(wxWindow* /*parent*/, wxWindowID /*id*/, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long /*style*/)
    : DialogBase(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE),
      m_Issuer(this, {"Prospectus (Double Click to open)", "Summary Prospectus (Double Click to open)",
                      "Additional Info (Double Click to open)", "Final Info (Double Click to open)"})
{
    m_BookPrice = new wxChoice(this, wxID_ANY);
    m_Form.AddRow(new wxStaticText(this, wxID_ANY, "Book Price"), m_BookPrice);
    m_Form.AddVolumeRow("Volume (Lot)");
    m_AllLimitButton = new wxButton(this, wxID_ANY, "All Limit");
    m_LimitText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    // The button takes the place a caption has in the "Book Price" row, with the limit text as its
    // value.
    m_Form.AddRow(m_AllLimitButton, m_LimitText);
    m_Form.AddTotalRow();
    m_SubmitButton = m_Form.Arrange(this, m_Issuer);
    BindHandlers(true);
}

EIPOBookBuildingUI::~EIPOBookBuildingUI()
{
    BindHandlers(false);
}

void EIPOBookBuildingUI::BindHandlers(bool bind)
{
    using Self = EIPOBookBuildingUI;
    // The helper is a friend because the handlers it links are protected. Below are only the
    // events of the price choice and "All Limit", which this layout creates itself.
    LinkEIPOOrderHandlers(this, bind);
    if (bind)
    {
        m_BookPrice->Bind(wxEVT_KILL_FOCUS, &Self::OnPriceKillFocus, this);
        m_BookPrice->Bind(wxEVT_CHOICE, &Self::OnPriceChoice, this);
        m_AllLimitButton->Bind(wxEVT_BUTTON, &Self::OnAllLimit, this);
    }
    else
    {
        // Unbind must repeat the event, method and object given to Bind, or it finds nothing to
        // remove.
        m_BookPrice->Unbind(wxEVT_KILL_FOCUS, &Self::OnPriceKillFocus, this);
        m_BookPrice->Unbind(wxEVT_CHOICE, &Self::OnPriceChoice, this);
        m_AllLimitButton->Unbind(wxEVT_BUTTON, &Self::OnAllLimit, this);
    }
}
