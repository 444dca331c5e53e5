#include "ui/NumberField.h"

#include <utility>

#include <wx/event.h>
#include <wx/spinctrl.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "platform/gtk/KeyboardFocus.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProSpinCtrl.h"
#include "ui/TIKOProSpinCtrlDouble.h"
#include "ui/TypedNumberFilter.h"

NumberField::NumberField(wxWindow& field, const wxWindow& label, NumberFieldKind kind,
                         const std::locale& numbers, double* value)
    : NumberField(field, std::string(), std::move(kind), numbers, value)
{
    m_Label = &label;
}

NumberField::NumberField(wxWindow& field, std::string name, NumberFieldKind kind, const std::locale& numbers,
                         double* value)
    : m_Field(field), m_Name(std::move(name)), m_Kind(std::move(kind)), m_Numbers(numbers)
{
    m_Field.SetValidator(TypedNumberFilter(m_Kind, m_Numbers, value));
    if (auto* spin = dynamic_cast<TIKOProSpinCtrl*>(&m_Field))
        spin->ReadAs(m_Kind, m_Numbers);
    else if (auto* spinDouble = dynamic_cast<TIKOProSpinCtrlDouble*>(&m_Field))
        spinDouble->ReadAs(m_Kind, m_Numbers);
    m_Field.Bind(wxEVT_KILL_FOCUS, &NumberField::OnKillFocus, this);
}

NumberField::~NumberField()
{
    *m_Alive = false;
    m_Field.Unbind(wxEVT_KILL_FOCUS, &NumberField::OnKillFocus, this);
}

std::string NumberField::GetName() const
{
    return m_Label != nullptr ? FieldName(m_Label->GetLabel().utf8_string()) : m_Name;
}

std::string NumberField::Text() const
{
    if (const auto* entry = dynamic_cast<const wxTextEntry*>(&m_Field))
        return entry->GetValue().utf8_string();
    if (const auto* spin = dynamic_cast<const wxSpinCtrlBase*>(&m_Field))
        return spin->GetTextValue().utf8_string();
    return {};
}

TypedNumber NumberField::Read() const
{
    return ReadTypedNumber(Text(), m_Numbers, m_Kind);
}

bool NumberField::Validate()
{
    const std::string text = Text();
    const TypedNumber reading = ReadTypedNumber(text, m_Numbers, m_Kind);
    if (!reading.Refused())
        return true;
    // A click on a send button takes the focus out of the field and then
    // acts: the leaving has said this very text for the same click.
    if (!m_JustToldOnLeaving || text != m_Told)
        Say(text, reading);
    // The window may be acting from inside a handler of the toolkit's focus
    // change (a click that took the focus): the field takes it back once the
    // toolkit is done.
    wxWindow* field = &m_Field;
    field->CallAfter(
        [field]
        {
            field->SetFocus();
            if (auto* entry = dynamic_cast<wxTextEntry*>(field))
                entry->SelectAll();
            else if (auto* spin = dynamic_cast<wxSpinCtrlBase*>(field))
                spin->SetSelection(-1, -1);
        });
    return false;
}

bool NumberField::ValidateAll(std::initializer_list<NumberField*> fields)
{
    for (NumberField* field : fields)
        if (!field->Validate())
            return false;
    return true;
}

void NumberField::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // A message box from inside the focus change would take the focus
    // again while the toolkit moves it: it waits until the move is done.
    m_Field.CallAfter(
        [this, alive = std::weak_ptr<bool>(m_Alive)]
        {
            if (const std::shared_ptr<bool> lives = alive.lock(); lives && *lives)
                SayWhenLeft();
        });
}

void NumberField::SayWhenLeft()
{
    // Only a move to another control of the same window: a focus that went
    // to another program or window, or back into the field, is no leaving of
    // it. The window's own focus tells, as the toolkit keeps it: wx names no
    // window for a notebook's tabs or a picker's parts.
    const wxWindow* top = wxGetTopLevelParent(&m_Field);
    if (top == nullptr || HasKeyboardFocusWithin(m_Field) || !HasKeyboardFocusWithin(*top))
        return;
    const std::string text = Text();
    if (text == m_Told)
        return;
    const TypedNumber reading = ReadTypedNumber(text, m_Numbers, m_Kind);
    if (!reading.Refused())
        return;
    // The click that took the focus was queued before this check ran: it
    // acts in or after the box, and the box has said it all. Once the events
    // queued by then have run, a new click says it again.
    m_JustToldOnLeaving = true;
    Say(text, reading);
    m_Field.CallAfter(
        [this, alive = std::weak_ptr<bool>(m_Alive)]
        {
            if (const std::shared_ptr<bool> lives = alive.lock(); lives && *lives)
                m_JustToldOnLeaving = false;
        });
}

void NumberField::Say(const std::string& text, const TypedNumber& reading)
{
    // Told before the box is up: the box's own loop may run the check the
    // field's leaving posted, which then stays silent.
    m_Told = text;
    ModalPrompt::ShowMessage(wxString::FromUTF8(NumberRefusal(GetName(), text, reading, m_Numbers, m_Kind)),
                             wxString::FromUTF8(m_Caption), wxOK | wxICON_WARNING | wxCENTRE,
                             wxGetTopLevelParent(&m_Field));
}
