#pragma once

#include <wx/scrolwin.h>

class wxBoxSizer;

/// The contract area of "E-Repo": a double-buffered scrolled window with
/// both scroll bars (5 pixels a step across, 20 down) whose entries stack
/// in m_EntrySizer. GUI thread only.
class ERepoScrolledPane : public wxScrolledWindow
{
public:
    explicit ERepoScrolledPane(wxWindow* parent);

    /// Deletes every entry window and empties the sizer.
    void ClearEntries();

    wxBoxSizer* m_EntrySizer = nullptr;
};
