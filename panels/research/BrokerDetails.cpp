/*
 * Shows one broker's buys and sells side by side in two grids with a movable sash between them. A
 * choice in the picker and a restored page both end in SetBroker, which switches the two sides and
 * remembers the broker for the next save. A restored sash position may come before the splitter
 * has its size, so it waits in m_PendingSash and is tried again as the splitter is resized.
 */
#include "panels/research/BrokerDetails.h"

#include <wx/sizer.h>
#include <wx/splitter.h>

#include "engine/reference/ReferenceData.h"
#include "panels/research/BrokDetail.h"
#include "panels/research/core/BrokerDetailsState.h"
#include "ui/CustomGrid.h"
#include "ui/TIKOProBrokerCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/core/Utf8.h"

namespace
{
/// The splitter's window id, the same for every panel of a run.
wxWindowID DetailsSplitterId()
{
    static const wxWindowID id = wxWindow::NewControlId();
    return id;
}
} // namespace

BrokerDetails::BrokerDetails(wxWindow* parent, ReferenceData& reference, Subscriptions& subscriptions,
                             const std::locale& numbers)
    : BrokerDetailsUI(parent, reference)
{
    WindowType = 11;
    m_BrokerCombo->SetDataTable(&reference.GetBrokerListTable());
    m_Splitter = new wxSplitterWindow(this, DetailsSplitterId(), wxDefaultPosition, wxDefaultSize,
                                      wxSP_3D | wxSP_LIVE_UPDATE, "ID_SPLITTERWINDOW1");
    m_Splitter->SetMinSize(wxSize(50, 50));
    // With a minimum above zero, dragging the sash to an edge cannot unsplit the panes;
    // OnSashDoubleClick prevents the same for a double click.
    m_Splitter->SetMinimumPaneSize(20);
    // Both sides share a change of width equally: 100 pixels more give the left pane 50.
    m_Splitter->SetSashGravity(0.5);
    m_Left = new BrokDetail(m_Splitter, subscriptions, numbers, 0);
    m_Right = new BrokDetail(m_Splitter, subscriptions, numbers, 0);
    m_Splitter->Initialize(m_Left);
    m_Splitter->SplitVertically(m_Left, m_Right);
    m_ContentSizer->Add(m_Splitter, 1, wxEXPAND, 0);

    Bind(EVT_TIKOPRO_COMBO, &BrokerDetails::OnBrokerSelected, this, TIKOProBrokerCombo::BrokerId);
    m_Splitter->Bind(wxEVT_SPLITTER_DOUBLECLICKED, &BrokerDetails::OnSashDoubleClick, this);
    m_Splitter->Bind(wxEVT_SIZE, &BrokerDetails::OnSplitterSize, this);
    Layout();
}

void BrokerDetails::ApplyTheme(const std::string& skin)
{
    m_Right->ApplyTheme(skin);
    m_Left->ApplyTheme(skin);
}

wxString BrokerDetails::GetParam() const
{
    BrokerDetailsState state;
    state.broker = Utf8(m_Broker);
    // A position still waiting is saved in place of the current one. If 400 was restored but the
    // splitter is still too narrow, 400 is saved again and not lost.
    state.sash = m_PendingSash.value_or(m_Splitter->GetSashPosition());
    state.left = Utf8(m_Left->GetGrid()->SaveSettings());
    state.right = Utf8(m_Right->GetGrid()->SaveSettings());
    return wxString::FromUTF8(state.Compose());
}

bool BrokerDetails::SetParam(const wxString& param)
{
    const BrokerDetailsState state = BrokerDetailsState::Parse(Utf8(param));
    if (!state.left.empty())
        m_Left->GetGrid()->LoadSettings(wxString::FromUTF8(state.left));
    if (!state.right.empty())
        m_Right->GetGrid()->LoadSettings(wxString::FromUTF8(state.right));
    // A missing, zero or negative position leaves the sash where it is.
    if (state.sash && *state.sash > 0)
    {
        m_PendingSash = state.sash;
        // Tried at once, since a splitter that is already wide enough may get no further size
        // event.
        ApplyPendingSash();
    }
    if (!state.broker.empty())
        SetBroker(wxString::FromUTF8(state.broker));
    return true;
}

void BrokerDetails::SetBroker(const wxString& broker)
{
    if (broker.empty() || m_BrokerCombo->SelectByText(broker, false, true) < 0)
        return;
    BrokDetail* const sides[] = {m_Left, m_Right};
    // Both sides let the old broker go before either takes the new one, so
    // its unsubscribe reaches the stream before the new subscribe.
    for (BrokDetail* side : sides)
        if (side->GetBroker() != broker && !side->GetBroker().empty())
            side->SetBroker(wxEmptyString, 0);
    // The index is also the side: 0 gives the left grid the buys, 1 gives the right one the sells.
    // A side already on this broker is skipped, because BrokDetail::SetBroker would drop its topic
    // and subscribe afresh.
    for (int side = 0; side < 2; ++side)
        if (sides[side]->GetBroker() != broker)
            sides[side]->SetBroker(broker, side);
    m_Broker = broker;
}

void BrokerDetails::OnBrokerSelected(TIKOProComboEvent& /*event*/)
{
    // The picker's text is cut at its first blank; a text without one is taken whole.
    const wxString broker = m_BrokerCombo->GetValue().BeforeFirst(' ');
    if (!broker.empty())
        SetBroker(broker);
}

void BrokerDetails::OnSashDoubleClick(wxSplitterEvent& event)
{
    // Both sides always show: the panes are never unsplit.
    event.Veto();
}

void BrokerDetails::OnSplitterSize(wxSizeEvent& event)
{
    event.Skip();
    // After the splitter's own handling has laid the panes out.
    if (m_PendingSash)
        CallAfter(&BrokerDetails::ApplyPendingSash);
}

void BrokerDetails::ApplyPendingSash()
{
    // The splitter must be wider than the position: 400 waits at a width of 400 and is applied at
    // 401.
    if (!m_PendingSash || m_Splitter->GetClientSize().x <= *m_PendingSash)
        return;
    m_Splitter->SetSashPosition(*m_PendingSash);
    // Cleared once applied, so that later resizes do not undo the user's own dragging.
    m_PendingSash.reset();
}
