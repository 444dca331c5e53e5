// The order layouts and the market-order terms fitted into a work area: on a
// laptop's 1366 x 768 the ones bigger than it scroll (the terms' page, which
// scrolls by itself, gives up height instead), their send and cancel buttons
// in view and nothing cut off; a big screen leaves every layout as it was;
// on a 1600 x 1000 screen every one shows whole, its ladder's every column
// in view, with room beside it.
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "orders/AdvancedOrderDialogUI.h"
#include "orders/AdvancedOrderUserAgreementDlgUI.h"
#include "orders/AmendDlgUI.h"
#include "orders/CondOrderDialog3UI.h"
#include "orders/GTCOrderDialogUI.h"
#include "orders/TrailingBuyDialogUI.h"
#include "orders/TrailingSellDialogUI.h"
#include "panels/market/OrderBook.h"
#include "tests/orders/OrderLayoutTest.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/DialogOnScreen.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace order_dialog_fit_test
{
using dialog_on_screen::CutParts;
using dialog_on_screen::InView;

/// A layout with the button that sends, the one that cancels and its ladder (none: no ladder).
struct Opened
{
    std::unique_ptr<DialogBase> dialog;
    wxWindow* send = nullptr;
    wxWindow* cancel = nullptr;
    OrderBook* ladder = nullptr;
};

template <typename Layout>
Opened WithButtons(Layout* layout, wxWindow* send)
{
    Opened opened{std::unique_ptr<DialogBase>(layout), send, layout->m_CancelButton, nullptr};
    if constexpr (requires { layout->m_OrderBook; })
        opened.ladder = layout->m_OrderBook;
    return opened;
}

struct Case
{
    const char* name;
    /// Whether the layout scrolls on a laptop; the terms' page scrolls by itself.
    bool scrolls;
    std::function<Opened(const OrderLayoutConcerns&)> make;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"advanced order", false,
         [](const OrderLayoutConcerns& c)
         {
             auto* d = new AdvancedOrderDialogUI(nullptr, c, wxID_ANY, "Advanced Order");
             return WithButtons(d, d->m_ExecuteButton);
         }},
        {"market-order terms", false,
         [](const OrderLayoutConcerns&)
         {
             auto* d = new AdvancedOrderUserAgreementDlgUI(nullptr);
             return WithButtons(d, d->m_ContinueButton);
         }},
        {"amend", false,
         [](const OrderLayoutConcerns& c)
         {
             auto* d = new AmendDlgUI(nullptr, c, wxID_ANY, "Amend Order");
             return WithButtons(d, d->m_AmendButton);
         }},
        {"conditional", true,
         [](const OrderLayoutConcerns& c)
         {
             auto* d = new CondOrderDialog3UI(nullptr, c, wxID_ANY, "New Conditional Order");
             return WithButtons(d, d->m_OkButton);
         }},
        {"GTC", false,
         [](const OrderLayoutConcerns& c)
         {
             auto* d = new GTCOrderDialogUI(nullptr, c);
             return WithButtons(d, d->m_ExecuteButton);
         }},
        {"trailing buy", false,
         [](const OrderLayoutConcerns& c)
         {
             auto* d = new TrailingBuyDialogUI(nullptr, c);
             return WithButtons(d, d->m_ExecuteButton);
         }},
        {"trailing sell", false,
         [](const OrderLayoutConcerns& c)
         {
             auto* d = new TrailingSellDialogUI(nullptr, c);
             return WithButtons(d, d->m_ExecuteButton);
         }},
    };
    return cases;
}

/// Every window of the layout with where it lies in its parent.
std::vector<std::pair<const wxWindow*, wxRect>> Dump(const wxWindow& window)
{
    std::vector<std::pair<const wxWindow*, wxRect>> rects;
    for (const wxWindow* child : window.GetChildren())
    {
        rects.emplace_back(child, child->GetRect());
        for (const auto& inner : Dump(*child))
            rects.push_back(inner);
    }
    return rects;
}

class OrderDialogFitTest : public order_layout_test::OrderLayoutTest
{
};

TEST_F(OrderDialogFitTest, OnALaptopScreenABigLayoutScrollsWithItsButtonsInViewAndNothingCut)
{
    const wxRect laptop(0, 0, 1366, 768);
    for (const Case& c : Cases())
    {
        SCOPED_TRACE(c.name);
        Opened opened = c.make(Concerns());
        DialogBase& dialog = *opened.dialog;
        // Shown on the test's own screen first, as the customer's would be.
        dialog.Show();
        PumpEvents();
        EXPECT_EQ(dialog.FitInto(laptop), c.scrolls);
        PumpEvents();
        EXPECT_TRUE(laptop.Contains(dialog.GetScreenRect()))
            << dialog.GetScreenRect().GetRight() << ", " << dialog.GetScreenRect().GetBottom();
        EXPECT_TRUE(InView(*opened.send));
        EXPECT_TRUE(InView(*opened.cancel));
        EXPECT_TRUE(CutParts(dialog).empty()) << CutParts(dialog).front()->GetName();
        if (c.scrolls)
        {
            ASSERT_NE(dialog.GetScrolledContent(), nullptr);
            const wxScrolledWindow& content = *dialog.GetScrolledContent();
            const wxSize extent = content.GetVirtualSize();
            const wxSize scrolled = content.GetSizer()->GetMinSize();
            EXPECT_TRUE(extent.x >= scrolled.x && extent.y >= scrolled.y) << "the whole layout scrolls";
        }
        dialog.Destroy();
        opened.dialog.release();
        PumpEvents();
    }
}

