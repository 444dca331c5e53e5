#include "engine/display/Display.h"

#include <stdexcept>

namespace
{
// A LANG naming a locale the machine lacks makes std::locale("") throw;
// numbers then fall back to the classic format rather than the program
// failing to start.
std::locale UserDefaultLocale()
{
    try
    {
        return std::locale("");
    }
    catch (const std::runtime_error&)
    {
        return std::locale::classic();
    }
}
} // namespace

Display::Display() : m_NumberLocale(UserDefaultLocale()) {}
