#pragma once

#include <string>

#include "products/erepo/ERepoPanelUI.h"

class CustomButton;
class ERepoScrolledPane;
class Repo;
class wxCheckBox;

/// "E-Repo": the e-Repo page's frame. The service has no request in this
/// program, so the header values, the contract area and the totals stay
/// empty and no timer polls anything: building the panel clears the
/// e-Repo bank-account and stock-count tables, and 100 ms later (and 100 ms
/// after each "Refresh") the refresh step empties the contract area;
/// "New Contract" empties the e-Repo message; "Show History" changes
/// nothing. "Refresh" takes the focus. The skin changes nothing; no state,
/// no window type. `repo` outlives the panel. GUI thread only.
class ERepoPanel : public ERepoPanelUI
{
public:
    /// How long after the constructor and "Refresh" the refresh step runs.
    static constexpr int kRefreshDelayMs = 100;

    ERepoPanel(wxWindow* parent, Repo& repo, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);

    /// The window ids of the check box and the two buttons, one new id each
    /// for the program's run.
    static wxWindowID ShowHistoryId();
    static wxWindowID RefreshId();
    static wxWindowID NewContractId();

    CustomButton* m_RefreshButton = nullptr;
    CustomButton* m_NewContractButton = nullptr;
    wxCheckBox* m_ShowHistory = nullptr;
    ERepoScrolledPane* m_Pane = nullptr;

protected:
    void OnRefresh(wxCommandEvent& event);
    void OnNewContract(wxCommandEvent& event);
    /// The refresh step: empties the contract area.
    void OnTimer1005(wxTimerEvent& event) override;

private:
    Repo& m_Repo;
};
