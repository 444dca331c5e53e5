/*
 * Turns a typed quantity into the three texts of the exercise form. LeaveQuantity reads the text,
 * caps it where the instrument requires and formats Fee and Total, while Max skips the reading and
 * starts from the holding.
 */
#include "products/rights/core/RightsExercise.h"

#include <cmath>
#include <limits>

#include "ui/core/NumberText.h"

NumberFieldKind RightsExercise::QuantityKind()
{
    return NumberFieldKind::Whole(std::numeric_limits<int>::max());
}

int RightsExercise::ReadQuantity(const std::string& text, const std::locale& numbers)
{
    // The cast cannot overflow, because QuantityKind stops at the largest int.
    return static_cast<int>(ReadTypedNumber(text, numbers, QuantityKind()).Value().value_or(0));
}

double RightsExercise::Fee(int quantity, const Terms& terms)
{
    return std::ceil(quantity * terms.exPrice * terms.feePercent / 100);
}

double RightsExercise::Total(int quantity, const Terms& terms)
{
    // Raised on its own, not built from Fee: 3 shares at 125 with 0.15 percent give 375.5625, so
    // 376, beside a fee of 0.5625, so 1.
    return std::ceil(quantity * terms.exPrice * (terms.feePercent / 100 + 1));
}

std::optional<RightsExercise::Shown> RightsExercise::LeaveQuantity(const std::string& typed,
                                                                   const Terms& terms, int available,
                                                                   const std::locale& numbers)
{
    if (typed.empty())
        return std::nullopt;
    int quantity = ReadQuantity(typed, numbers);
    if (quantity < 1)
        return Shown{typed, "0", "0"};
    if (terms.action == "PUPS" && quantity > available)
        quantity = available;
    return Shown{FormatNumber(numbers, 0, quantity), FormatNumber(numbers, 0, Fee(quantity, terms)),
                 FormatNumber(numbers, 0, Total(quantity, terms))};
}

RightsExercise::Shown RightsExercise::Max(int available, const Terms& terms, const std::locale& numbers)
{
    // No ceil on this path: 1 share at 1000 with 0.12 percent shows a fee of 1, where Fee gives 2.
    const double value = available * terms.exPrice;
    return Shown{FormatNumber(numbers, 0, available),
                 FormatNumber(numbers, 0, value * terms.feePercent / 100),
                 FormatNumber(numbers, 0, value * (terms.feePercent / 100 + 1))};
}