TEST_F(OrderDialogFitTest, OnALaptopScreenASidewaysScrollShowsItsBarAndTakesTheWheel)
{
    int sideways = 0;
    for (const Case& c : Cases())
    {
        SCOPED_TRACE(c.name);
        Opened opened = c.make(Concerns());
        DialogBase& dialog = *opened.dialog;
        ASSERT_TRUE(ShowOnScreen(dialog));
        PumpEvents();
        wxScrolledWindow* content = dialog.GetScrolledContent();
        if (content == nullptr || content->GetVirtualSize().x <= content->GetClientSize().x)
        {
            dialog.Destroy();
            opened.dialog.release();
            PumpEvents();
            continue;
        }
        ++sideways;
        // The bar takes its room under the content, drawn, not laid over it
        // only while the pointer moves.
        EXPECT_GE(content->GetSize().y - content->GetClientSize().y, 8) << "a horizontal bar is drawn";
        // Over a plain part of the layout (the "Default Vol" caption's
        // neighbourhood), each kind of turn moves the content sideways.
        const wxRect area = content->GetScreenRect();
        const auto over = [&](const wxPoint& at)
        {
            wxUIActionSimulator pointer;
            pointer.MouseMove(at);
            PumpEvents(3);
        };
        // The pointer on a caption before each turn: the content moves under it.
        const auto overCaption = [&]
        {
            for (wxWindow* child : Descendants(*content))
                if (auto* label = dynamic_cast<wxStaticText*>(child);
                    label != nullptr && label->IsShownOnScreen() && area.Contains(label->GetScreenRect()))
                {
                    over(label->GetScreenRect().GetPosition() + wxPoint(2, 2));
                    return;
                }
        };
        struct Turn
        {
            CustomerInput::Wheel wheel;
            bool shift;
            bool right;
        };
        const Turn turns[] = {
            {CustomerInput::Wheel::Down, false, true},  {CustomerInput::Wheel::Up, false, false},
            {CustomerInput::Wheel::Down, true, true},   {CustomerInput::Wheel::Up, true, false},
            {CustomerInput::Wheel::Right, false, true}, {CustomerInput::Wheel::Left, false, false},
        };
        for (const Turn& turn : turns)
        {
            overCaption();
            const int before = content->GetViewStart().x;
            CustomerInput::TurnWheel(turn.wheel, turn.shift);
            EXPECT_TRUE(PumpUntil(
                [&] {
                    return turn.right ? content->GetViewStart().x > before
                                      : content->GetViewStart().x < before;
                },
                std::chrono::seconds(5)))
                << static_cast<int>(turn.wheel) << (turn.shift ? " with Shift" : "");
        }
        EXPECT_TRUE(area.Contains(opened.send->GetScreenRect()) || InView(*opened.send));
        dialog.Destroy();
        opened.dialog.release();
        PumpEvents();
    }
    EXPECT_GT(sideways, 0) << "some layout scrolls sideways on a laptop";
}

TEST_F(OrderDialogFitTest, OnABigScreenEveryLayoutStaysAsItWas)
{
    for (const Case& c : Cases())
    {
        SCOPED_TRACE(c.name);
        Opened opened = c.make(Concerns());
        DialogBase& dialog = *opened.dialog;
        const wxSize size = dialog.GetSize();
        const auto before = Dump(dialog);
        EXPECT_FALSE(dialog.FitInto(wxRect(0, 0, 4000, 3000)));
        EXPECT_EQ(dialog.GetScrolledContent(), nullptr);
        EXPECT_EQ(dialog.GetSize(), size);
        EXPECT_EQ(Dump(dialog), before);
        dialog.Destroy();
        opened.dialog.release();
        PumpEvents();
    }
}
/// A program on an X server of 1600 x 1000 of its own.
class OrderDialogWideScreenTest : public order_layout_test::OrderLayoutTest
{
};

TEST_F(OrderDialogWideScreenTest, OnA1600PxScreenEveryDialogShowsWholeWithItsLaddersEveryColumn)
{
    for (const Case& c : Cases())
    {
        SCOPED_TRACE(c.name);
        Opened opened = c.make(Concerns());
        DialogBase& dialog = *opened.dialog;
        const wxRect screen = wxDisplay(&dialog).GetGeometry();
        ASSERT_EQ(screen.width, 1600) << "the test's X server has a 1600 px screen";
        ASSERT_TRUE(ShowOnScreen(dialog));
        PumpEvents();
        EXPECT_EQ(dialog.GetScrolledContent(), nullptr) << "it fits: no scrolling";
        EXPECT_TRUE(screen.Contains(dialog.GetScreenRect())) << dialog.GetScreenRect().GetRight();
        EXPECT_LE(dialog.GetSize().x, screen.width - 100) << "room to spare beside it";
        EXPECT_TRUE(CutParts(dialog).empty()) << CutParts(dialog).front()->GetName();
        EXPECT_TRUE(InView(*opened.send));
        EXPECT_TRUE(InView(*opened.cancel));
        if (opened.ladder != nullptr)
        {
            // Its last column (OFreq) ends inside the dialog, not past its edge.
            const CustomGrid& grid = *opened.ladder->m_grid->GetGrid();
            const int last = grid.GetNumberCols() - 1;
            ASSERT_GE(last, 0);
            const wxRect cell = grid.CellToRect(0, last);
            const wxPoint right = grid.GetGridWindow()->ClientToScreen(
                grid.CalcScrolledPosition(wxPoint(cell.GetRight(), cell.y)));
            EXPECT_LE(right.x, dialog.GetScreenRect().GetRight()) << grid.GetColLabelValue(last);
        }
        dialog.Destroy();
        opened.dialog.release();
        PumpEvents();
    }
}
} // namespace order_dialog_fit_test
