#pragma once

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class wxBoxSizer;
class wxStaticText;

/// Layout of "E-Repo", in Arial 10 point bold: a header row of the
/// customer's account data ("NAME", "SUB ACCOUNT NO.", "SID", "VIRTUAL
/// ACCOUNT NO.", "CASH BALANCE", each with ":" and an empty value) ending in
/// a stretching spacer after which the panel appends its commands; the
/// contract area (m_ContentSizer) for the panel's pane; and a footer with
/// "TOTAL CONTRACT : " and "TOTAL CONTRACT DUE AMOUNT : " and their empty
/// values. Timers 1000 to 1005 (the panel as owner) reach OnTimer1000 to
/// OnTimer1005, which skip unless overridden; none is started here. Created
/// with the id -1 and tab traversal whatever is passed; WindowType -1. The
/// destructor stops the timers and unbinds what the constructor bound.
/// GUI thread only.
class ERepoPanelUI : public CustomPanel
{
public:
    static constexpr int FirstTimerId = 1000;

    ERepoPanelUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                 const wxString& name = wxPanelNameStr);
    ~ERepoPanelUI() override;

    wxBoxSizer* m_MainSizer = nullptr;
    wxBoxSizer* m_HeaderSizer = nullptr;
    wxStaticText* m_NameValue = nullptr;
    wxStaticText* m_SubAccountValue = nullptr;
    wxStaticText* m_SidValue = nullptr;
    wxStaticText* m_VirtualAccountValue = nullptr;
    wxStaticText* m_CashBalanceValue = nullptr;
    wxBoxSizer* m_ContentSizer = nullptr;
    wxPanel* m_FooterPanel = nullptr;
    wxStaticText* m_TotalContractValue = nullptr;
    wxStaticText* m_TotalDueValue = nullptr;
    wxTimer m_Timer1000;
    wxTimer m_Timer1001;
    wxTimer m_Timer1002;
    wxTimer m_Timer1003;
    wxTimer m_Timer1004;
    wxTimer m_Timer1005;

protected:
    virtual void OnTimer1000(wxTimerEvent& event) { event.Skip(); }
    virtual void OnTimer1001(wxTimerEvent& event) { event.Skip(); }
    virtual void OnTimer1002(wxTimerEvent& event) { event.Skip(); }
    virtual void OnTimer1003(wxTimerEvent& event) { event.Skip(); }
    virtual void OnTimer1004(wxTimerEvent& event) { event.Skip(); }
    virtual void OnTimer1005(wxTimerEvent& event) { event.Skip(); }

private:
    using Handler = void (ERepoPanelUI::*)(wxTimerEvent&);
    /// Each timer with its handler, in id order.
    struct TimerSlot
    {
        wxTimer* timer;
        Handler handler;
    };
    TimerSlot Slot(int index);
};
