#include "ui/OrderBoardPanel.h"

#include "ui/DialogBase.h"
#include "ui/OrderBoardPanelEvent.h"

const wxColour OrderBoardPanel::PressedBackground(0, 0, 0);
const wxColour OrderBoardPanel::PressedText(255, 255, 255);
const wxColour OrderBoardPanel::PressedFocusedText(200, 200, 200);
const wxColour OrderBoardPanel::ReleasedBackground(255, 255, 255);
const wxColour OrderBoardPanel::ReleasedText(0, 0, 0);
const wxColour OrderBoardPanel::ReleasedFocusedText(40, 40, 40);

OrderBoardPanel::OrderBoardPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos)
    : OrderBoardPanelUI(parent, id, pos, wxDefaultSize, wxTAB_TRAVERSAL), m_Toggles{
                                                                              m_toggleBtn1, m_toggleBtn2,
                                                                              m_toggleBtn3, m_toggleBtn4}
{
    Press(0);
    UpdateToggleColours();
}

wxToggleButton* OrderBoardPanel::GetToggle(int index) const
{
    return index >= 0 && index < 4 ? m_Toggles[static_cast<std::size_t>(index)] : nullptr;
}

void OrderBoardPanel::Press(int index)
{
    for (int i = 0; i < 4; ++i)
        m_Toggles[static_cast<std::size_t>(i)]->SetValue(i == index);
}

void OrderBoardPanel::SetSelection(int selection)
{
    m_Selection = selection;
    if (selection >= 0 && selection < 4)
        Press(selection);
    UpdateToggleColours();
}

void OrderBoardPanel::OnClick(int index, wxCommandEvent& /*event*/)
{
    m_Selection = index;
    // The toolkit has just released the toggle when it was pressed already:
    // press it again, so that one toggle is always pressed.
    Press(index);
    if (wxWindow* parent = DialogBase::OwnerOf(*this))
    {
        OrderBoardPanelEvent chosen(GetId(), index);
        chosen.SetEventObject(parent);
        // Queued, not processed: the owner sees the choice after the click has ended.
        parent->GetEventHandler()->AddPendingEvent(chosen);
    }
    UpdateToggleColours();
}

void OrderBoardPanel::OnFocusChange(int index, bool gained, wxFocusEvent& event)
{
    event.Skip();
    // Taken from the toggles' own focus events: the toolkit's focus query
    // lags behind them, and without a window manager may name no window.
    if (gained)
        m_Focused = index;
    else if (m_Focused == index)
        m_Focused = -1;
    UpdateToggleColours();
}

void OrderBoardPanel::UpdateToggleColours()
{
    for (int i = 0; i < 4; ++i)
    {
        wxToggleButton* toggle = m_Toggles[static_cast<std::size_t>(i)];
        const bool hasFocus = i == m_Focused;
        if (toggle->GetValue())
        {
            toggle->SetBackgroundColour(PressedBackground);
            toggle->SetForegroundColour(hasFocus ? PressedFocusedText : PressedText);
        }
        else
        {
            toggle->SetBackgroundColour(ReleasedBackground);
            toggle->SetForegroundColour(hasFocus ? ReleasedFocusedText : ReleasedText);
        }
        toggle->Refresh();
    }
}
