/*
 * Adds the commands, the check box and the scrolled pane to the sizers its base class has built,
 * and clears two tables of the shared Repo. The constructor and the refresh button do not empty
 * the pane themselves: both start the same one-shot timer, whose handler does it. The base
 * constructor has by then bound that timer, so starting it is all that is needed.
 */
#include "products/erepo/ERepoPanel.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "engine/repo/Repo.h"
#include "products/erepo/ERepoScrolledPane.h"
#include "tables/DataTable.h"
#include "ui/CustomButton.h"

namespace
{
CustomButton* MakeCommand(wxWindow* parent, wxWindowID id, const wxString& label)
{
    auto* button = new CustomButton(parent, id, label, wxDefaultPosition, wxDefaultSize, 6);
    button->FaceColour = wxColour(0, 92, 161);
    button->TextColour = wxColour(255, 255, 255);
    button->FocusFaceColour = wxColour(248, 156, 62);
    return button;
}
} // namespace

// The static is set on the first call, so all panels share the id and code elsewhere can ask for
// it before a panel exists.
wxWindowID ERepoPanel::ShowHistoryId()
{
    static const wxWindowID id = wxWindow::NewControlId();
    return id;
}

wxWindowID ERepoPanel::RefreshId()
{
    static const wxWindowID id = wxWindow::NewControlId();
    return id;
}

wxWindowID ERepoPanel::NewContractId()
{
    static const wxWindowID id = wxWindow::NewControlId();
    return id;
}

ERepoPanel::ERepoPanel(wxWindow* parent, Repo& repo, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : ERepoPanelUI(parent, id, pos, size), m_Repo(repo)
{
    m_RefreshButton = MakeCommand(this, RefreshId(), _("Refresh"));
    m_NewContractButton = MakeCommand(this, NewContractId(), _("New Contract"));
    m_ShowHistory = new wxCheckBox(this, ShowHistoryId(), _("Show History"), wxDefaultPosition, wxDefaultSize,
                                   0, wxDefaultValidator, "ID_CBSHOWHISTORY");
    m_ShowHistory->SetValue(false);
    const int centred = wxALIGN_CENTER_VERTICAL;
    // Added behind the base's stretching spacer, which keeps these three at the right end of the
    // header.
    m_HeaderSizer->Add(m_ShowHistory, 0, centred | wxALL, 5);
    m_HeaderSizer->Add(m_RefreshButton, 0, centred | wxALL, 1);
    m_HeaderSizer->Add(m_NewContractButton, 0, centred | wxALL, 1);
    m_Pane = new ERepoScrolledPane(this);
    m_ContentSizer->Add(m_Pane, 1, wxEXPAND | wxALL, 1);
    Bind(wxEVT_BUTTON, &ERepoPanel::OnRefresh, this, RefreshId());
    Bind(wxEVT_BUTTON, &ERepoPanel::OnNewContract, this, NewContractId());

    // The base class laid the sizers out before these controls existed, so they have to be laid
    // out again.
    m_MainSizer->Layout();
    m_RefreshButton->SetFocus();
    m_Timer1005.StartOnce(kRefreshDelayMs);
    // Timers 1000 to 1004 would poll a service this program has no request
    // for: they are left stopped rather than woken every 100 ms for nothing.
    m_Repo.GetBankAccountTable().Clear();
    m_Repo.GetStockCountTable().Clear();
}

void ERepoPanel::OnRefresh(wxCommandEvent& /*event*/)
{
    // Starting a running timer restarts it, so several clicks less than 100 ms apart lead to one
    // refresh, 100 ms after the last.
    m_Timer1005.StartOnce(kRefreshDelayMs);
}

void ERepoPanel::OnNewContract(wxCommandEvent& /*event*/)
{
    m_Repo.SetRepoMessage(std::string());
}

void ERepoPanel::OnTimer1005(wxTimerEvent& /*event*/)
{
    m_Pane->ClearEntries();
    m_Pane->Layout();
}
