#pragma once

#include <map>
#include <string>

class wxKeyEvent;

/// One binding of a profile: the shortcut text exactly as it was given
/// (not upper-cased) and the command it runs.
struct ShortcutEntry
{
    std::string m_Shortcut;
    std::string m_Command;
};

/// One keyboard-shortcut profile: command names bound to shortcut texts
/// ("F2", "CTRL+N", "CTRL+SHIFT+S": the modifiers always in the order
/// "CTRL+", "ALT+", "SHIFT+", then the key's text). A value: copies carry
/// both maps and the name, so an editor works on a copy and assigns it back.
/// Texts are UTF-8; comparisons are case-sensitive unless said otherwise.
class TIKOPROCharHook
{
public:
    /// The command found for a shortcut text. `unused` when the text is
    /// bound to a command the profile no longer knows.
    struct Lookup
    {
        std::string command;
        bool unused = false;
    };

    /// Modifier flags of ShortcutFromKey and ModifiersToText (the toolkit's
    /// accelerator flags).
    static constexpr int AltFlag = 1;
    static constexpr int CtrlFlag = 2;
    static constexpr int ShiftFlag = 4;

    TIKOPROCharHook() = default;
    explicit TIKOPROCharHook(std::string name) : m_ProfileName(std::move(name)) {}
    TIKOPROCharHook(const TIKOPROCharHook&) = default;
    TIKOPROCharHook& operator=(const TIKOPROCharHook&) = default;
    TIKOPROCharHook(TIKOPROCharHook&&) = default;
    TIKOPROCharHook& operator=(TIKOPROCharHook&&) = default;
    virtual ~TIKOPROCharHook() = default;

    /// Adds `command` unless the profile knows it already (its entry then
    /// stays), and always binds the upper-cased `shortcut` to it, after any
    /// other command bound to the same text.
    void AddShortcut(const std::string& shortcut, const std::string& command);
    /// Rebinds `command`: every binding under its old text goes, other
    /// commands' bindings under that text included, then its entry. Bindings
    /// of other commands under the new text go too: the key is the
    /// command's now. The new entry and the binding of the upper-cased
    /// `shortcut` follow.
    void SetShortcut(const std::string& command, const std::string& shortcut);
    /// The command bound to `text`, upper-cased as the bindings are (so a
    /// keypad key's "... (numpad)" finds its binding); the first bound wins.
    /// Empty when nothing is bound.
    Lookup FindCommand(const std::string& text) const;
    /// FindCommand's command; for a command the profile no longer knows it
    /// shows "shortcut is not used!" and answers "". GUI thread only (defined
    /// with the windows, in app/TIKOPROCharHookKeys.cpp).
    std::string GetCommand(const std::string& text) const;

    const std::map<std::string, ShortcutEntry>& GetCommands() const { return m_Commands; }
    const std::multimap<std::string, std::string>& GetShortcutMap() const { return m_ShortcutMap; }
    const std::string& GetProfileName() const { return m_ProfileName; }
    void SetProfileName(const std::string& name) { m_ProfileName = name; }

    /// The shortcut text of a key press: ModifiersToText(flags) then
    /// KeyCodeToText(keyCode). `flags`: control 2, alt 1, shift 4.
    static std::string ShortcutFromKey(int flags, int keyCode);
    /// ShortcutFromKey of the event's modifiers and key code. Defined with
    /// the windows (app/TIKOPROCharHookKeys.cpp): key events need the GUI.
    static std::string ShortcutFromKeyEvent(const wxKeyEvent& event);
    /// "CTRL+" for flag 2, then "ALT+" for 1, then "SHIFT+" for 4.
    static std::string ModifiersToText(int flags);
    /// The text of a toolkit key code; "" for keys without one (the
    /// modifiers themselves among them).
    static std::string KeyCodeToText(int code);
    /// The text of a numeric-keypad key code ("0".."9", "F0".."F3", "ENTER",
    /// ...); "" for any other code.
    static std::string NumpadKeyToText(int code);
    /// `text` upper-cased (Unicode-aware), as the bindings are keyed.
    static std::string Upper(const std::string& text);

private:
    std::map<std::string, ShortcutEntry> m_Commands;
    std::multimap<std::string, std::string> m_ShortcutMap;
    std::string m_ProfileName;
};
