#pragma once

#include <wx/bitmap.h>

/// The export buttons' picture, "EXPORT-TO-EXCEL.png" in the working
/// directory (any image type); an empty bitmap when the file is missing or
/// unreadable, so the button still works. GUI thread.
wxBitmap LoadExportPicture();
