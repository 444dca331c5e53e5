#pragma once

#include <string>
#include <vector>

/// What the change of password checks before it asks the server, what it
/// sends ("changePwd2") and how it reads the answer. Texts are UTF-8.
class PasswordChange
{
public:
    enum class Field
    {
        None,
        Old,
        New,
        Confirm,
    };

    /// A failed local check: the message to show and the field to focus.
    struct Problem
    {
        std::string message; ///< empty when every check passed
        Field focus = Field::None;

        bool Ok() const { return message.empty(); }
    };

    /// What the server's answer means for the user.
    struct Outcome
    {
        /// Shown one after the other, in order.
        std::vector<std::string> messages;
        /// True only when the server said the password was changed.
        bool changed = false;
    };

    /// The local checks, in order; the first that fails is returned. A new
    /// password needs at least 8 characters, an upper-case letter, a letter
    /// and a digit; other characters are allowed.
    static Problem Check(const std::string& oldPassword, const std::string& newPassword,
                         const std::string& confirmation);

    /// {"userId", "plainOldPassword", "plainNewPassword"}, in that order.
    static std::string RequestBody(const std::string& userId, const std::string& oldPassword,
                                   const std::string& newPassword);

    /// Reads the reply of one request: `status` is the HTTP status, or a
    /// number below 100 when the transfer failed (then `body` is no reply).
    ///
    /// The password counts as changed only with status 200 and a reply object
    /// whose "error" is not true; the lines before it that carry "error" true
    /// are shown as requirement reports first. An empty body, any other
    /// status or a failed transfer never count as a change: the server's
    /// reports are shown where there are any, else "Error Changing Password".
    static Outcome ReadReply(int status, const std::string& body);
};
