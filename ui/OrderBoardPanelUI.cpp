/*
 * Builds a row of four toggles and routes their focus and toggle events to the panel's virtual
 * handlers. Binding names the base class's methods, yet the call is virtual, so a derived panel
 * receives the events by overriding them. The toggles exist once this constructor returns, which
 * lets a derived constructor collect their pointers.
 */
#include "ui/OrderBoardPanelUI.h"

#include <wx/sizer.h>

OrderBoardPanelUI::OrderBoardPanelUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const auto add = [&](const char* label)
    {
        auto* toggle = new wxToggleButton(this, wxID_ANY, label);
        // -1 leaves the width unlimited; only the height is capped.
        toggle->SetMaxSize(wxSize(-1, 24));
        // Equal proportions of 1 share the row's width: 200 pixels give four shown toggles 50
        // each, or two 100 each once the others are hidden and the row is laid out again.
        row->Add(toggle, 1, wxALL | wxALIGN_CENTER_VERTICAL, 0);
        return toggle;
    };
    m_toggleBtn1 = add("1");
    m_toggleBtn2 = add("2");
    m_toggleBtn3 = add("3");
    m_toggleBtn4 = add("4");
    SetSizer(row);
    Layout();
    // Shrinks the panel to the row's minimum size, replacing the `size` passed in.
    row->Fit(this);

    m_toggleBtn1->Bind(wxEVT_KILL_FOCUS, &OrderBoardPanelUI::OnKillFocus1, this);
    m_toggleBtn1->Bind(wxEVT_SET_FOCUS, &OrderBoardPanelUI::OnSetFocus1, this);
    m_toggleBtn1->Bind(wxEVT_TOGGLEBUTTON, &OrderBoardPanelUI::OnToggle1, this);
    m_toggleBtn2->Bind(wxEVT_KILL_FOCUS, &OrderBoardPanelUI::OnKillFocus2, this);
    m_toggleBtn2->Bind(wxEVT_SET_FOCUS, &OrderBoardPanelUI::OnSetFocus2, this);
    m_toggleBtn2->Bind(wxEVT_TOGGLEBUTTON, &OrderBoardPanelUI::OnToggle2, this);
    m_toggleBtn3->Bind(wxEVT_KILL_FOCUS, &OrderBoardPanelUI::OnKillFocus3, this);
    m_toggleBtn3->Bind(wxEVT_SET_FOCUS, &OrderBoardPanelUI::OnSetFocus3, this);
    m_toggleBtn3->Bind(wxEVT_TOGGLEBUTTON, &OrderBoardPanelUI::OnToggle3, this);
    m_toggleBtn4->Bind(wxEVT_KILL_FOCUS, &OrderBoardPanelUI::OnKillFocus4, this);
    m_toggleBtn4->Bind(wxEVT_SET_FOCUS, &OrderBoardPanelUI::OnSetFocus4, this);
    m_toggleBtn4->Bind(wxEVT_TOGGLEBUTTON, &OrderBoardPanelUI::OnToggle4, this);
}

OrderBoardPanelUI::~OrderBoardPanelUI()
{
    // The toggles are children, destroyed later by the wxWindow base destructor; unbinding first
    // keeps a late focus event from reaching a panel already partly destroyed. Each Unbind must
    // repeat the event, method and object of its Bind to match it.
    m_toggleBtn1->Unbind(wxEVT_KILL_FOCUS, &OrderBoardPanelUI::OnKillFocus1, this);
    m_toggleBtn1->Unbind(wxEVT_SET_FOCUS, &OrderBoardPanelUI::OnSetFocus1, this);
    m_toggleBtn1->Unbind(wxEVT_TOGGLEBUTTON, &OrderBoardPanelUI::OnToggle1, this);
    m_toggleBtn2->Unbind(wxEVT_KILL_FOCUS, &OrderBoardPanelUI::OnKillFocus2, this);
    m_toggleBtn2->Unbind(wxEVT_SET_FOCUS, &OrderBoardPanelUI::OnSetFocus2, this);
    m_toggleBtn2->Unbind(wxEVT_TOGGLEBUTTON, &OrderBoardPanelUI::OnToggle2, this);
    m_toggleBtn3->Unbind(wxEVT_KILL_FOCUS, &OrderBoardPanelUI::OnKillFocus3, this);
    m_toggleBtn3->Unbind(wxEVT_SET_FOCUS, &OrderBoardPanelUI::OnSetFocus3, this);
    m_toggleBtn3->Unbind(wxEVT_TOGGLEBUTTON, &OrderBoardPanelUI::OnToggle3, this);
    m_toggleBtn4->Unbind(wxEVT_KILL_FOCUS, &OrderBoardPanelUI::OnKillFocus4, this);
    m_toggleBtn4->Unbind(wxEVT_SET_FOCUS, &OrderBoardPanelUI::OnSetFocus4, this);
    m_toggleBtn4->Unbind(wxEVT_TOGGLEBUTTON, &OrderBoardPanelUI::OnToggle4, this);
}
