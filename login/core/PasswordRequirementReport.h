#pragma once

#include <string>

#include <rapidjson/document.h>

/// The text that tells the user why the server refused a new password, built
/// from one reply object: its "message" (and "The Password:" when the message
/// speaks of "requirements"), then one line per password rule the object
/// names with a boolean: "[*]" for a rule the password breaks (true), "[ ]"
/// for one it meets (false). Every line ends in "\r\n". Empty when the object
/// holds none of these members.
std::string BuildRequirementReport(const rapidjson::Value& reply);
