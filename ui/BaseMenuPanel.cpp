/*
 * Passes its constructor arguments on to BaseMenuPanelUI, which builds the whole layout.
 */
#include "ui/BaseMenuPanel.h"

BaseMenuPanel::BaseMenuPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style, const wxString& name)
    : BaseMenuPanelUI(parent, id, pos, size, style, name)
{
}
