#pragma once

#include <locale>
#include <optional>
#include <string>
#include <string_view>

// The one reading of a number a customer types into a field: in the user's
// number locale, the whole text or nothing. Digits; the locale's grouping
// mark only between whole groups (of three where the locale groups by
// three, counted from the decimal mark); the locale's decimal mark at most
// once and only in a field that takes fractions. Any other text is refused,
// never read in part. Pure functions over their arguments; any thread.

/// What a number field takes.
struct NumberFieldKind
{
    /// The largest whole number a double holds with every digit: a field
    /// beyond it would send digits other than those typed.
    static constexpr double kLargestExact = 9007199254740992.0;

    /// The most decimals the field takes; 0: whole numbers, no decimal mark.
    int decimals = 0;
    double minimum = 0;
    double maximum = kLargestExact;
    /// The locale's grouping marks are taken (false: digits only, a year).
    bool grouped = true;
    /// A text the field shows in front of the number ("Rp. "); typed or not,
    /// it is not part of the number. Blanks around it do not count.
    std::string prefix;

    /// Whole numbers from `minimum` to `maximum`.
    static NumberFieldKind Whole(double maximum, double minimum = 0);
    /// Numbers with up to `decimals` decimals from `minimum` to `maximum`.
    static NumberFieldKind Fraction(int decimals, double maximum, double minimum = 0);
};

/// How a text read: its value, or why it was refused.
struct TypedNumber
{
    enum class Fault
    {
        None,
        /// Nothing but blanks (and the prefix): the field's own rule says what that means.
        Empty,
        /// Not a number of the field's form: a letter, a grouping mark out of
        /// place, a second decimal mark, a decimal mark where the field takes
        /// none, too many decimals, a sign the field does not take.
        Unreadable,
        /// A number above the field's maximum.
        TooLarge,
        /// A number below the field's minimum.
        TooSmall,
    };

    Fault fault = Fault::Empty;
    /// The number read: set for None, TooLarge and TooSmall; 0 otherwise.
    double value = 0;

    bool Clean() const { return fault == Fault::None; }
    /// Refused: neither clean nor empty.
    bool Refused() const { return fault != Fault::None && fault != Fault::Empty; }
    /// The value of a clean text; nothing otherwise.
    std::optional<double> Value() const;
};

/// Reads `text` (UTF-8) as a field of `kind` takes it in `numbers`. Blanks
/// before and after are skipped. A locale that groups no digits (the
/// classic one) takes no grouping mark at all.
TypedNumber ReadTypedNumber(std::string_view text, const std::locale& numbers, const NumberFieldKind& kind);

/// A number written as the field takes it, for a message to show the form:
/// "1.500.000,4" in Indonesian for a field of decimals, "1.500.000" for one
/// of whole numbers (smaller examples for a field whose maximum is smaller).
std::string NumberFormExample(const std::locale& numbers, const NumberFieldKind& kind);

/// The name of a field as a message gives it: its label's text without
/// mnemonic marks, blanks and a trailing colon ("&Price:" gives "Price").
std::string FieldName(std::string_view label);

/// What is said for a refused reading (`reading.Refused()`): the field's
/// name (none when empty), the text as typed, and the form it takes or the
/// limit it passed, e.g. `Price: "2.9" is not a number this field can read.
/// Type a whole number like: 1.500.000`. Empty for a clean or empty reading.
std::string NumberRefusal(std::string_view fieldName, std::string_view text, const TypedNumber& reading,
                          const std::locale& numbers, const NumberFieldKind& kind);

/// Whether the key filter lets a typed character into a field of `kind`:
/// a digit, a point, a comma, a sign, the locale's two marks, a character of
/// the prefix. Each of them can stand in some number, so none is dropped
/// from what is typed: a mark or a sign the field does not take makes the
/// text refused when it is read, as the same text pasted is, instead of a
/// dropped comma turning "2,9" into 29. Other characters never stand in a
/// number and are dropped.
bool TakesCharacter(char32_t character, const std::locale& numbers, const NumberFieldKind& kind);
