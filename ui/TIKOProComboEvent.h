#pragma once

#include <wx/event.h>

/// What a picker tells its parent when its list closes: `m_accepted` is 1
/// when the user accepted a row (keyboard or mouse), 0 when a watch-list
/// picker closed or an owner closed the list with AcceptSelection(0). The
/// choice itself is the picker's value, not part of the event.
///
/// The id is the picker's window id and the event object the picker's
/// parent; the event is queued on that parent, so it is handled after the
/// handler that caused it returned and the picker shows its final value.
/// Receivers bind EVT_TIKOPRO_COMBO for one picker id or for any id.
class TIKOProComboEvent : public wxEvent
{
public:
    explicit TIKOProComboEvent(wxEventType type = wxEVT_NULL, int id = 0);

    wxEvent* Clone() const override { return new TIKOProComboEvent(*this); }

    int m_accepted = 0;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(TIKOProComboEvent);
};

wxDECLARE_EVENT(EVT_TIKOPRO_COMBO, TIKOProComboEvent);

class wxWindow;
/// Queues the event of `picker` with `accepted` on the picker's parent (id:
/// the picker's, object: the parent). A picker without a parent has nobody
/// to tell: nothing is queued.
void QueueTIKOProComboEvent(const wxWindow& picker, int accepted);

/// Event-table entry for EVT_TIKOPRO_COMBO from the picker `id` (wxID_ANY: any).
#define EVT_TIKOPRO_COMBO_ID(id, func)                                                                       \
    wx__DECLARE_EVT1(EVT_TIKOPRO_COMBO, id, wxEVENT_HANDLER_CAST(TIKOProComboEventFunction, func))

using TIKOProComboEventFunction = void (wxEvtHandler::*)(TIKOProComboEvent&);
