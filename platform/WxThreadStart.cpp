#include "platform/WxThreadStart.h"

#include <wx/translation.h>

void PrepareWxThreadStart()
{
    // An untranslated text is looked up in this thread's own state, which
    // makes that state and the list's lock if this is the first ask.
    static_cast<void>(wxTranslations::GetUntranslatedString(wxS("thread start")));
}
