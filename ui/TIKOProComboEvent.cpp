/*
 * Defines the pickers' event and posts it to the window DialogBase::OwnerOf gives for the picker.
 */
#include "ui/TIKOProComboEvent.h"

#include <wx/window.h>

#include "ui/DialogBase.h"

wxDEFINE_EVENT(EVT_TIKOPRO_COMBO, TIKOProComboEvent);

// Made by name (the class registry), the event has the picker event's type.
wxIMPLEMENT_DYNAMIC_CLASS(TIKOProComboEvent, wxEvent);

// A type left at wxEVT_NULL becomes EVT_TIKOPRO_COMBO; any other is kept.
TIKOProComboEvent::TIKOProComboEvent(wxEventType type, int id)
    : wxEvent(id, type == wxEVT_NULL ? wxEventType(EVT_TIKOPRO_COMBO) : type)
{
}

void QueueTIKOProComboEvent(const wxWindow& picker, int accepted)
{
    wxWindow* parent = DialogBase::OwnerOf(picker);
    if (parent == nullptr)
        return;
    auto* event = new TIKOProComboEvent(EVT_TIKOPRO_COMBO, picker.GetId());
    event->m_accepted = accepted;
    event->SetEventObject(parent);
    // The queue takes ownership and deletes the event after handling, so it must be on the heap
    // and not be touched afterwards.
    parent->GetEventHandler()->QueueEvent(event);
}
