#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/core/TIKOPROCharHook.h"

/// One command of the built-in profile.
struct DefaultShortcut
{
    const char* command;
    const char* shortcut;
    /// Its category, untranslated ("Display", "Market", ...).
    const char* category;
    /// The account command it runs (PinCommands); 0 for a window's handler
    /// or nothing.
    int pinCode;
};

/// The built-in profile's commands, in the order they are bound: "Regional
/// Index" comes before "Research", so their shared CTRL+I finds the first.
std::span<const DefaultShortcut> DefaultShortcuts();

/// The main window's shortcut profiles, the active one and the commands by
/// category as the settings dialog lists them, with "Keyconfig.conf":
/// UTF-8 without a byte-order mark, every line ended by CR LF; per profile
/// "#" name "#", then "command=SHORTCUT" per binding in the profile's
/// binding order. Not thread-safe: the GUI thread owns it.
class ShortcutProfiles
{
public:
    /// The file's name, in the working directory.
    static constexpr const char* FileName = "Keyconfig.conf";

    /// Makes "Default Profile" from DefaultShortcuts, the translated category
    /// names and the categories' commands, and appends the profile.
    void BuildDefaultShortcutProfile();
    /// Applies the file to the active profile: every non-empty line but the
    /// header "#Default Profile#" (any case) is split at its first "=" into
    /// a command and its shortcut, nothing trimmed, and set; the first
    /// category holding the command shows the new text. The encoding is
    /// read from a byte-order mark, else UTF-8, else Windows-1252; lines may
    /// end in CR LF, LF or CR. Commands left without a key (another took
    /// it) show none. A missing file is created empty. False when
    /// it can be neither read nor created.
    bool LoadShortcutFile(const std::filesystem::path& file);
    /// Writes every profile (ShortcutFileText) over the file in one atomic
    /// replace and shows the written texts in the categories. False, with
    /// the old file kept, when the write fails.
    bool SaveShortcutFile(const std::filesystem::path& file);
    /// The file's bytes for the profiles as they are.
    std::string ShortcutFileText() const;

    /// The active profile.
    TIKOPROCharHook& GetActiveProfile()
    {
        return m_ShortcutProfiles.at(static_cast<size_t>(m_ActiveShortcutProfile));
    }
    const TIKOPROCharHook& GetActiveProfile() const
    {
        return m_ShortcutProfiles.at(static_cast<size_t>(m_ActiveShortcutProfile));
    }
    /// Replaces the active profile (the settings dialog's edited copy).
    void SetActiveProfile(const TIKOPROCharHook& profile) { GetActiveProfile() = profile; }
    int GetActiveIndex() const { return m_ActiveShortcutProfile; }
    const std::vector<TIKOPROCharHook>& GetProfiles() const { return m_ShortcutProfiles; }
    /// The translated category names, in the built-in order.
    const std::vector<std::string>& GetCategoryNames() const { return m_ShortcutCategoryNames; }
    /// Translated category name -> (command -> shortcut text shown).
    const std::map<std::string, std::map<std::string, std::string>>& GetCategories() const
    {
        return m_ShortcutCategories;
    }

private:
    /// The first category, in name order, holding `command` shows `shortcut`.
    void ShowInCategory(const std::string& command, const std::string& shortcut);
    /// Commands whose key another command took show no text.
    void ClearTakenInCategories();

    int m_ActiveShortcutProfile = 0;
    std::vector<TIKOPROCharHook> m_ShortcutProfiles;
    std::vector<std::string> m_ShortcutCategoryNames;
    std::map<std::string, std::map<std::string, std::string>> m_ShortcutCategories;
};
