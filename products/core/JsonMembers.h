#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/fwd.h>

class wxDateTime;

/// Reads the members of one object of a reply: a member counts only when it
/// is present and of the JSON kind asked for; otherwise (absent, null,
/// another kind) the reader gives its empty value. Reads nothing when the
/// value it was given is not an object. The value must outlive the reader.
class JsonMembers
{
public:
    explicit JsonMembers(const rapidjson::Value& object) : m_Object(object) {}

    /// The member's value, of any kind; nullptr when absent.
    const rapidjson::Value* Find(const char* key) const;
    /// A string member's whole text (a "\u0000" inside it included); "" otherwise.
    std::string Text(const char* key) const;
    /// Whether the member is a string, empty or not.
    bool HasText(const char* key) const;
    /// A whole number that fits an int: a JSON integer, or a float with no
    /// fraction (120.0 reads 120); 0 otherwise (120.5, "120", true).
    int Int(const char* key) const;
    /// Whether the member is a whole number that fits an int, as Int reads it.
    bool HasInt(const char* key) const;
    /// A whole number that fits 64 bits, as Int reads it; 0 otherwise.
    std::int64_t Int64(const char* key) const;
    /// Whether the member is a whole number that fits 64 bits.
    bool HasInt64(const char* key) const;
    /// Any JSON number, integral or not, as a double; 0 otherwise.
    double Number(const char* key) const;
    /// A JSON boolean; false otherwise.
    bool Bool(const char* key) const;
    /// An object member; a reader of nothing otherwise.
    JsonMembers Object(const char* key) const;
    /// An array member; nullptr otherwise.
    const rapidjson::Value* Array(const char* key) const;
    /// A string member read by ReadIsoDateTime; invalid otherwise.
    wxDateTime DateTime(const char* key) const;

private:
    const rapidjson::Value& m_Object;
};

/// "YYYY-MM-DDTHH:MM:SS" exactly (digits where digits stand, a real day and
/// time of day), as local time; any other text, a date alone or a zone or
/// fraction after the seconds included, gives an invalid date-time.
wxDateTime ReadIsoDateTime(const std::string& text);
