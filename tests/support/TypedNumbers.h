// What the number-field tests of every dialog share: the two number formats
// a test builds (never the machine's), a case of keys typed into a field and
// what the broker must receive for them, the typing itself with real keys
// and a Tab out of the field, and the value a request carried.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <wx/window.h>

#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimProcess.h"

namespace typed_numbers
{
/// "id": grouped with "." and pointed with "," (Indonesian); "en": the other way round.
inline const std::locale& NumberFormat(const std::string& name)
{
    return name == "id" ? DotLocale() : CommaLocale();
}

/// Keys a customer types into one field, in a number format, and the value
/// the request must carry for them as its text; none: the text is refused,
/// said in a message that quotes it, and nothing goes out.
struct TypedCase
{
    const char* format;
    const char* keys;
    std::optional<std::string> sent;
};

/// A case's name for failure messages.
inline std::string Named(const TypedCase& c)
{
    return std::string(c.format) + " \"" + c.keys + "\"";
}

/// Types `keys` into `field` one key at a time, as a customer does, and
/// leaves it with Tab; true once the focus has left with the text kept.
inline bool TypeAndLeave(wxWindow& field, const std::string& keys)
{
    if (const std::string shown = CustomerInput::TypeKeys(field, keys); shown != keys)
    {
        ADD_FAILURE() << "the field shows \"" << shown << "\" for the keys " << keys;
        return false;
    }
    CustomerInput::Press(WXK_TAB);
    if (!PumpUntil([&] { return !IsFocusInWindow(&field); }))
    {
        ADD_FAILURE() << "Tab leaves the focus in the field";
        return false;
    }
    PumpEvents();
    return true;
}

/// Whether a message from the `from`th on quotes `keys`: a number field said it refused them.
inline bool ToldRefused(const MessageBoxCapture& capture, std::size_t from, const std::string& keys)
{
    const std::string quoted = "\"" + keys + "\"";
    for (std::size_t at = from; at < capture.Messages().size(); ++at)
        if (capture.Messages()[at].text.find(quoted) != std::string::npos)
            return true;
    return false;
}

/// The value of `name` in a request body, as text: a member of a JSON
/// object (numbers as the writer wrote them) or a form field. Nothing when
/// the body holds no such value.
inline std::optional<std::string> SentValue(const std::string& body, const std::string& name)
{
    rapidjson::Document json;
    if (!json.Parse(body.c_str()).HasParseError() && json.IsObject())
    {
        const auto member = json.FindMember(name.c_str());
        if (member == json.MemberEnd())
            return std::nullopt;
        if (member->value.IsString())
            return std::string(member->value.GetString());
        // Numbers as they stand in the body, without a parse that could round them.
        const std::string key = "\"" + name + "\":";
        const std::size_t at = body.find(key);
        if (at == std::string::npos)
            return std::nullopt;
        const std::size_t start = at + key.size();
        return body.substr(start, body.find_first_of(",}", start) - start);
    }
    for (std::size_t start = 0; start <= body.size();)
    {
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        if (pair.rfind(name + "=", 0) == 0)
            return pair.substr(name.size() + 1);
        start = end + 1;
    }
    return std::nullopt;
}

/// The value of `name` in each request the simulator received under `request`, in order.
inline std::vector<std::string> SentValues(const SimProcess& sim, const std::string& request,
                                           const std::string& name)
{
    std::vector<std::string> values;
    for (const SimRequest& received : sim.Received(request))
        values.push_back(SentValue(received.body, name).value_or("(none)"));
    return values;
}
} // namespace typed_numbers
