#include "app/MainWorkspacesQuoteBoard.h"

#include <memory>
#include <utility>

#include <wx/aui/auibook.h>
#include <wx/weakref.h>

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "panels/market/Advertisement2.h"
#include "panels/market/OrderBook2.h"
#include "panels/market/OrderQueueOpener.h"
#include "panels/market/StockQuote.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/PanelFactories.h"

namespace
{
/// The notebook whose page holds `window`; none for a page outside a notebook.
wxAuiNotebook* NotebookOf(wxWindow* window)
{
    for (wxWindow* at = window; at != nullptr; at = at->GetParent())
        if (dynamic_cast<IFMWorkspacePanel*>(at) != nullptr)
            return wxDynamicCast(at->GetParent(), wxAuiNotebook);
    return nullptr;
}

/// Opens the board's menu targets on the notebook's selected page; nothing
/// when no page is selected (or the notebook is gone).
StockQuote::Opener OpenOnCurrentPage(wxAuiNotebook* notebook)
{
    wxWeakRef<wxAuiNotebook> pages(notebook);
    return [pages](const StockQuoteMenuTarget& target)
    {
        if (!pages)
            return;
        auto* page = dynamic_cast<IFMWorkspacePanel*>(pages->GetCurrentPage());
        if (page == nullptr)
            return;
        const wxString param = wxString::FromUTF8(target.param);
        switch (target.opener)
        {
        case StockQuoteOpener::OrderBook:
            page->AddOrderBook(param);
            break;
        case StockQuoteOpener::TradeBook:
            page->AddTradeBook(param);
            break;
        case StockQuoteOpener::CompleteBook:
            page->AddCompleteBook(param);
            break;
        case StockQuoteOpener::Advertisement:
            page->AddAdvertisement(param);
            break;
        }
    };
}
/// The ladder's "Order &Queue" opens on the notebook's selected page, while
/// the program has an order-queue window.
class PageOrderQueueOpener : public OrderQueueOpener
{
public:
    PageOrderQueueOpener(wxAuiNotebook* notebook, const PanelFactories& factories)
        : m_Pages(notebook), m_Factories(factories)
    {
    }

    bool CanOpenOrderQueue() const override
    {
        return CurrentPage() != nullptr && m_Factories.Find(PanelKind::OrderQueue) != nullptr;
    }
    void OpenOrderQueue(const std::string& param) override
    {
        if (IFMWorkspacePanel* page = CurrentPage())
            page->AddOrderQueue(wxString::FromUTF8(param));
    }

private:
    IFMWorkspacePanel* CurrentPage() const
    {
        return m_Pages ? dynamic_cast<IFMWorkspacePanel*>(m_Pages->GetCurrentPage()) : nullptr;
    }

    wxWeakRef<wxAuiNotebook> m_Pages;
    const PanelFactories& m_Factories;
};
} // namespace

void RegisterQuoteBoardPanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::StockQuote,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // The board keeps the all-quotes reference the page took, and drops it when it
                           // goes.
                           return new StockQuote(context.parent, engine.GetMarket(), engine.GetReference(),
                                                 engine.GetAccounts(), engine.GetDisplay().GetNumberLocale(),
                                                 std::move(context.feed),
                                                 OpenOnCurrentPage(NotebookOf(context.parent)));
                       });
    factories.Register(PanelKind::Advertisement,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new Advertisement2(context.parent, engine.GetReference(),
                                                     engine.GetAccounts(), engine.GetSubscriptions(),
                                                     engine.GetMarket(),
                                                     engine.GetDisplay().GetNumberLocale());
                       });
    factories.Register(PanelKind::OrderBook,
                       [&host, &factories](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new OrderBook2(
                               context.parent, engine.GetReference(), engine.GetAccounts(),
                               engine.GetSubscriptions(), engine.GetMarket(),
                               engine.GetDisplay().GetNumberLocale(),
                               std::make_unique<PageOrderQueueOpener>(NotebookOf(context.parent), factories));
                       });
}
