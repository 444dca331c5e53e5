/*
 * Teaches the page factories to build the watch list, the quote board, the advertisements and the
 * order book. Each maker keeps only references and looks up the engine when a page asks for its
 * panel, so registering needs no panel, page or feed. The quote board and the order book also get
 * a way back to the page shown around their parent: the board to open windows there, the book for
 * its order queue.
 */
#include "app/MainWorkspacesQuoteBoard.h"

#include <functional>
#include <memory>
#include <utility>

#include "app/CurrentPageOrderQueue.h"
#include "app/MainFormHost.h"
#include "app/MainWindowOrderEntry.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "panels/market/Advertisement2.h"
#include "panels/market/OrderBook2.h"
#include "panels/market/PersonalQuotes.h"
#include "panels/market/StockQuote.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/PanelFactories.h"

namespace
{
/// Opens the board's menu targets on the current page; nothing when there is none.
StockQuote::Opener OpenOnCurrentPage(std::function<IFMWorkspacePanel*()> currentPage)
{
    // The page finder is copied into the returned function and asked again at each menu choice, so
    // a window goes to the page that is current at that moment, not the one that was current when
    // the board was built.
    return [currentPage](const StockQuoteMenuTarget& target)
    {
        IFMWorkspacePanel* page = currentPage();
        if (page == nullptr)
            return;
        // The target carries UTF-8 text while the page's methods are given a wxString, so it is
        // converted once for all four cases.
        const wxString param = wxString::FromUTF8(target.param);
        // There is no default branch: an opener without a case here opens nothing and says
        // nothing, so a new menu target needs a case of its own.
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
} // namespace

void RegisterQuoteBoardPanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::PersonalQuote,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new PersonalQuotes(context.parent, engine.GetSubscriptions(),
                                                     engine.GetMarket(), engine.GetReference(),
                                                     engine.GetAccounts(), engine.GetWatchLists(),
                                                     engine.GetServers(), engine.GetSession(),
                                                     engine.GetDisplay().GetNumberLocale());
                       });
    factories.Register(PanelKind::StockQuote,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // The board keeps the all-quotes reference the page took, and drops it when it
                           // goes.
                           return new StockQuote(
                               context.parent, engine.GetMarket(), engine.GetReference(),
                               engine.GetAccounts(), engine.GetDisplay().GetNumberLocale(),
                               std::move(context.feed),
                               OpenOnCurrentPage(CurrentPageOrderQueue::CurrentPageAround(context.parent)));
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
    // The book's order queue is built from the same factories this maker is stored through, so
    // they are captured by reference and must still exist whenever a book is made.
    factories.Register(PanelKind::OrderBook,
                       [&host, &factories](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           auto* book = new OrderBook2(
                               context.parent, engine.GetReference(), engine.GetAccounts(),
                               engine.GetSubscriptions(), engine.GetMarket(),
                               engine.GetDisplay().GetNumberLocale(),
                               std::make_unique<CurrentPageOrderQueue>(
                                   CurrentPageOrderQueue::CurrentPageAround(context.parent), factories));
                           // The opener is attached after construction but before the page
                           // receives the pointer, so a page never holds a book without one. Both
                           // it and the queue are handed over as unique pointers, which makes the
                           // book their owner.
                           book->SetOrderEntryOpener(std::make_unique<MainWindowOrderEntry>(engine));
                           return book;
                       });
}
