/*
 * Supplies the eye pictures and the toggle that shows or masks password fields. CreateToggle makes
 * the button in its released state, and Apply, called after a click, derives both the picture and
 * the fields' visibility from the toggle's value. No other state is kept here, so the button alone
 * decides what is shown.
 */
#include "login/PasswordEye.h"

#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "platform/gtk/PasswordVisibility.h"

namespace
{
// XPM, two colours: '#' black, ' ' transparent.
const char* const OpenEyeXpm[] = {
    "24 24 2 1",
    "  c None",
    "# c #000000",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "          ####          ",
    "       ##########       ",
    "     ###        ###     ",
    "   ###     ##     ###   ",
    "  ##     ######     ##  ",
    "  #      ######      #  ",
    " ##     ########     ## ",
    " ##     ########     ## ",
    "  #      ######      #  ",
    "  ##     ######     ##  ",
    "   ###     ##     ###   ",
    "     ###        ###     ",
    "       ##########       ",
    "          ####          ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
};

// The header gives width, height, number of colours and characters per pixel. Two colour lines and
// then 24 rows of 24 characters must follow, so a change to the size of the drawing has to change
// the header too.
const char* const ClosedEyeXpm[] = {
    "24 24 2 1",
    "  c None",
    "# c #000000",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    " ##                  ## ",
    "   ##              ##   ",
    "     ###        ###     ",
    "    #  ##########  #    ",
    "   #   #   ##   #   #   ",
    "      #    ##    #      ",
    "     #     ##     #     ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
};

// One pixel more than the 24-pixel pictures.
constexpr int ToggleSize = 25;
} // namespace

namespace PasswordEye
{
wxBitmap OpenEye()
{
    return wxBitmap(OpenEyeXpm);
}

wxBitmap ClosedEye()
{
    return wxBitmap(ClosedEyeXpm);
}

wxBitmapToggleButton* CreateToggle(wxWindow* parent, wxWindowID id)
{
    auto* toggle =
        new wxBitmapToggleButton(parent, id, ClosedEye(), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    // Caps the growth, so a sizer cannot stretch the button over the height of the fields beside
    // it.
    toggle->SetMaxSize(wxSize(ToggleSize, ToggleSize));
    return toggle;
}

// The toggle has already changed its value when its event arrives, so GetValue gives the new
// state: the first click on a fresh toggle reads true, sets the open eye and reveals every listed
// field. The pointers are dereferenced and must not be null.
void Apply(wxBitmapToggleButton& toggle, std::initializer_list<wxTextCtrl*> fields)
{
    const bool shown = toggle.GetValue();
    toggle.SetBitmap(shown ? OpenEye() : ClosedEye());
    for (wxTextCtrl* field : fields)
        SetPasswordShown(*field, shown);
}
} // namespace PasswordEye
