#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/DeploymentHosts.h"

/// The second-factor step of the login without its window: the texts the
/// dialog writes, the request bodies, the reading of the five replies and the
/// resend countdown. MFADialog moves values between its controls and this.
namespace MFAFlow
{
/// How the one-time code is delivered; the numbers are the recorded method.
enum class Method
{
    None = 0,
    Sms = 1,
    WhatsApp = 2,
};

/// One run of styled text in a rich-text control.
struct TextRun
{
    std::string text;
    int points = 10;
    bool bold = false;
    bool italic = false;
    /// Non-empty: the run is a link to this address.
    std::string link;

    bool operator==(const TextRun&) const = default;
};
using RichText = std::vector<TextRun>;

/// Message-box texts of the step.
inline constexpr const char* kParseFailed = "Failed to parse response";
inline constexpr const char* kBadFormat = "Invalid response format";
inline constexpr const char* kEnterOtp = "Please enter the OTP code";
inline constexpr const char* kInvalidOtp = "Invalid OTP";

/// The wait before "Resend" when the server names none usable.
inline constexpr std::int64_t kDefaultWait = 90;

/// Page 0 for a reason the server gave ("Untrusted", "Expired", "Dormant",
/// "Drift", any case); nothing for any other reason.
struct ReasonPage
{
    bool showTrustBox = false;
    RichText text;
};
std::optional<ReasonPage> ReasonFor(const std::string& reason);

/// Where the help text of the delivery page sends a user whose code does not
/// arrive; the built-in values are the settings' defaults.
struct HelpContacts
{
    /// The customer data-update page behind both links.
    std::string dataUpdateUrl = DeploymentHosts::DataUpdatePage;
    /// The broker's customer-service telephone number.
    std::string servicePhone = DeploymentHosts::CustomerServicePhone;
};

/// The help text of the delivery page, with links to the data-update page.
RichText HelpText(const std::string& dataUpdateUrl, const std::string& servicePhone);
/// The text of the verification page once a code went to `phone`.
RichText CodeSentText(const std::string& phone);

/// The methods a list offers ("availableMethods" as JSON text).
struct Offer
{
    /// False when the text is not JSON: "Failed to parse response".
    bool parsed = true;
    bool sms = false;
    bool whatsApp = false;
    bool authenticator = false;

    bool Any() const { return sms || whatsApp || authenticator; }
};
Offer ParseMethods(const std::string& methodsJson);

/// {"authenticationChallengeToken": token}, compact.
std::string TokenBody(const std::string& token);
/// {"authenticationChallengeToken": token, "otp": otp}, compact.
std::string OtpBody(const std::string& token, const std::string& otp);

/// What a registerTrustedDevice reply asks of the dialog.
struct RegisterOutcome
{
    /// A message box first, when not empty.
    std::string message;
    /// Set: the new method list (compact JSON) and the move to page 1.
    std::optional<std::string> methods;
};
RegisterOutcome ReadRegisterReply(const std::string& body);

/// What a sendTwoFASMS or sendTwoFAWA reply asks of the dialog, in order:
/// the message box, the verification page, then (unless the reply did not
/// parse) the method buttons back on and "Submit" unlocked.
struct SendOutcome
{
    std::string message;
    bool showOtpPage = false;
    std::string phone;
    std::int64_t wait = kDefaultWait;
    bool reenable = true;
};
SendOutcome ReadSendReply(const std::string& body, Method method);

/// What a validateTwoFASMS or validateTwoFAWA reply asks of the dialog.
struct ValidateOutcome
{
    bool accepted = false;
    std::string message;
    /// "Submit" unlocked again (a refused code); it stays locked after a reply that is not an object.
    bool unlock = false;
};
/// Only a status-200 reply can accept the code: an error page that happens to
/// carry the member is no proof the server checked it.
ValidateOutcome ReadValidateReply(int status, const std::string& body);

/// "HH:MM:SS" of a count of seconds.
std::string CountdownText(std::int64_t seconds);

/// The resend wait, ticked once a second.
class Countdown
{
public:
    struct Tick
    {
        /// The new label text, when it changes.
        std::optional<std::string> label;
        /// The wait is over: "Resend" on, the timer stops.
        bool finished = false;
    };

    void Start(std::int64_t seconds) { m_Remaining = seconds; }
    Tick Next();
    std::int64_t Remaining() const { return m_Remaining; }

private:
    std::int64_t m_Remaining = 0;
};
} // namespace MFAFlow
