#pragma once

#include <string>

#include "panels/research/ComparePageUI.h"
#include "transport/thread_request.h"
#include "ui/PolledRequest.h"

class Accounts;
class BoardPanel;
class BoardPanelStockEvent;
class ReferenceData;

/// One stock slot of "Fin Compare": the filter bar cut to its stock picker,
/// the stock picked, and the request of the slot with its last answer.
/// Nothing is asked until the panel's Go (CompareFinance::StartFetches).
/// The pickers' concerns outlive the page. GUI thread only.
class ComparePage : public ComparePageUI
{
public:
    ComparePage(wxWindow* parent, ReferenceData& reference, Accounts& accounts);
    ~ComparePage() override;

    /// The page's background and text colours for "Dark", "Material" or any
    /// other name; the filter bar keeps its own.
    virtual void ApplyTheme(const std::string& skin);

    /// Drops the last answer, so the next Go asks again.
    void ForgetAnswer();

    BoardPanel* m_BoardPanel = nullptr;
    /// The stock picked, up to its first blank; empty at first.
    wxString m_Stock;
    /// The stock and period of the page's last request; empty at first and
    /// after a failed one.
    wxString m_LastStock;
    wxString m_LastPeriod;
    /// The status and reply of the last answer (a failed transfer's error
    /// text with a status below 100).
    int m_Status = 0;
    std::string m_Reply;
    /// The page's request; the panel fills and starts it.
    PolledRequest<thread_wrapper::getrequest_thread> m_Fetch{1000};

private:
    void OnStock(BoardPanelStockEvent& event);
};
