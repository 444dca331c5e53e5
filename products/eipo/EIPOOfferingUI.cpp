/*
 * Builds the offering window. Rows appear in the order they are added, Arrange then creates the
 * remaining controls and the button, and the handlers are linked last, once their controls exist.
 */
#include "products/eipo/EIPOOfferingUI.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "products/eipo/EIPOOrderLinks.h"

EIPOOfferingUI::EIPOOfferingUI(wxWindow* /*parent*/, wxWindowID /*id*/, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long /*style*/)
    : DialogBase(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_DIALOG_STYLE),
      m_Issuer(this,
               {"Prospectus", "Summary Prospectus", "Additional Info", "Final Info (Double Click to open)"})
{
    m_OfferPrice = m_Form.AddValueRow("Offer Price", "0");
    m_Form.AddVolumeRow("Volume (Lots)");
    m_Form.AddTotalRow();
    m_SubmitButton = m_Form.Arrange(this, m_Issuer);
    LinkEIPOOrderHandlers(this, true);
}

EIPOOfferingUI::~EIPOOfferingUI()
{
    // Runs while the dialog's members and controls are still alive.
    LinkEIPOOrderHandlers(this, false);
}
