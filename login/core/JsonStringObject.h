#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

/// A compact JSON object whose members are all strings, written in the order
/// given: the body of the trading server's JSON requests. Values are escaped
/// as JSON needs; they are taken as UTF-8.
std::string JsonStringObject(std::initializer_list<std::pair<std::string_view, std::string_view>> members);
