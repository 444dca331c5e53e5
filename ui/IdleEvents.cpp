#include "ui/IdleEvents.h"

#include <wx/event.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/window.h>

namespace
{
// A rich text lays out a long text only as far as it shows and the rest at
// idle time (its caret is placed then too): without idle events the text
// below the first screen was never laid out.
void AskForIdleIfTheToolkitWorksInIt(wxWindowCreateEvent& event)
{
    event.Skip();
    if (auto* text = dynamic_cast<wxRichTextCtrl*>(event.GetWindow()))
        text->SetExtraStyle(text->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
}
} // namespace

void OfferIdleEventsOnRequest(wxEvtHandler& app)
{
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    // Sent as a window is realized, and passed up to the application.
    app.Bind(wxEVT_CREATE, &AskForIdleIfTheToolkitWorksInIt);
}
