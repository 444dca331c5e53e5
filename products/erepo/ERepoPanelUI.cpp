/*
 * Builds the page's frame from three stacked parts, header, content and footer, and connects six
 * timers to virtual handlers. Derived panels fill the content sizer, append to the header and
 * override the handlers they need. Constructor and destructor both walk the timers through Slot,
 * so what is bound and what is unbound cannot drift apart.
 */
#include "products/erepo/ERepoPanelUI.h"

#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// Must match the cases of Slot: a seventh timer needs a member, a handler and a case there as well
// as a higher count.
constexpr int kTimerCount = 6;
} // namespace

ERepoPanelUI::ERepoPanelUI(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos, const wxSize& size,
                           long /*style*/, const wxString& name)
    : CustomPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name)
{
    // Where Arial is not installed, fontconfig gives its metric substitute.
    SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial"));
    m_MainSizer = new wxBoxSizer(wxVERTICAL);
    m_HeaderSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* captions = new wxBoxSizer(wxVERTICAL);
    auto* colons = new wxBoxSizer(wxVERTICAL);
    auto* values = new wxBoxSizer(wxVERTICAL);
    // Addresses of the members, so that the loop below can create the controls and store them. The
    // order has to follow captionTexts, since only the position ties a value to its caption.
    wxStaticText** valueMembers[] = {&m_NameValue, &m_SubAccountValue, &m_SidValue, &m_VirtualAccountValue,
                                     &m_CashBalanceValue};
    const char* captionTexts[] = {"NAME", "SUB ACCOUNT NO.", "SID", "VIRTUAL ACCOUNT NO.", "CASH BALANCE"};
    for (const char* caption : captionTexts)
        captions->Add(new wxStaticText(this, wxID_ANY, caption), 1, wxALL, 1);
    // Five colons for five captions. The three columns are stretched to one height and share it
    // equally among their entries, so the rows line up only while the counts agree.
    for (int i = 0; i < 5; ++i)
        colons->Add(new wxStaticText(this, wxID_ANY, ":"), 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 1);
    for (wxStaticText** value : valueMembers)
    {
        *value = new wxStaticText(this, wxID_ANY, wxEmptyString);
        values->Add(*value, 1, wxALL, 1);
    }
    m_HeaderSizer->Add(captions, 1, wxEXPAND, 0);
    m_HeaderSizer->Add(colons, 0, wxEXPAND, 0);
    m_HeaderSizer->Add(values, 1, wxEXPAND, 0);
    m_HeaderSizer->AddStretchSpacer(1);
    m_MainSizer->Add(m_HeaderSizer, 0, wxEXPAND, 0);

    m_ContentSizer = new wxBoxSizer(wxVERTICAL);
    // The only part with a proportion above 0, so it takes the height that header and footer
    // leave.
    m_MainSizer->Add(m_ContentSizer, 1, wxEXPAND, 0);

    auto* footerRow = new wxBoxSizer(wxHORIZONTAL);
    m_FooterPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* footer = new wxBoxSizer(wxHORIZONTAL);
    const int centred = wxALL | wxALIGN_CENTER_VERTICAL;
    // The footer's texts are children of m_FooterPanel, not of the page, because the sizer that
    // places them belongs to that panel.
    footer->Add(new wxStaticText(m_FooterPanel, wxID_ANY, "TOTAL CONTRACT : "), 0, centred, 5);
    m_TotalContractValue = new wxStaticText(m_FooterPanel, wxID_ANY, wxEmptyString);
    footer->Add(m_TotalContractValue, 1, centred, 5);
    footer->AddStretchSpacer(1);
    footer->Add(new wxStaticText(m_FooterPanel, wxID_ANY, "TOTAL CONTRACT DUE AMOUNT : "), 0, centred, 5);
    m_TotalDueValue = new wxStaticText(m_FooterPanel, wxID_ANY, wxEmptyString);
    footer->Add(m_TotalDueValue, 1, centred, 5);
    m_FooterPanel->SetSizer(footer);
    m_FooterPanel->Layout();
    footer->Fit(m_FooterPanel);
    footerRow->Add(m_FooterPanel, 1, wxEXPAND | wxALL, 5);
    m_MainSizer->Add(footerRow, 0, wxEXPAND, 0);
    SetSizer(m_MainSizer);
    Layout();

    for (int i = 0; i < kTimerCount; ++i)
    {
        const TimerSlot slot = Slot(i);
        // Timer i reports to this window under id 1000 + i, so the last, i = 5, is 1005. The id in
        // Bind must be the same, or the event would not reach its handler.
        slot.timer->SetOwner(this, FirstTimerId + i);
        Bind(wxEVT_TIMER, slot.handler, this, FirstTimerId + i);
    }
}

ERepoPanelUI::~ERepoPanelUI()
{
    for (int i = 0; i < kTimerCount; ++i)
    {
        const TimerSlot slot = Slot(i);
        slot.timer->Stop();
        // Unbind finds a binding only by the same event, handler, object and id that Bind was
        // given; Slot supplies the same handler again.
        Unbind(wxEVT_TIMER, slot.handler, this, FirstTimerId + i);
    }
}

// The handlers are pointers to virtual methods, so a call through them reaches the override, as
// with OnTimer1005 in ERepoPanel.
ERepoPanelUI::TimerSlot ERepoPanelUI::Slot(int index)
{
    switch (index)
    {
    case 0:
        return {&m_Timer1000, &ERepoPanelUI::OnTimer1000};
    case 1:
        return {&m_Timer1001, &ERepoPanelUI::OnTimer1001};
    case 2:
        return {&m_Timer1002, &ERepoPanelUI::OnTimer1002};
    case 3:
        return {&m_Timer1003, &ERepoPanelUI::OnTimer1003};
    case 4:
        return {&m_Timer1004, &ERepoPanelUI::OnTimer1004};
    // Takes index 5 and any index without a case, so callers have to stay within 0 to 5.
    default:
        return {&m_Timer1005, &ERepoPanelUI::OnTimer1005};
    }
}
