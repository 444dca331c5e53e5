#pragma once

#include <string>
#include <string_view>

/// The watch-list window's state text, export file and sheet. Pure
/// functions; any thread.
namespace PersonalQuoteTexts
{
/// name + "[" + the grid's settings + "]".
struct State
{
    std::string name;
    /// The text between the first "[" and the next "]"; loaded only when
    /// longer than 2 characters.
    std::string settings;
    bool loadSettings = false;
};
std::string FormatState(std::string_view name, std::string_view settings);
State ParseState(std::string_view text);

/// "PersonalQuote_<name>_YYYY_MMMM_DDDD.xlsx": the month and the day padded
/// to four digits, as the file names of this export have always been.
std::string ExportName(std::string_view name, int year, int month, int day);
/// A sheet name the workbook accepts, made from the list's name: cut to 31
/// characters, every one of []:*?/\ made "_", an apostrophe at either end
/// too, "Sheet1" for an empty name.
std::string SheetName(std::string_view name);
} // namespace PersonalQuoteTexts
