#include "ui/TahomaFont.h"

#include <wx/fontenum.h>
#include <wx/settings.h>

wxFont TahomaOrGuiFont(int pointSize, wxFontWeight weight)
{
    // Asked once: the font list does not change while the program runs.
    static const bool hasTahoma = wxFontEnumerator::IsValidFacename("Tahoma");
    if (hasTahoma)
        return wxFont(wxFontInfo(pointSize).FaceName("Tahoma").Weight(weight));
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(pointSize);
    font.SetStyle(wxFONTSTYLE_NORMAL);
    font.SetWeight(weight);
    return font;
}
