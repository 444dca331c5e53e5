#pragma once

#include <wx/valnum.h>

/// The number validator's filter of what is typed into a field, without the
/// rewrite of the whole text it makes when the focus leaves the field: that
/// rewrite reads the text in the C library's number format, which groups no
/// thousands, and so empties a "3,510" that the window reads in the program's
/// own format. For fields whose window reads the text itself; the field keeps
/// what the customer put in it.
///
/// `style` is the validator's (wxNUM_VAL_THOUSANDS_SEPARATOR, or 0 for digits
/// only). With `value`, the window's data still moves through the validator
/// when the window is shown and accepted (TransferToWindow and
/// TransferFromWindow), as with the toolkit's own. GUI thread only.
class TypedNumberFilter : public wxFloatingPointValidator<double>
{
public:
    /// Whole numbers of any size and sign; `value` may be null.
    explicit TypedNumberFilter(int style, double* value = nullptr);
    TypedNumberFilter(const TypedNumberFilter& other);
    TypedNumberFilter& operator=(const TypedNumberFilter&) = delete;
    ~TypedNumberFilter() override = default;

    /// A copy with its own handler (the toolkit keeps a clone of the validator it is given).
    wxObject* Clone() const override;

private:
    void KeepTextOnLeaving();
};
