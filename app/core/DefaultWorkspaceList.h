#pragma once

#include <vector>

#include <wx/string.h>

/// The DefaultWorkspace setting as a list: every file followed by ";".
/// Splitting keeps an empty piece between two ";" in a row but adds none for
/// a ";" at the end; joining puts ";" behind every item, so "a;;b" comes
/// back as "a;;b;".
std::vector<wxString> SplitWorkspaceList(const wxString& text);
wxString JoinWorkspaceList(const std::vector<wxString>& items);
