// The order layouts and the market-order terms fitted into a work area: on a
// laptop's 1366 x 768 the ones bigger than it scroll (the terms' page, which
// scrolls by itself, gives up height instead), their send and cancel buttons
// in view and nothing cut off; a big screen leaves every layout as it was.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/scrolwin.h>

#include "orders/AdvancedOrderDialogUI.h"
#include "orders/AdvancedOrderUserAgreementDlgUI.h"
#include "orders/AmendDlgUI.h"
#include "orders/CondOrderDialog3UI.h"
#include "orders/GTCOrderDialogUI.h"
#include "orders/TrailingBuyDialogUI.h"
#include "orders/TrailingSellDialogUI.h"
#include "tests/orders/OrderLayoutTest.h"
#include "tests/support/DialogOnScreen.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomButton.h"

namespace order_dialog_fit_test
{
using dialog_on_screen::CutParts;
using dialog_on_screen::InView;

/// A layout with the button that sends and the one that cancels.
struct Opened
{
    std::unique_ptr<DialogBase> dialog;
    wxWindow* send = nullptr;
    wxWindow* cancel = nullptr;
};

template <typename Layout>
Opened WithButtons(Layout* layout, wxWindow* send)
{
    return {std::unique_ptr<DialogBase>(layout), send, layout->m_CancelButton};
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
        {"advanced order", true,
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
        {"GTC", true,
         [](const OrderLayoutConcerns& c)
         {
             auto* d = new GTCOrderDialogUI(nullptr, c);
             return WithButtons(d, d->m_ExecuteButton);
         }},
        {"trailing buy", true,
         [](const OrderLayoutConcerns& c)
         {
             auto* d = new TrailingBuyDialogUI(nullptr, c);
             return WithButtons(d, d->m_ExecuteButton);
         }},
        {"trailing sell", true,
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
} // namespace order_dialog_fit_test
