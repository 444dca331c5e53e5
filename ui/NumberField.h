#pragma once

#include <initializer_list>
#include <locale>
#include <memory>
#include <optional>
#include <string>

#include "ui/core/TypedNumber.h"

class wxFocusEvent;
class wxWindow;

/// One number field of a window: its label, its control and its kind, read
/// with the one reading of a typed number (ReadTypedNumber) in the user's
/// number locale. The control is a wxTextCtrl, a TIKOProSpinCtrl or a
/// TIKOProSpinCtrlDouble (whose own reading it switches to the kind).
///
/// Made, it gives the control the key filter of its kind
/// (TypedNumberFilter). It never writes the control: what was typed stays.
/// A text that does not read cleanly (ReadTypedNumber's refusal) is said
/// once the focus has left the field for another control of its window
/// (posted, never from inside the focus-loss handler; each text once), and
/// again by Validate, which the window calls before it acts on the field,
/// unless the leaving was that same action's (a click on the send button
/// that took the focus): one action, one message.
/// Messages name the field by its label and show the text and the form the
/// field takes (NumberRefusal), through ModalPrompt.
///
/// A member of the window; the control and the label are the window's
/// children and outlive it. GUI thread only.
class NumberField
{
public:
    /// The caption of the messages unless the window gives another.
    static constexpr const char* kCaption = "Warning!!!";

    /// `label` names the field (its text as FieldName makes it, read when a
    /// message is said). With `value`, the filter moves it into and out of
    /// the control as a validator does (TypedNumberFilter).
    NumberField(wxWindow& field, const wxWindow& label, NumberFieldKind kind, const std::locale& numbers,
                double* value = nullptr);
    /// A field whose label is no window of its own: `name` names it.
    NumberField(wxWindow& field, std::string name, NumberFieldKind kind, const std::locale& numbers,
                double* value = nullptr);
    ~NumberField();
    NumberField(const NumberField&) = delete;
    NumberField& operator=(const NumberField&) = delete;

    /// The caption of the field's messages.
    void SetCaption(std::string caption) { m_Caption = std::move(caption); }
    const NumberFieldKind& GetKind() const { return m_Kind; }
    wxWindow& GetControl() const { return m_Field; }
    /// The name messages give the field.
    std::string GetName() const;

    /// The control's text as it stands (UTF-8).
    std::string Text() const;
    /// What the text reads as; says nothing.
    TypedNumber Read() const;
    /// The number of a clean text; nothing for an empty or refused one.
    std::optional<double> Value() const { return Read().Value(); }

    /// Before the window acts on the field: true when the text is empty
    /// (the window's own rule says what an empty field means) or reads
    /// cleanly. Otherwise says why, selects the text and gives the field the
    /// focus once the toolkit is done (posted): false, and nothing may go out.
    bool Validate();
    /// Validate of each field in turn; false at the first that refuses.
    static bool ValidateAll(std::initializer_list<NumberField*> fields);

private:
    void OnKillFocus(wxFocusEvent& event);
    /// Says a refused text once the focus is on another control of the window.
    void SayWhenLeft();
    void Say(const std::string& text, const TypedNumber& reading);

    wxWindow& m_Field;
    const wxWindow* m_Label = nullptr;
    std::string m_Name;
    NumberFieldKind m_Kind;
    std::locale m_Numbers;
    std::string m_Caption = kCaption;
    /// The last refused text said, so leaving the field again says it no more.
    std::string m_Told;
    /// From the leaving's message until the events queued before its end
    /// have run: Validate of the same text stays silent, as the click that
    /// left the field is told by that message.
    bool m_JustToldOnLeaving = false;
    /// Whether this object still lives when a posted call runs.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
