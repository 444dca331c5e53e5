#pragma once

#include <wx/panel.h>

class wxRichTextCtrl;

/// One text page of "Company Profile" ("Profile", "IPO", "Stock Holders",
/// "Directors", "Commissioners"): a read-only rich-text control with both
/// scroll bars, no border and every key for itself, empty, filling the page
/// within a border of 5. A plain wxPanel: no events of its own. Created
/// with the id -1 and tab traversal whatever is passed. GUI thread only.
class CorpActionUI : public wxPanel
{
public:
    CorpActionUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                 const wxString& name = wxPanelNameStr);

    wxRichTextCtrl* m_RichText = nullptr;
};
