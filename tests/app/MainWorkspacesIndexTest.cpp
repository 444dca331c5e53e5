// The index, regional index and currency boards as a workspace page builds
// them: each factory makes its board, which takes the page's feed hold and
// gives it back when it goes.
#include <gtest/gtest.h>
#include <wx/font.h>
#include <wx/frame.h>

#include "app/MainWorkspaces.h"
#include "app/MainWorkspacesIndex.h"
#include "engine/market/MarketData.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/Currencies.h"
#include "panels/market/IndexQuote.h"
#include "panels/market/RegIndexQuote.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "workspace/PanelFactories.h"

namespace main_workspaces_index_test
{
// The font is a member because GetGridFont hands out a pointer, which must stay valid as long as a
// panel may ask for it.
class FontHost : public PlainMainFormHost
{
public:
    const wxFont* GetGridFont() const override { return &m_Font; }
    wxFont m_Font{wxFontInfo(17).Family(wxFONTFAMILY_TELETYPE)};
};

// Calls the factories directly, with no workspace page: the test builds the context itself, then
// follows the feed's holder count from 1 with the board open to 0 after it is destroyed.
TEST(MainWorkspacesIndex, EachBoardTakesAndDropsThePagesFeedHoldAndOpensInTheGridFont)
{
    FontHost host;
    PanelFactories factories;
    RegisterIndexPanels(factories, host);
    // Works on the factories registered just above, so it stays after the registration; the size
    // check in the loop covers its effect.
    OpenPanelsInGridFont(factories, host);
    MarketData& market = host.m_Engine.GetMarket();
    // One row per board: what to ask the factory for, the feed to hold, the table whose holders
    // are counted, and the window type and class expected. The lambdas capture nothing, which lets
    // them convert to the plain function pointer.
    struct Case
    {
        PanelKind kind;
        StreamTopicId feed;
        TopicTable& table;
        int windowType;
        bool (*isBoard)(CustomPanel*);
    };
    const Case cases[] = {
        {PanelKind::IndexQuotes, StreamTopicId::Indices, market.GetIndexTable(), 8,
         [](CustomPanel* p)
         {
             return dynamic_cast<IndexQuote*>(p) != nullptr;
         }},
        {PanelKind::RegionalIndex, StreamTopicId::WorldIndices, market.GetWorldIndexTable(), 16,
         [](CustomPanel* p)
         {
             return dynamic_cast<RegIndexQuote*>(p) != nullptr;
         }},
        {PanelKind::Currencies, StreamTopicId::Currencies, market.GetCurrencyTable(), 17,
         [](CustomPanel* p)
         {
             return dynamic_cast<Currencies*>(p) != nullptr;
         }},
    };
    // The count is read under the subscriptions' lock, and the guard lives until the return value
    // has been copied out.
    const auto holders = [&](const TopicTable& table)
    {
        const auto guard = host.m_Engine.GetSubscriptions().Lock();
        return table.RefCount;
    };
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Page");
    for (const Case& c : cases)
    {
        const PanelFactory* factory = factories.Find(c.kind);
        ASSERT_NE(factory, nullptr);
        PanelContext context;
        context.parent = frame;
        // Takes the hold as a page would. The factory must move it on to the board: afterwards the
        // context holds nothing and the table still counts 1, not 2.
        context.feed = ScopedSubscription::Feed(host.m_Engine.GetSubscriptions(), c.feed);
        CustomPanel* panel = (*factory)(context);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(c.isBoard(panel));
        EXPECT_EQ(panel->WindowType, c.windowType);
        EXPECT_FALSE(context.feed.IsHeld()) << "the board holds it now";
        const CustomGrid* grid = nullptr;
        // Searches the panel's direct children only; grid stays null if none is an UltimateGrid,
        // and the assertion below stops the test before it is used.
        for (wxWindow* window : panel->GetChildren())
            if (auto* ultimate = dynamic_cast<UltimateGrid*>(window))
                grid = ultimate->GetGrid();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetDefaultCellFont().GetPointSize(), 17);
        EXPECT_EQ(holders(c.table), 1);
        panel->Destroy();
        PumpEvents();
        // Back at zero, so the next row starts without a hold left over from this one.
        EXPECT_EQ(holders(c.table), 0);
    }
    frame->Destroy();
    PumpEvents();
}
} // namespace main_workspaces_index_test
