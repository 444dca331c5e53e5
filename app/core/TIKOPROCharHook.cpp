#include "app/core/TIKOPROCharHook.h"

#include <array>

#include <wx/defs.h>
#include <wx/string.h>

namespace
{
/// "F" and the key's number, appended: g++ 12's optimiser warns falsely on
/// a literal in front of a temporary string.
std::string FunctionKeyText(int number)
{
    std::string text = "F";
    text += std::to_string(number);
    return text;
}
} // namespace

void TIKOPROCharHook::AddShortcut(const std::string& shortcut, const std::string& command)
{
    m_Commands.try_emplace(command, ShortcutEntry{shortcut, command});
    m_ShortcutMap.emplace(Upper(shortcut), command);
}

void TIKOPROCharHook::SetShortcut(const std::string& command, const std::string& shortcut)
{
    if (const auto known = m_Commands.find(command); known != m_Commands.end())
    {
        m_ShortcutMap.erase(Upper(known->second.m_Shortcut));
        m_Commands.erase(known);
    }
    // The key goes to the command it was just given: bindings of other
    // commands under the new text would otherwise be found first, and a key
    // the user assigned in the settings dialog would run something else.
    // Those commands keep no text of it either, so that rebinding one of
    // them later does not take the key from this one.
    const std::string key = Upper(shortcut);
    const auto [first, last] = m_ShortcutMap.equal_range(key);
    for (auto bound = first; bound != last; ++bound)
        if (const auto other = m_Commands.find(bound->second);
            other != m_Commands.end() && Upper(other->second.m_Shortcut) == key)
            other->second.m_Shortcut.clear();
    m_ShortcutMap.erase(key);
    m_Commands.emplace(command, ShortcutEntry{shortcut, command});
    m_ShortcutMap.emplace(Upper(shortcut), command);
}

TIKOPROCharHook::Lookup TIKOPROCharHook::FindCommand(const std::string& text) const
{
    // Bindings are keyed upper-cased, and a numeric-keypad key reads
    // "... (numpad)": looked up as it stands, no keypad binding would ever
    // be found. multimap::find may land on any of several equal keys;
    // lower_bound is the first bound.
    const std::string key = Upper(text);
    const auto found = m_ShortcutMap.lower_bound(key);
    if (found == m_ShortcutMap.end() || found->first != key)
        return {};
    if (m_Commands.find(found->second) == m_Commands.end())
        return {"", true};
    return {found->second, false};
}

std::string TIKOPROCharHook::ShortcutFromKey(int flags, int keyCode)
{
    return ModifiersToText(flags) + KeyCodeToText(keyCode);
}

std::string TIKOPROCharHook::ModifiersToText(int flags)
{
    std::string text;
    if (flags & CtrlFlag)
        text += "CTRL+";
    if (flags & AltFlag)
        text += "ALT+";
    if (flags & ShiftFlag)
        text += "SHIFT+";
    return text;
}

std::string TIKOPROCharHook::KeyCodeToText(int code)
{
    switch (code)
    {
    case WXK_BACK:
        return "BACK";
    case WXK_TAB:
        return "TAB";
    case WXK_RETURN:
        return "RETURN";
    case WXK_ESCAPE:
        return "ESCAPE";
    case WXK_SPACE:
        return "SPACE";
    case WXK_DELETE:
        return "DELETE";
    case WXK_CANCEL:
        return "CANCEL";
    case WXK_MENU:
        return "MENU";
    case WXK_CAPITAL:
        return "CAPITAL";
    case WXK_END:
        return "END";
    case WXK_HOME:
        return "HOME";
    case WXK_LEFT:
        return "LEFT";
    case WXK_UP:
        return "UP";
    case WXK_RIGHT:
        return "RIGHT";
    case WXK_DOWN:
        return "DOWN";
    case WXK_SELECT:
        return "SELECT";
    case WXK_PRINT:
        return "PRINT";
    case WXK_EXECUTE:
        return "EXECUTE";
    case WXK_SNAPSHOT:
        return "SNAPSHOT";
    case WXK_INSERT:
        return "INSERT";
    case WXK_HELP:
        return "HELP";
    case WXK_MULTIPLY:
        return "*";
    case WXK_ADD:
        return "+";
    case WXK_SEPARATOR:
        return "SEPARATOR";
    case WXK_SUBTRACT:
        return "-";
    case WXK_DECIMAL:
        return ".";
    case WXK_DIVIDE:
        return "/";
    case WXK_PAGEUP:
        return "PAGEUP";
    case WXK_PAGEDOWN:
        return "PAGEDOWN";
    // The mouse buttons, the modifiers themselves, CLEAR, PAUSE and the
    // lock keys have no text.
    case WXK_START:
    case WXK_LBUTTON:
    case WXK_RBUTTON:
    case WXK_MBUTTON:
    case WXK_CLEAR:
    case WXK_SHIFT:
    case WXK_ALT:
    case WXK_CONTROL:
    case WXK_PAUSE:
    case WXK_NUMLOCK:
    case WXK_SCROLL:
        return "";
    default:
        break;
    }
    if (code >= WXK_F1 && code <= WXK_F24)
        return FunctionKeyText(code - WXK_F1 + 1);
    if (code < 256 &&
        ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')))
        return std::string(1, static_cast<char>(code));
    std::string numpad = NumpadKeyToText(code);
    if (numpad.empty())
        return "";
    numpad += " (numpad)";
    return numpad;
}

std::string TIKOPROCharHook::NumpadKeyToText(int code)
{
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9)
        return std::string(1, static_cast<char>('0' + (code - WXK_NUMPAD0)));
    // Numpad F1 reads "F0": the keypad's function keys count from 0.
    if (code >= WXK_NUMPAD_F1 && code <= WXK_NUMPAD_F4)
        return FunctionKeyText(code - WXK_NUMPAD_F1);
    switch (code)
    {
    case WXK_NUMPAD_SPACE:
        return "SPACE";
    case WXK_NUMPAD_TAB:
        return "TAB";
    case WXK_NUMPAD_ENTER:
        return "ENTER";
    case WXK_NUMPAD_HOME:
        return "HOME";
    case WXK_NUMPAD_LEFT:
        return "LEFT";
    case WXK_NUMPAD_UP:
        return "UP";
    case WXK_NUMPAD_RIGHT:
        return "RIGHT";
    case WXK_NUMPAD_DOWN:
        return "DOWN";
    case WXK_NUMPAD_PAGEUP:
        return "PAGEUP";
    case WXK_NUMPAD_PAGEDOWN:
        return "PAGEDOWN";
    case WXK_NUMPAD_END:
        return "END";
    case WXK_NUMPAD_BEGIN:
        return "BEGIN";
    case WXK_NUMPAD_INSERT:
        return "INSERT";
    case WXK_NUMPAD_DELETE:
        return "DELETE";
    case WXK_NUMPAD_EQUAL:
        return "=";
    case WXK_NUMPAD_MULTIPLY:
        return "*";
    case WXK_NUMPAD_ADD:
        return "+";
    case WXK_NUMPAD_SEPARATOR:
        return "SEPARATOR";
    case WXK_NUMPAD_SUBTRACT:
        return "-";
    case WXK_NUMPAD_DECIMAL:
        return ".";
    case WXK_NUMPAD_DIVIDE:
        return "/";
    default:
        return "";
    }
}

std::string TIKOPROCharHook::Upper(const std::string& text)
{
    const wxString wide = wxString::FromUTF8(text);
    // Text that is not UTF-8 stays as it is rather than vanishing.
    if (wide.empty() && !text.empty())
        return text;
    return wide.Upper().utf8_string();
}
