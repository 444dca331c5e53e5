#pragma once

#include <locale>
#include <optional>
#include <string>

#include "panels/research/BrokerDetailsUI.h"

class BrokDetail;
class Subscriptions;
class TIKOProComboEvent;
class wxSizeEvent;
class wxSplitterEvent;
class wxSplitterWindow;

/// "Broker Details" (window type 11): one broker's trades of the day as
/// they happen, its buys on the left and its sells on the right, two
/// BrokDetail panels in a splitter whose sash cannot be double-clicked away.
/// Picking a broker shows it on both sides; a side already on that broker
/// is left alone. The concerns outlive the panel. GUI thread only.
class BrokerDetails : public BrokerDetailsUI
{
public:
    BrokerDetails(wxWindow* parent, ReferenceData& reference, Subscriptions& subscriptions,
                  const std::locale& numbers);

    /// The skin of the right, then the left side's grid.
    void ApplyTheme(const std::string& skin) override;
    /// "broker{sash}[left grid][right grid]".
    wxString GetParam() const override;
    /// Restores that text: the grids' settings, the sash once the splitter
    /// has its width, and a broker the picker knows (SetBroker). True.
    bool SetParam(const wxString& param) override;
    /// Shows `broker` on each side not already on it (case-sensitive) and
    /// remembers it; a broker the picker cannot find changes nothing.
    void SetBroker(const wxString& broker);

    BrokDetail& GetLeft() { return *m_Left; }
    BrokDetail& GetRight() { return *m_Right; }
    wxSplitterWindow& GetSplitter() { return *m_Splitter; }

private:
    void OnBrokerSelected(TIKOProComboEvent& event);
    void OnSashDoubleClick(wxSplitterEvent& event);
    void OnSplitterSize(wxSizeEvent& event);
    /// Moves the sash to the restored position once the splitter is wide enough.
    void ApplyPendingSash();

    wxSplitterWindow* m_Splitter = nullptr;
    BrokDetail* m_Left = nullptr;
    BrokDetail* m_Right = nullptr;
    wxString m_Broker;
    std::optional<int> m_PendingSash;
};
