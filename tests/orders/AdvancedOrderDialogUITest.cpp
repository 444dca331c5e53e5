// The advanced order layout built bare: what a new dialog shows, the ranges
// its spins keep, the ids the window class binds by, and that each of its
// events reaches its handler and, without a window class, goes on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "orders/AdvancedOrderDialogUI.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "tests/orders/OrderLayoutTest.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/OrderBoardPanel.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"

namespace advanced_order_dialog_ui_test
{
using order_layout_test::Send;

#define RECORDED(handler, Event)                                                                             \
    void handler(Event& event) override                                                                      \
    {                                                                                                        \
        m_Seen.push_back(#handler);                                                                          \
        AdvancedOrderDialogUI::handler(event);                                                               \
    }

/// The layout with every handler noting its name before the layout's own body runs.
class Recording : public AdvancedOrderDialogUI
{
public:
    using AdvancedOrderDialogUI::AdvancedOrderDialogUI;
    std::vector<std::string> m_Seen;

protected:
    RECORDED(OnDialogKeyDown, wxKeyEvent)
    RECORDED(OnOrderChoice, wxCommandEvent)
    RECORDED(OnPriceKeyDown, wxKeyEvent)
    RECORDED(OnPriceKillFocus, wxFocusEvent)
    RECORDED(OnPriceSetFocus, wxFocusEvent)
    RECORDED(OnPriceText, wxCommandEvent)
    RECORDED(OnPriceSpinThumbTrack, wxSpinEvent)
    RECORDED(OnPriceSpinDown, wxSpinEvent)
    RECORDED(OnPriceSpinUp, wxSpinEvent)
    RECORDED(OnVolumeKeyDown, wxKeyEvent)
    RECORDED(OnSpinKillFocus, wxFocusEvent)
    RECORDED(OnSpinSetFocus, wxFocusEvent)
    RECORDED(OnVolumeSpin, wxSpinEvent)
    RECORDED(OnFractionKeyDown, wxKeyEvent)
    RECORDED(OnFractionSpin, wxSpinEvent)
    RECORDED(OnDefaultVolRadio, wxCommandEvent)
    RECORDED(OnDefaultVolSpin, wxSpinEvent)
    RECORDED(OnPinTimer, wxTimerEvent)
    RECORDED(OnLimitTimer, wxTimerEvent)
    RECORDED(OnSpareTimer, wxTimerEvent)
    RECORDED(OnPortfolioTimer, wxTimerEvent)
};
#undef RECORDED

class AdvancedOrderDialogUITest : public order_layout_test::OrderLayoutTest
{
protected:
    void SetUp() override
    {
        m_Dialog = new Recording(nullptr, Concerns(), wxID_ANY, "Order");
        m_Dialog->Show();
        PumpEvents();
    }
    void TearDown() override { m_Dialog->Destroy(); }

    Recording* m_Dialog = nullptr;
};

TEST_F(AdvancedOrderDialogUITest, ANewDialogShowsAnEmptyBuyOrderOfOneLot)
{
    Recording& d = *m_Dialog;
    ASSERT_EQ(d.m_SideChoice->GetCount(), 2u);
    EXPECT_EQ(d.m_SideChoice->GetString(1), "Sell");
    EXPECT_EQ(d.m_SideChoice->GetStringSelection(), "Buy");
    EXPECT_EQ(d.m_PriceText->GetValue(), "0");
    EXPECT_EQ(d.m_VolumeSpin->GetValue(), 1);
    EXPECT_EQ(d.m_AutoFractionSpin->GetValue(), 10);
    EXPECT_FALSE(d.m_AutoCheck->GetValue());
    for (const wxStaticText* value :
         {d.m_AvailableVolLabel, d.m_StockValueLabel, d.m_TransFeeLabel, d.m_NetLabel})
        EXPECT_EQ(value->GetLabel(), "0");
    for (int preset = 0; preset < AdvancedOrderDialogUI::PresetCount; ++preset)
    {
        EXPECT_EQ(d.m_PresetSpin[preset]->GetValue(), 0) << preset;
        EXPECT_EQ(d.m_PresetRadio[preset]->GetValue(), preset == 0) << preset;
    }
    // No stock, no running timer: the window class chooses both.
    EXPECT_TRUE(d.m_QuoteBox->GetKey().empty());
    EXPECT_TRUE(d.m_OrderBook->GetKey().empty());
    for (const wxTimer* timer : {&d.m_PinTimer, &d.m_LimitTimer, &d.m_SpareTimer, &d.m_PortfolioTimer})
        EXPECT_FALSE(timer->IsRunning());
    EXPECT_FALSE(d.HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(d.m_VolumeSpin->HasFlag(wxSP_ARROW_KEYS))
        << "the window class steps the volume by lots itself";
    EXPECT_TRUE(d.m_PresetSpin[0]->HasFlag(wxSP_ARROW_KEYS));
    SaveScreenshot(&d, "advanced-order-layout");
}

TEST_F(AdvancedOrderDialogUITest, TheButtonsPickersAndPresetsCarryTheIdsTheWindowClassBindsBy)
{
    const std::pair<int, const char*> buttons[] = {
        {1003, "All Limit"}, {1004, "All Cash"}, {1005, "Execute"}, {1006, "Clear"}, {1007, "Cancel"}};
    for (const auto& [id, label] : buttons)
    {
        const wxWindow* button = m_Dialog->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->GetLabel(), label);
    }
    EXPECT_EQ(m_Dialog->FindWindow(1000), static_cast<wxWindow*>(m_Dialog->m_AccountCombo));
    EXPECT_EQ(m_Dialog->FindWindow(1001), static_cast<wxWindow*>(m_Dialog->m_StockCombo));
    EXPECT_EQ(m_Dialog->FindWindow(1002), static_cast<wxWindow*>(m_Dialog->m_PriceSpin));
    EXPECT_EQ(m_Dialog->FindWindow(1026), static_cast<wxWindow*>(m_Dialog->m_PresetRadio[9]));
    EXPECT_EQ(m_Dialog->FindWindow(1027), static_cast<wxWindow*>(m_Dialog->m_PresetSpin[9]));
}

TEST_F(AdvancedOrderDialogUITest, ThePresetRadiosAreOneGroupAndTheSpinsKeepTheirRanges)
{
    m_Dialog->m_PresetRadio[6]->SetValue(true);
    for (int preset = 0; preset < AdvancedOrderDialogUI::PresetCount; ++preset)
        EXPECT_EQ(m_Dialog->m_PresetRadio[preset]->GetValue(), preset == 6) << preset;

    struct Case
    {
        wxSpinCtrl* spin;
        int typed;
        int kept;
    };
    const Case cases[] = {
        {m_Dialog->m_VolumeSpin, 2000000000, 2000000000}, {m_Dialog->m_VolumeSpin, -5, 0},
        {m_Dialog->m_AutoFractionSpin, 100, 99},          {m_Dialog->m_AutoFractionSpin, 0, 1},
        {m_Dialog->m_PresetSpin[4], 50001, 50000},        {m_Dialog->m_PresetSpin[4], -1, 0},
    };
    for (const Case& c : cases)
    {
        c.spin->SetValue(c.typed);
        EXPECT_EQ(c.spin->GetValue(), c.kept) << c.typed;
    }
}

TEST_F(AdvancedOrderDialogUITest, EachEventReachesItsHandlerAndGoesOnWithoutAWindowClass)
{
    Recording& d = *m_Dialog;
    struct Case
    {
        const char* handler;
        wxWindow* source;
        std::function<std::unique_ptr<wxEvent>()> make;
    };
    const auto key = []
    {
        return std::make_unique<wxKeyEvent>(wxEVT_KEY_DOWN);
    };
    const auto focus = [](wxEventType type)
    {
        return [type]
        {
            return std::make_unique<wxFocusEvent>(type);
        };
    };
    const auto spin = [](wxEventType type)
    {
        return [type]
        {
            return std::make_unique<wxSpinEvent>(type);
        };
    };
    const auto command = [](wxEventType type)
    {
        return [type]
        {
            return std::make_unique<wxCommandEvent>(type);
        };
    };
    const auto timer = [](wxTimer& t)
    {
        return [&t]
        {
            return std::make_unique<wxTimerEvent>(t);
        };
    };
    const Case cases[] = {
        {"OnDialogKeyDown", &d, key},
        {"OnOrderChoice", d.m_SideChoice, command(wxEVT_CHOICE)},
        {"OnPriceKeyDown", d.m_PriceText, key},
        {"OnPriceKillFocus", d.m_PriceText, focus(wxEVT_KILL_FOCUS)},
        {"OnPriceSetFocus", d.m_PriceText, focus(wxEVT_SET_FOCUS)},
        {"OnPriceText", d.m_PriceText, command(wxEVT_TEXT)},
        {"OnPriceSpinThumbTrack", d.m_PriceSpin, spin(wxEVT_SPIN)},
        {"OnPriceSpinDown", d.m_PriceSpin, spin(wxEVT_SPIN_DOWN)},
        {"OnPriceSpinUp", d.m_PriceSpin, spin(wxEVT_SPIN_UP)},
        {"OnVolumeKeyDown", d.m_VolumeSpin, key},
        {"OnSpinKillFocus", d.m_VolumeSpin, focus(wxEVT_KILL_FOCUS)},
        {"OnSpinSetFocus", d.m_VolumeSpin, focus(wxEVT_SET_FOCUS)},
        {"OnVolumeSpin", d.m_VolumeSpin, spin(wxEVT_SPINCTRL)},
        {"OnSpinKillFocus", d.m_AutoFractionSpin, focus(wxEVT_KILL_FOCUS)},
        {"OnSpinSetFocus", d.m_AutoFractionSpin, focus(wxEVT_SET_FOCUS)},
        {"OnFractionKeyDown", d.m_AutoFractionSpin, key},
        {"OnFractionSpin", d.m_AutoFractionSpin, spin(wxEVT_SPINCTRL)},
        {"OnDefaultVolRadio", d.m_PresetRadio[0], command(wxEVT_RADIOBUTTON)},
        {"OnDefaultVolRadio", d.m_PresetRadio[9], command(wxEVT_RADIOBUTTON)},
        {"OnDefaultVolSpin", d.m_PresetSpin[0], spin(wxEVT_SPINCTRL)},
        {"OnDefaultVolSpin", d.m_PresetSpin[9], spin(wxEVT_SPINCTRL)},
        {"OnPinTimer", &d, timer(d.m_PinTimer)},
        {"OnLimitTimer", &d, timer(d.m_LimitTimer)},
        {"OnSpareTimer", &d, timer(d.m_SpareTimer)},
        {"OnPortfolioTimer", &d, timer(d.m_PortfolioTimer)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.handler);
        d.m_Seen.clear();
        const std::unique_ptr<wxEvent> event = c.make();
        EXPECT_FALSE(Send(c.source, *event)) << "the layout's handler lets the event pass";
        EXPECT_EQ(d.m_Seen, std::vector<std::string>{c.handler});
    }
    EXPECT_EQ(d.m_PriceText->GetValue(), "0");
    EXPECT_EQ(d.m_VolumeSpin->GetValue(), 1);
}
} // namespace advanced_order_dialog_ui_test
