/*
 * Decodes the PNG bytes linked into the program into an icon, and returns an empty one when no PNG
 * handler is registered or decoding fails.
 */
#include "launcher/gui/LauncherIcon.h"

#include <cstddef>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/mstream.h>

extern const unsigned char iconTikoPro[];
extern const std::size_t iconTikoProSize;

wxIcon LauncherIcon()
{
    wxMemoryInputStream stream(iconTikoPro, iconTikoProSize);
    wxImage image;
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr || !image.LoadFile(stream, wxBITMAP_TYPE_PNG))
        return wxIcon();
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}
