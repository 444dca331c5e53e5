/*
 * Splits and joins a list kept in one text; splitting a joined list gives the same items back as
 * long as none of them holds a ";".
 */
#include "app/core/DefaultWorkspaceList.h"

std::vector<wxString> SplitWorkspaceList(const wxString& text)
{
    std::vector<wxString> items;
    size_t start = 0;
    while (start < text.length())
    {
        const size_t end = text.find(';', start);
        if (end == wxString::npos)
        {
            items.push_back(text.Mid(start));
            break;
        }
        items.push_back(text.Mid(start, end - start));
        // For "a;;b" the start moves from 0 to 2 to 3, and "b" is taken as the rest.
        start = end + 1;
    }
    return items;
}

wxString JoinWorkspaceList(const std::vector<wxString>& items)
{
    wxString text;
    for (const wxString& item : items)
        text << item << ';';
    return text;
}
