#pragma once

#include "ui/CustomPanel.h"

class ReferenceData;
class TIKOProBrokerCombo;
class wxBoxSizer;

/// Layout of "Broker Details": the broker picker (window 1000) across the
/// top row and below it an empty content row the panel fills (its splitter).
/// No timer, no events. Created with the id -1 and tab traversal whatever
/// is passed; WindowType stays -1 for the panel to set. The picker reads
/// `reference`, which must outlive the panel. GUI thread only.
class BrokerDetailsUI : public CustomPanel
{
public:
    BrokerDetailsUI(wxWindow* parent, const ReferenceData& reference, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);

    TIKOProBrokerCombo* m_BrokerCombo = nullptr;
    /// The content row (horizontal, proportion 1, grown), empty.
    wxBoxSizer* m_ContentSizer = nullptr;
};
