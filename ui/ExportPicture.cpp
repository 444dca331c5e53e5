/*
 * Checks for the file before decoding it, so that a missing picture and a damaged one both give an
 * empty bitmap.
 */
#include "ui/ExportPicture.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

wxBitmap LoadExportPicture()
{
    const wxString file = "EXPORT-TO-EXCEL.png";
    if (!wxFileExists(file))
        return wxBitmap();
    wxLogNull quiet; // a damaged file only costs the picture
    wxImage image;
    if (!image.LoadFile(file, wxBITMAP_TYPE_ANY))
        return wxBitmap();
    return wxBitmap(image);
}
