/*
 * Registers the order queue and order tracking panels, and adapts the engine to the small lookup
 * interface that tracking uses for order details. Both panels also receive the function that names
 * a shortcut command from a key press.
 */
#include "app/MainWorkspacesOrderQueue.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "panels/market/OrderDetailLookup.h"
#include "panels/market/OrderQueue.h"
#include "panels/market/OrderTracking2.h"
#include "workspace/PanelFactories.h"

namespace
{
/// The engine's order-number request and the details its stream brought.
class EngineOrderDetails : public OrderDetailLookup
{
public:
    // Keeps a reference and no state of its own, so the engine must outlive it, and several
    // lookups over one engine do not disturb each other here.
    explicit EngineOrderDetails(TIKOProClass& engine) : m_Engine(engine) {}

    void RequestOrderByIdxNumber(std::uint64_t orderNumber) override
    {
        m_Engine.RequestOrderByIdxNumber(orderNumber);
    }
    // The engine's answer is passed on unchanged; callers go by the returned bool before using
    // `text`.
    bool GetOrderDetail(std::uint64_t orderNumber, std::string& text) override
    {
        return m_Engine.GetOrderDetail(orderNumber, text);
    }

private:
    TIKOProClass& m_Engine;
};
} // namespace

void RegisterOrderQueuePanels(PanelFactories& factories, MainFormHost& host,
                              std::function<std::string(const wxKeyEvent&)> commandOfKey)
{
    // The lambda stores its own copy of `commandOfKey`, because the parameter is gone by the time
    // a panel is built. It is passed on without a move, so later panels get it intact.
    factories.Register(PanelKind::OrderQueue,
                       [&host, commandOfKey](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new OrderQueue(context.parent, engine.GetSubscriptions(),
                                                 engine.GetReference(), engine.GetAccounts(),
                                                 engine.GetDisplay().GetNumberLocale(), commandOfKey);
                       });
    factories.Register(PanelKind::OrderTracking,
                       [&host, commandOfKey](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // Each tracking panel owns a lookup made for it, which goes away with
                           // its unique_ptr while the engine stays.
                           return new OrderTracking2(context.parent, engine.GetSubscriptions(),
                                                     std::make_unique<EngineOrderDetails>(engine),
                                                     engine.GetDisplay().GetNumberLocale(), commandOfKey);
                       });
}
