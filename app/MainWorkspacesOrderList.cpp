#include "app/MainWorkspacesOrderList.h"

#include <memory>
#include <optional>
#include <string>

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
        if (page != nullptr && m_Factories.Find(PanelKind::OrderTracking) != nullptr)
            page->AddOrderTracking(wxString::FromUTF8(idxNumber));
    }

    std::optional<AmendedValues> AskAmend(wxWindow& parent, const AmendOrder& order) override
    {
        AmendDlg dialog(&parent, OrderLayoutConcerns::Of(m_Host.GetEngine()), m_Host.GetConfig().Get().m_Skin,
                        0);
        // The order's command code as the user reads it: its side.
        const wxString side = order.command == "0"   ? wxString("Buy")
                              : order.command == "1" ? wxString("Sell")
                                                     : wxString::FromUTF8(order.command);
        dialog.SetOrder(wxString::FromUTF8(order.jsxId), side, wxString::FromUTF8(order.stock),
                        wxString::FromUTF8(order.price), wxString::FromUTF8(order.volume),
                        wxString::FromUTF8(order.board), wxString::FromUTF8(order.validity));
        dialog.CentreOnParent();
        if (dialog.ShowPrompt() != AmendDlg::Amended)
            return std::nullopt;
        return AmendedValues{dialog.m_NewPrice.utf8_string(), dialog.m_NewVolume.utf8_string()};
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
