#include "ui/TypedNumberFilter.h"

#include <limits>

#include <wx/event.h>

TypedNumberFilter::TypedNumberFilter(int style, double* value)
    : wxFloatingPointValidator<double>(0, value, style)
{
    SetRange(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    KeepTextOnLeaving();
}

TypedNumberFilter::TypedNumberFilter(const TypedNumberFilter& other) : wxFloatingPointValidator<double>(other)
{
    KeepTextOnLeaving();
}

wxObject* TypedNumberFilter::Clone() const
{
    return new TypedNumberFilter(*this);
}

void TypedNumberFilter::KeepTextOnLeaving()
{
    // Bound handlers come before the base's event table: taken here, the
    // rewrite never runs.
    Bind(wxEVT_KILL_FOCUS, [](wxFocusEvent&) {});
}
