/*
 * Turns the server's second-factor replies into small outcome structs, and builds the request
 * bodies and bilingual texts that go with them. ReadRegisterReply hands out the method list as
 * JSON text, a form ParseMethods reads into flags; ReadSendReply decides whether the code page
 * opens and with what wait, and ReadValidateReply whether the code was accepted. These readers
 * first rule out text that does not parse, then a wrong shape, and only then look at the content.
 * Apart from Countdown, which counts down its own seconds, nothing here changes state between
 * calls.
 */
#include "login/core/MFAFlow.h"

#include <cstdio>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace MFAFlow
{
namespace
{
// The values after the text are size 10, bold, not italic and an empty link. HelpText fills in the
// link afterwards on the runs that need one.
TextRun Bold(std::string text)
{
    return TextRun{std::move(text), 10, true, false, {}};
}

TextRun Italic(std::string text)
{
    return TextRun{std::move(text), 10, false, true, {}};
}

void Append(RichText& to, const RichText& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

const RichText& VerifiedDeviceBlock()
{
    // Built on the first call and shared from then on. Append copies the runs, so a page can
    // change its own text without touching the block.
    static const RichText block = {
        Bold("Nasabah wajib memiliki device terverifikasi\n"),
        Italic("Customers are required to have a verified device\n\n"),
        Bold("Tanpa device terverifikasi Nasabah akan diminta melakukan 2Faktor Autentifikasi(2FA) setiap "
             "kali "
             "melakukan login.\n"),
        Italic("Without a verified device, Customers will be required to complete 2Factor "
               "Authentication(2FA) at "
               "each login.\n\n"),
    };
    return block;
}

const RichText& DailyLimitBlock()
{
    static const RichText block = {
        Bold("Nasabah mendapatkan maksimum 3 OTP dalam satu hari\n"),
        Italic("Maximum 3 OTPs per day"),
    };
    return block;
}

// Folds only A to Z, independent of the locale. Both strings must end together: "DRIFT" matches
// "Drift", but "Drifted" does not.
bool SameIgnoringCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
    {
        const auto lower = [](char c)
        {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

// `object` must be a JSON object, as FindMember requires. A missing member and one of another type
// both give an empty string, so callers need only test for empty.
std::string StringOf(const rapidjson::Value& object, const char* key)
{
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsString() ? member->value.GetString()
                                                                    : std::string();
}

/// A usable wait: a whole number of at least 1 that fits 32 bits.
std::int64_t WaitOf(const rapidjson::Value& object)
{
    const auto member = object.FindMember("retryAfterSeconds");
    // 30 is taken as it is; 0, -5, 30.0 and the string "30" all give kDefaultWait.
    if (member == object.MemberEnd() || !member->value.IsInt() || member->value.GetInt() < 1)
        return kDefaultWait;
    return member->value.GetInt();
}

// A missing or non-Boolean member counts as no error, so the string "true" gives false.
bool ErrorFlag(const rapidjson::Value& object)
{
    const auto member = object.FindMember("error");
    return member != object.MemberEnd() && member->value.IsBool() && member->value.GetBool();
}

// Writes part of a parsed document back to text, so that it can outlive the document.
std::string Compact(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// A null `otp` leaves the member out, while an empty string still writes it with an empty value.
// The writer escapes both values.
std::string Body(const std::string& token, const std::string* otp)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("authenticationChallengeToken");
    writer.String(token.c_str(), static_cast<rapidjson::SizeType>(token.size()));
    if (otp != nullptr)
    {
        writer.Key("otp");
        writer.String(otp->c_str(), static_cast<rapidjson::SizeType>(otp->size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
} // namespace

std::optional<ReasonPage> ReasonFor(const std::string& reason)
{
    struct Known
    {
        const char* reason;
        const char* first;
        bool verifiedDeviceBlock;
    };
    static const Known kReasons[] = {
        {"Untrusted",
         "Perangkat ini tidak terverifikasi sebagai perangkat tepercaya. Untuk meningkatkan keamanan akun "
         "anda, "
         "verifikasikan perangkat ini sebagai perangkat tepercaya\n",
         true},
        {"Expired",
         "Masa berlaku Perangkat Terpecaya anda sudah berakhir . Untuk meningkatkan keamanan akun anda, "
         "verifikasikan ulang perangkat ini sebagai perangkat tepercaya\n\n",
         true},
        {"Dormant",
         "Perangkat anda sudah lama tidak dipakai. Untuk meningkatkan keamanan akun anda, verifikasikan "
         "ulang "
         "perangkat ini dengan Autentikasi 2 Faktor\n\n",
         false},
        {"Drift",
         "Perangkat anda terdeteksi berada di tempat berbeda dengan sebelumnya. Untuk meningkatkan keamanan "
         "akun "
         "anda, verifikasikan ulang perangkat ini dengan Autentikasi 2 Faktor\n\n",
         false},
    };
    for (const Known& known : kReasons)
    {
        if (!SameIgnoringCase(reason, known.reason))
            continue;
        ReasonPage page;
        // Compares pointers, not text: `known` refers to an element of kReasons, so this holds for
        // the first entry alone, "Untrusted". Putting another entry first would hand the trust box
        // to that one.
        page.showTrustBox = known.reason == kReasons[0].reason;
        page.text.push_back(TextRun{known.first, 12, false, false, {}});
        if (known.verifiedDeviceBlock)
            Append(page.text, VerifiedDeviceBlock());
        Append(page.text, DailyLimitBlock());
        return page;
    }
    // A reason outside the table has no page, so the caller must handle the empty optional.
    return std::nullopt;
}

RichText HelpText(const std::string& dataUpdateUrl, const std::string& servicePhone)
{
    RichText text = {
        Bold("Pastikan nomor HP terdaftar masih aktif dan dapat menerima OTP. Jika pengiriman OTP melebihi "
             "batas "
             "harian / gagal segera lakukan "),
        Bold("Pengkinian Data "),
        Bold("atau hubungi Customer Service (" + servicePhone + ") untuk dapat mengakses akun anda.\n"),
        Italic("Ensure your registered phone number is active and able to receive OTP. If OTP delivery "
               "exceeds the "
               "daily limit or fails, please "),
        Italic("update your data "),
        Italic("or contact Customer Service (" + servicePhone + ") to access your account."),
    };
    // The indices count the runs above: 1 is "Pengkinian Data " and 4 is "update your data ".
    // Adding or moving a run means adjusting them.
    text[1].link = dataUpdateUrl;
    text[4].link = dataUpdateUrl;
    return text;
}

RichText CodeSentText(const std::string& phone)
{
    return {
        Bold("Kode Otentikasi telah dikirim ke " + phone +
             " via SMS/WhatsApp.\nSilahkan masukan kode Otentikasi ke dalam kolom tersedia\n"),
        Italic("The authentication code has been sent to " + phone +
               " via SMS/WhatsApp.\nPlease enter the authentication code in the provided field\n"),
    };
}

Offer ParseMethods(const std::string& methodsJson)
{
    Offer offer;
    rapidjson::Document document;
    document.Parse(methodsJson.c_str(), methodsJson.size());
    // Only text that is not JSON, the empty string included, clears `parsed`. Valid JSON other
    // than an array returns the offer with its initial values.
    if (document.HasParseError())
    {
        offer.parsed = false;
        return offer;
    }
    if (!document.IsArray())
        return offer;
    for (const rapidjson::Value& item : document.GetArray())
    {
        // Entries of another shape are skipped without spoiling the rest: [5, {"method": "SMS"}]
        // still offers SMS.
        if (!item.IsObject())
            continue;
        const auto method = item.FindMember("method");
        if (method == item.MemberEnd() || !method->value.IsString())
            continue;
        const std::string name = method->value.GetString();
        // Names must match exactly, case included, unlike the reasons in ReasonFor. Unknown
        // methods are ignored.
        if (name == "SMS")
            offer.sms = true;
        else if (name == "WhatsApp")
            offer.whatsApp = true;
        else if (name == "Authenticator")
            offer.authenticator = true;
    }
    return offer;
}

std::string TokenBody(const std::string& token)
{
    return Body(token, nullptr);
}

std::string OtpBody(const std::string& token, const std::string& otp)
{
    return Body(token, &otp);
}

// The first matching test decides. A Boolean "error" comes before "availableMethods", so a reply
// with both yields no methods; a true one without a string "message" leaves the message empty.
RegisterOutcome ReadRegisterReply(const std::string& body)
{
    RegisterOutcome outcome;
    rapidjson::Document document;
    document.Parse(body.c_str(), body.size());
    if (document.HasParseError())
        outcome.message = kParseFailed;
    else if (!document.IsObject())
        outcome.message = kBadFormat;
    else if (document.HasMember("error") && document["error"].IsBool())
        outcome.message = document["error"].GetBool() ? StringOf(document, "message") : std::string();
    else if (document.HasMember("availableMethods") && document["availableMethods"].IsArray())
        outcome.methods = Compact(document["availableMethods"]);
    else
        outcome.message = kBadFormat;
    return outcome;
}

SendOutcome ReadSendReply(const std::string& body, Method method)
{
    SendOutcome outcome;
    rapidjson::Document document;
    document.Parse(body.c_str(), body.size());
    if (document.HasParseError())
    {
        outcome.message = kParseFailed;
        // No other path in this function clears `reenable`.
        outcome.reenable = false;
        return outcome;
    }
    if (!document.IsObject())
    {
        outcome.message = kBadFormat;
        return outcome;
    }
    const std::string messageId = StringOf(document, "messageId");
    const std::string phone = StringOf(document, "phoneNumber");
    // Both values are needed to count as a send; with either one missing, the reply is examined
    // for a refusal below.
    if (!messageId.empty() && !phone.empty())
    {
        // A WhatsApp send is only believed with a message id of the delivery
        // services; any other id is passed over without a word.
        if (method == Method::Sms || messageId.find("wamid") != std::string::npos ||
            messageId.find("smsmid") != std::string::npos)
        {
            outcome.showOtpPage = true;
            outcome.phone = phone;
            outcome.wait = WaitOf(document);
        }
        return outcome;
    }
    const auto message = document.FindMember("message");
    if (message == document.MemberEnd())
        return outcome;
    // "message" may be an object or a plain string, and either counts only with a true "error".
    // With {"error": true, "message": {"message": "Wait", "retryAfterSeconds": 40}} the text is
    // reported and the code page opens with a wait of 40; a plain string is only reported.
    const bool error = ErrorFlag(document);
    if (message->value.IsObject())
    {
        const std::string text = StringOf(message->value, "message");
        if (error && !text.empty())
        {
            // Refused with a waiting time: the code sent before still holds.
            outcome.message = text;
            outcome.showOtpPage = true;
            // Here the wait is read from inside the message object, not from the top level as
            // after a successful send.
            outcome.wait = WaitOf(message->value);
        }
    }
    else if (message->value.IsString() && error)
        outcome.message = message->value.GetString();
    return outcome;
}

ValidateOutcome ReadValidateReply(int status, const std::string& body)
{
    ValidateOutcome outcome;
    rapidjson::Document document;
    document.Parse(body.c_str(), body.size());
    if (document.HasParseError())
        outcome.message = kParseFailed;
    else if (!document.IsObject())
        outcome.message = kBadFormat;
    else if (status == 200 && document.HasMember("isValidOTP") && document["isValidOTP"].IsBool() &&
             document["isValidOTP"].GetBool())
        outcome.accepted = true;
    else
    {
        // Reached alike by a refused code, a status other than 200 and an "isValidOTP" that is
        // missing or not Boolean. `unlock` is set on this path alone.
        outcome.message = kInvalidOtp;
        outcome.unlock = true;
    }
    return outcome;
}

std::string CountdownText(std::int64_t seconds)
{
    char text[32] = {};
    // 3725 gives 01:02:05. Hours are not cut at two digits, so 360000 gives 100:00:00. The casts
    // are there because %lld needs long long, which std::int64_t need not be.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    return text;
}

Countdown::Tick Countdown::Next()
{
    Tick tick;
    // Zero is shown once before the end is reported: from 2 the calls give 00:00:01, then
    // 00:00:00, and only the third sets `finished`. Further calls repeat that last result.
    if (m_Remaining <= 0)
    {
        tick.label = CountdownText(0);
        tick.finished = true;
        return tick;
    }
    --m_Remaining;
    tick.label = CountdownText(m_Remaining);
    return tick;
}
} // namespace MFAFlow
