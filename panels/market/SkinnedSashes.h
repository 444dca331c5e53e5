#pragma once

#include <string>
#include <vector>

#include <wx/colour.h>

class wxSplitterWindow;

/// The sashes of a book window's splitters, painted in the skin's sash
/// colour; the splitters never unsplit (a double click on a sash is refused).
/// GUI thread only. The owner keeps this object as a member: the splitters
/// are its child windows and no event reaches them once it is gone.
class SkinnedSashes
{
public:
    /// Paints `splitter`'s sash from now on and repaints it when the sash moves.
    void Attach(wxSplitterWindow& splitter);
    /// Takes the skin's sash colour and repaints every attached splitter.
    void ApplyTheme(const std::string& skin);
    const wxColour& GetColour() const { return m_Colour; }

private:
    void Paint(wxSplitterWindow& splitter) const;

    std::vector<wxSplitterWindow*> m_Splitters;
    wxColour m_Colour{128, 128, 128};
};
