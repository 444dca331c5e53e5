#pragma once

#include "ui/CompositeUI.h"

class wxSplitterWindow;

/// Layout of "Transaction Details": the filter bar, the quote box's row, and
/// in the content row the outer splitter "splitter" (split horizontally) whose
/// lower pane is the inner splitter "ID_SPLITTERWINDOW2" (split vertically).
/// Both have a 3D border and sash with live update, a minimum size of 50 x 50
/// and a sash gravity of 0.5; the outer one keeps panes of at least 20
/// pixels, the inner one of 50. The panes are the subclass's. The erase of
/// the background keeps its default. GUI thread only.
class TransactionDetailsUI : public CompositeUI
{
public:
    TransactionDetailsUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                         wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                         const wxString& name = wxPanelNameStr);

    wxSplitterWindow* m_OuterSplitter = nullptr;
    wxSplitterWindow* m_InnerSplitter = nullptr;
};
