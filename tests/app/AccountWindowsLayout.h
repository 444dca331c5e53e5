// A saved workspace page of one account's windows, as a layout file holds it.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>

/// A page with the portfolio, the order list and the trade list of
/// `account` side by side, in the layout file's format (".kxw").
inline std::string AccountWindowsLayout(const std::string& account)
{
    std::string layout =
        R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":599,"Right":1199,"Docked":true,)"
        R"("Orientation":1,"ALI":1,"Children":[)";
    const struct
    {
        int left;
        int type;
        const char* settings;
    } windows[] = {{0, 20, "[][]"}, {400, 18, "[]"}, {800, 19, "[]"}};
    for (std::size_t i = 0; i < std::size(windows); ++i)
    {
        const auto& window = windows[i];
        layout.append(i == 0 ? "" : ",")
            .append(R"({"Name":"","Top":0,"Left":)")
            .append(std::to_string(window.left))
            .append(R"(,"Bottom":599,"Right":)")
            .append(std::to_string(window.left + 399))
            .append(R"(,"Docked":true,"Index":)")
            .append(std::to_string(i))
            .append(R"(,"ALI":0,"Windows":[{"WindowType":)")
            .append(std::to_string(window.type))
            .append(R"(,"Param":")")
            .append(account)
            .append(window.settings)
            .append(R"("}]})");
    }
    return layout.append("]}\n\n");
}
