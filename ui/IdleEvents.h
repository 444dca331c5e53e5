#pragma once

class wxEvtHandler;

/// Idle events go only to the windows that ask for them (wxWS_EX_PROCESS_IDLE),
/// and the toolkit's own windows that do part of their work at idle time are
/// made to ask as they come to the screen. `app` is where the toolkit's
/// window-created events end up: the application object.
void OfferIdleEventsOnRequest(wxEvtHandler& app);
