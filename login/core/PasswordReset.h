#pragma once

#include <string>
#include <vector>

/// What the forgotten-password wizard sends in its four steps and how it
/// reads each answer. Texts are UTF-8. A `status` below 100 is the
/// transport's failure code of a transfer that brought no reply.
class PasswordReset
{
public:
    /// A message box: text and caption (empty caption: the toolkit's default).
    struct Notice
    {
        std::string text;
        std::string caption;
    };

    /// Step 1, "forgotPassAvailableMethods".
    struct MethodsOutcome
    {
        /// The reply's "sessionToken" when it held one as a string.
        bool hasSessionToken = false;
        std::string sessionToken;
        /// True when the reply listed the channels: go to the channel page.
        bool showMethods = false;
        /// The channels offered, matched exactly ("WhatsApp", "SMS").
        bool whatsApp = false;
        bool sms = false;
        /// Shown after the page change, if any; then the wizard closes.
        std::vector<Notice> notices;
        bool close = false;
    };

    /// Step 3, "forgotPassValidateOTP".
    struct OtpOutcome
    {
        /// The code was accepted: go to the new-password page.
        bool valid = false;
        /// A failure to show in a message box.
        std::vector<Notice> notices;
        /// A code the server refused: the line to show under the code field.
        std::string wrongCodeText;
    };

    /// Step 4, "forgotPassSetNewPassword".
    struct NewPasswordOutcome
    {
        std::vector<Notice> notices;
        /// The server set the password: the wizard closes.
        bool changed = false;
        /// The server refused the password: the user may try another.
        bool retry = false;
    };

    /// Both member values of "sourceId" and "version" that every step sends.
    static constexpr const char* SourceId = "5";
    static constexpr const char* Version = "3.4.0.28";
    /// The line under the code field when the server gives no reason.
    static constexpr const char* WrongCodeText = "Kode OTP tidak sesuai";

    static std::string MethodsBody(const std::string& userId);
    static std::string SendOtpBody(const std::string& sessionToken, const std::string& method);
    static std::string ValidateOtpBody(const std::string& sessionToken, const std::string& otp);
    static std::string NewPasswordBody(const std::string& sessionToken, const std::string& newPassword,
                                       const std::string& confirmation);

    static MethodsOutcome ReadMethodsReply(int status, const std::string& body);
    /// Step 2 needs nothing but the status: true when the code was sent.
    static bool OtpSent(int status);
    static OtpOutcome ReadValidateReply(int status, const std::string& body);
    static NewPasswordOutcome ReadNewPasswordReply(int status, const std::string& body);
};
