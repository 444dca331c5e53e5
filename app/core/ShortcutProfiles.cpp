/*
 * Holds the built-in shortcuts and moves bindings between the profiles in memory, the category
 * lists and the key file. BuildDefaultShortcutProfile has to run first, because loading works on
 * an active profile and on categories that already exist. Loading decodes the file, sets one
 * binding per line in the active profile and mirrors it in the categories; saving refreshes the
 * categories from the profiles and then writes the text. The category lists are a second copy of
 * the bindings, so both paths also blank the commands that lost their key.
 */
#include "app/core/ShortcutProfiles.h"

#include <fstream>
#include <iterator>
#include <string_view>

#include <wx/convauto.h>
#include <wx/intl.h>
#include <wx/string.h>

#include "platform/AtomicFile.h"
#include "platform/ByteOrderMark.h"

namespace
{
// Each category here must also stand in CategoryOrder, otherwise the build would create a list
// that the category names do not mention.
constexpr DefaultShortcut DefaultShortcutTable[] = {
    {"Help", "F1", "Information", 0},
    {"Buy", "F2", "Market", 5},
    {"Sell", "F4", "Market", 6},
    {"Full Screen", "F11", "Skin", 0},
    {"New Workspace", "CTRL+N", "Display", 0},
    {"Open Workspace", "CTRL+O", "Display", 0},
    {"Save", "CTRL+S", "Display", 0},
    {"Save As", "CTRL+SHIFT+S", "Display", 0},
    {"Exit", "ALT+F4", "Display", 0},
    {"Copy to Clipboard", "CTRL+C", "Display", 0},
    {"Running Trade", "ALT+1", "Market", 0},
    {"Market Quote", "ALT+2", "Market", 0},
    {"Market Index", "ALT+3", "Market", 0},
    {"Market Broker", "ALT+4", "Market", 0},
    {"Market Broker Activities", "ALT+5", "Market", 0},
    {"Market Broker Details", "ALT+6", "Market", 0},
    {"Portfolio", "CTRL+P", "Accounts", 0},
    {"Order List", "F10", "Accounts", 0},
    {"Trade List", "F12", "Accounts", 0},
    {"Conditional Order", "F7", "Accounts", 0},
    {"Combined Portfolio", "CTRL+B", "Accounts", 9},
    {"Trade History", "CTRL+Y", "Accounts", 0},
    {"Cash Withdraw", "CTRL+H", "Accounts", 19},
    {"Regional Index", "CTRL+I", "Information", 0},
    {"Currencies", "CTRL+U", "Information", 0},
    {"Research", "CTRL+I", "Information", 0},
    {"News", "CTRL+E", "Information", 0},
    {"Financial Report", "ALT+F", "Information", 0},
    {"Corp. Action", "ALT+C", "Information", 0},
    {"Warrants", "ALT+W", "Information", 0},
    {"RUPS", "ALT+R", "Information", 0},
    {"Complete Book", "CTRL+1", "Stock", 0},
    {"Order Book", "CTRL+2", "Stock", 0},
    {"Trade Book", "CTRL+3", "Stock", 0},
    {"Stock Summary", "CTRL+4", "Stock", 0},
    {"Stock Details", "CTRL+5", "Stock", 0},
    {"Stock Adv", "CTRL+6", "Stock", 0},
    {"Stock Charts", "CTRL+7", "Stock", 0},
    {"Quick Chart", "CTRL+Q", "Stock", 0},
    {"Stock Price History", "CTRL+8", "Stock", 0},
    {"Stock Order Queue", "CTRL+9", "Stock", 0},
    {"Stock Order Tracking", "CTRL+0", "Stock", 0},
};

constexpr const char* CategoryOrder[] = {"Display", "Market", "Stock", "Information", "Accounts", "Skin"};

// The translated text is the key of the category map, so creating a list and filling it must both
// go through here to meet at the same entry.
std::string TranslatedCategory(const char* name)
{
    return wxGetTranslation(name).utf8_string();
}

/// The file's bytes as text: a byte-order mark decides; without one UTF-8,
/// and Windows-1252 when the bytes are not UTF-8.
wxString DecodeShortcutFile(std::string_view bytes)
{
    bytes = WithoutByteOrderMark(bytes);
    // Returning here for no bytes lets an empty text further down be taken as a failed conversion.
    if (bytes.empty())
        return {};
    // The converter remembers the encoding it detected, so each file gets a fresh one.
    wxConvAuto conversion(wxFONTENCODING_CP1252);
    wxString text(bytes.data(), conversion, bytes.size());
    // A BOM-less file that is not UTF-8 can still fail the fallback's
    // conversion on a byte Windows-1252 leaves undefined: read it as Latin-1
    // rather than lose the file.
    if (text.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return text;
}
} // namespace

std::span<const DefaultShortcut> DefaultShortcuts()
{
    return DefaultShortcutTable;
}

void ShortcutProfiles::BuildDefaultShortcutProfile()
{
    TIKOPROCharHook profile("Default Profile");
    m_ShortcutCategoryNames.clear();
    m_ShortcutCategories.clear();
    for (const char* category : CategoryOrder)
    {
        m_ShortcutCategoryNames.push_back(TranslatedCategory(category));
        // Indexing alone creates the empty list, so a category exists even if no command falls
        // into it.
        m_ShortcutCategories[m_ShortcutCategoryNames.back()];
    }
    for (const DefaultShortcut& entry : DefaultShortcutTable)
    {
        profile.AddShortcut(entry.shortcut, entry.command);
        m_ShortcutCategories[TranslatedCategory(entry.category)][entry.command] = entry.shortcut;
    }
    m_ShortcutProfiles.push_back(std::move(profile));
}

// A command that no category holds is ignored, not added, so a name found only in the file never
// appears in the lists.
void ShortcutProfiles::ShowInCategory(const std::string& command, const std::string& shortcut)
{
    for (auto& [name, commands] : m_ShortcutCategories)
    {
        if (const auto found = commands.find(command); found != commands.end())
        {
            found->second = shortcut;
            return;
        }
    }
}

void ShortcutProfiles::ClearTakenInCategories()
{
    const TIKOPROCharHook& profile = GetActiveProfile();
    for (auto& [name, commands] : m_ShortcutCategories)
    {
        for (auto& [command, shortcut] : commands)
        {
            // A command the profile does not know keeps its text; only a known one with an empty
            // shortcut is blanked.
            const auto known = profile.GetCommands().find(command);
            if (known != profile.GetCommands().end() && known->second.m_Shortcut.empty())
                shortcut.clear();
        }
    }
}

bool ShortcutProfiles::LoadShortcutFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::exists(file, error))
    {
        // Created with the usual 0666 before the process's creation mask.
        std::ofstream created(file, std::ios::binary);
        // The profile keeps its bindings here: true means only that the empty file could be
        // created, which fails for instance when its folder is missing.
        return static_cast<bool>(created);
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const wxString text = DecodeShortcutFile(bytes);

    TIKOPROCharHook& profile = GetActiveProfile();
    size_t start = 0;
    // On a last line without a line end, end is the length and start becomes one more, which stops
    // the loop. A text that ends in a line end gives one more empty line, which is skipped.
    while (start <= text.length())
    {
        size_t end = text.find_first_of("\r\n", start);
        if (end == wxString::npos)
            end = text.length();
        const wxString line = text.Mid(start, end - start);
        start = end + 1;
        // Takes CR LF as one line end: with "A=F1" before it, the CR is at 4, so start becomes 5
        // and then 6.
        if (end < text.length() && text[end] == '\r' && end + 1 < text.length() && text[end + 1] == '\n')
            ++start;
        if (line.empty() || line.IsSameAs("#Default Profile#", false))
            continue;
        // "Buy=F3" splits at 3 into "Buy" and "F3". Only the first "=" counts, so "Buy=CTRL+="
        // keeps "CTRL+=" as its shortcut. Without any "=" the whole line is the command and its
        // shortcut is empty.
        const size_t equals = line.find('=');
        const std::string name = line.Left(equals).utf8_string();
        const std::string value =
            equals == wxString::npos ? std::string() : line.Mid(equals + 1).utf8_string();
        if (name.empty())
            continue;
        profile.SetShortcut(name, value);
        ShowInCategory(name, value);
    }
    // Has to follow the last line, since a later line can take the key of a command already shown.
    ClearTakenInCategories();
    return true;
}

// The pairs hold the shortcut first, but the file wants the command first: F2 bound to Buy becomes
// "Buy=F2". Reading the file back relies on that order.
std::string ShortcutProfiles::ShortcutFileText() const
{
    std::string bytes;
    for (const TIKOPROCharHook& profile : m_ShortcutProfiles)
    {
        bytes += "#";
        bytes += profile.GetProfileName();
        bytes += "#\r\n";
        for (const auto& [shortcut, command] : profile.GetShortcutMap())
        {
            bytes += command;
            bytes += "=";
            bytes += shortcut;
            bytes += "\r\n";
        }
    }
    return bytes;
}

bool ShortcutProfiles::SaveShortcutFile(const std::filesystem::path& file)
{
    // With several profiles, a later one's text replaces an earlier one's in the lists. This
    // happens before the write, so the lists are refreshed even when the write fails.
    for (const TIKOPROCharHook& profile : m_ShortcutProfiles)
        for (const auto& [shortcut, command] : profile.GetShortcutMap())
            ShowInCategory(command, shortcut);
    ClearTakenInCategories();
    return ReplaceFileAtomically(file, ShortcutFileText());
}
