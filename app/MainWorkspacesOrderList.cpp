/*
 * Registers the order list and gives it a narrow way back to the main window. One
 * MainFormOrderListHost is made per registration and shared with the trade list panels; it
 * forwards refreshes and key presses to the form, and amend dialogs and request joining to the
 * engine and settings. It holds plain references, so the host, the form and the factory table must
 * outlive it.
 */
#include "app/MainWorkspacesOrderList.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <wx/string.h>

#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/MainWorkspaces.h"
#include "app/MainWorkspacesTradeList.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "orders/AmendDlg.h"
#include "orders/OrderLayoutConcerns.h"
#include "orders/OrderList.h"
#include "orders/OrderListHost.h"
#include "settings/AppConfig.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/PanelFactories.h"

namespace
{
/// The main window as the order lists see it.
class MainFormOrderListHost : public OrderListHost
{
public:
    MainFormOrderListHost(MainFormHost& host, MainForm& form, const PanelFactories& factories)
        : m_Host(host), m_Form(form), m_Factories(factories)
    {
    }

    void RefreshOrderList(const std::string& account) override { m_Form.RefreshOrderList(account); }
    void RefreshTradeList(const std::string& account) override { m_Form.RefreshTradeList(account); }
    std::string CommandOfKey(const wxKeyEvent& event) const override { return m_Form.CommandOfKey(event); }
    void TrackOrder(const std::string& idxNumber) override
    {
        // Without the window the page would say it cannot open one.
        IFMWorkspacePanel* page = m_Form.GetCurrentWorkspacePage();
        // Looks the factory up at the time of tracking, so order tracking may be registered after
        // the order list. With no current page or no such factory the request is dropped silently.
        if (page != nullptr && m_Factories.Find(PanelKind::OrderTracking) != nullptr)
            page->AddOrderTracking(wxString::FromUTF8(idxNumber));
    }

    std::unique_ptr<wxDialog> AskAmend(wxWindow& parent, const AmendOrder& order,
                                       std::function<void(const AmendedValues& amended)> amend) override
    {
        // The skin and the engine's concerns are read for each dialog, so a changed skin shows in
        // the next one. The caller owns the returned dialog.
        return AmendDlg::Ask(parent, OrderLayoutConcerns::Of(m_Host.GetEngine()),
                             m_Host.GetConfig().Get().m_Skin, order, std::move(amend));
    }
    RequestJoiner& GetRequestJoiner() override { return m_Host.GetEngine().GetRequestJoiner(); }

private:
    MainFormHost& m_Host;
    MainForm& m_Form;
    const PanelFactories& m_Factories;
};
} // namespace

void RegisterOrderListPanel(PanelFactories& factories, MainFormHost& host, MainForm& form)
{
    // Shared ownership lets the factory lambda keep the host alive after this function returns; a
    // local object would be gone before the first panel is built.
    auto listHost = std::make_shared<MainFormOrderListHost>(host, form, factories);
    factories.Register(PanelKind::OrderList,
                       InGridFont(
                           [&host, listHost](PanelContext& context) -> CustomPanel*
                           {
                               TIKOProClass& engine = host.GetEngine();
                               return new OrderList(context.parent, *listHost, engine.GetServers(),
                                                    engine.GetSession(), engine.GetAccounts(),
                                                    engine.GetAccountData(), engine.GetReference(),
                                                    engine.GetDisplay().GetNumberLocale());
                           },
                           host));
    RegisterTradeListPanels(factories, host, listHost);
}
