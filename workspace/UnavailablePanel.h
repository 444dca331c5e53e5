#pragma once

#include "ui/CustomPanel.h"

/// Stands in a tab for a saved window whose kind has no panel in this build
/// yet: it says so, and saves the window's type and parameter back as they
/// were read, so that a later build brings the window back. GUI thread only.
class UnavailablePanel : public CustomPanel
{
public:
    UnavailablePanel(wxWindow* parent, int windowType, const wxString& param);

    wxString GetParam() const override { return m_Param; }
    /// Keeps the text unchanged: it is the saved window's, not this panel's.
    bool SetParam(const wxString& param) override;

private:
    wxString m_Param;
};
