#pragma once

#include <optional>
#include <string>

/// The profit-and-loss window's saved state, "[account][stock][start]
/// [end][Out grid settings][In/Out grid settings]": dates year-month-day as
/// the pickers last held them, the settings as the grids save them.
struct PnlState
{
    std::string account;
    std::string stock;
    std::string start;
    std::string end;
    std::string outSettings;
    std::string inOutSettings;

    /// The state text.
    std::string Format() const;
    /// Each field is the text between the next "[" and the "]" after it;
    /// fields the text lacks stay empty.
    static PnlState Parse(const std::string& text);

    bool operator==(const PnlState&) const = default;
};
