#pragma once

#include <functional>
#include <string>

#include "panels/market/OrderQueueOpener.h"

class IFMWorkspacePanel;
class PanelFactories;
class wxWindow;

/// The book windows' "Order &Queue" in the program: an order queue window
/// on the main window's current workspace page. GUI thread only.
class CurrentPageOrderQueue : public OrderQueueOpener
{
public:
    /// `currentPage` names the selected page (null for none) each time it is
    /// asked; `factories` are the pages' panel factories and outlive this.
    CurrentPageOrderQueue(std::function<IFMWorkspacePanel*()> currentPage, const PanelFactories& factories);

    /// The selected page of the notebook that holds the workspace page around
    /// `window`, asked each time; none when no page is selected, the notebook
    /// is gone or `window` stands on no page in a notebook.
    static std::function<IFMWorkspacePanel*()> CurrentPageAround(wxWindow* window);

    /// A page is selected and the program has the order queue window.
    bool CanOpenOrderQueue() const override;
    /// Opens it on the current page; nothing when it cannot.
    void OpenOrderQueue(const std::string& param) override;

private:
    std::function<IFMWorkspacePanel*()> m_CurrentPage;
    const PanelFactories& m_Factories;
};
