/*
 * Builds the save-failure message, translating only its heading and decoding the system's reason
 * as UTF-8.
 */
#include "app/core/SaveFailedText.h"

#include <wx/intl.h>

wxString SaveFailedText(const wxString& where, const std::error_code& error)
{
    return wxGetTranslation("Save failed!") + "\n\n" + where + ": " + wxString::FromUTF8(error.message());
}
