#pragma once

#include <initializer_list>
#include <string>
#include <utility>

/// A compact JSON object (no white space) of text members in the order
/// given, each value escaped by RapidJSON's writer: the body of the JSON
/// requests whose every value is a string. The texts must outlive the call.
std::string JsonTextObject(std::initializer_list<std::pair<const char*, const std::string*>> members);
