#pragma once

#include <locale>

#include <wx/validate.h>

#include "ui/core/TypedNumber.h"

class wxKeyEvent;

/// The key filter of a number field: a typed character goes into the field
/// only when it can stand in a number (TakesCharacter: digits, points,
/// commas, a minus, the locale's marks); keys that edit or move pass. It
/// never rewrites the field: what was typed is read whole when the window
/// acts (ReadTypedNumber), so a text typed key by key and the same text
/// pasted read alike, and a mark the field does not take is refused there
/// rather than dropped here.
///
/// With `value`, the window's data still moves through it when the window is
/// shown and accepted: TransferToWindow writes `value` without grouping, in
/// the locale's decimal mark, and TransferFromWindow takes back a text that
/// reads cleanly. GUI thread only.
class TypedNumberFilter : public wxValidator
{
public:
    /// `value` may be null; it outlives the filter.
    TypedNumberFilter(NumberFieldKind kind, const std::locale& numbers, double* value = nullptr);
    TypedNumberFilter(const TypedNumberFilter& other);
    TypedNumberFilter& operator=(const TypedNumberFilter&) = delete;
    ~TypedNumberFilter() override = default;

    /// A copy with its own handler (the toolkit keeps a clone of the validator it is given).
    wxObject* Clone() const override;
    /// Always true: the window reads the text itself when it acts.
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    void OnChar(wxKeyEvent& event);

    NumberFieldKind m_Kind;
    std::locale m_Numbers;
    double* m_Value;
};
