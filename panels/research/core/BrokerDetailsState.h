#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The Broker Details panel's saved state, "broker{sash}[left grid][right
/// grid]", without a window. Any thread.
struct BrokerDetailsState
{
    std::string broker;
    /// The sash position in pixels; none when the braces hold no number.
    std::optional<int> sash;
    std::string left;
    std::string right;

    /// The broker before the first "{", the sash between it and the first
    /// "}", then each grid's settings inside the next two "[...]" after it;
    /// a part not there is empty.
    static BrokerDetailsState Parse(std::string_view text);
    /// The text Parse reads; a missing sash is written as 0.
    std::string Compose() const;
};
