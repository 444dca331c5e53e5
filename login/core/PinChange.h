#pragma once

#include <string>

/// What the change of the trading PIN checks before it asks the server, and
/// the PINs it then sends. Texts are UTF-8.
class PinChange
{
public:
    enum class Field
    {
        None,
        Old,
        New,
        Confirm,
    };

    /// The outcome of the local checks.
    struct Checked
    {
        /// The failed check's message; empty when every check passed.
        std::string message;
        /// The field to focus after the message.
        Field focus = Field::None;
        /// When every check passed: the PINs to send, without trailing white space.
        std::string oldPin;
        std::string newPin;

        bool Ok() const { return message.empty(); }
    };

    /// The checks in order, the first that fails wins: the old PIN, the new
    /// PIN and its confirmation must not be empty, the confirmation must
    /// equal the new PIN exactly (blanks count), and the new PIN must differ
    /// from the old one once trailing white space is cut from both. The
    /// account is not checked: an empty one goes to the server as it is.
    static Checked Check(const std::string& oldPin, const std::string& newPin, const std::string& confirmation);

    /// The text without its trailing blanks, tabs and line ends.
    static std::string TrimRight(const std::string& text);
};
