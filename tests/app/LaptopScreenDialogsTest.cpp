// The order dialogs and the market-order terms on the commonest laptop's
// screen, 1366 x 768 (tests/app/CMakeLists.txt runs this program under an X
// server of that size): opened the customer's way from the main window's Buy
// and Sell tools beside a crowded workspace page, each lies on the screen, its
// send and cancel buttons in view and nothing of it cut off, and a real click
// on its cancel button ends it.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/datectrl.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "orders/AdvancedOrderDialog.h"
#include "orders/AdvancedOrderUserAgreementDlg.h"
#include "orders/CondOrderDialog3.h"
#include "orders/ETFBuyOrderDlg.h"
#include "orders/GTCOrderDialog.h"
#include "orders/TrailingBuyDialog.h"
#include "orders/TrailingSellDialog.h"
#include "panels/market/OrderQueue.h"
#include "panels/research/BrokerQuote.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/DialogOnScreen.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MenuChoice.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WindowManager.h"
#include "ui/BoardPanel.h"
#include "ui/CustomButton.h"
#include "ui/CustomPanel.h"
#include "ui/InputPinDlg.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/WorkspaceNotebook.h"

namespace laptop_screen_dialogs_test
{
using dialog_on_screen::CutParts;
using dialog_on_screen::InView;

constexpr const char* Regular = "0011D0001";
constexpr const char* Pin = "246810";
const wxSize Laptop(1366, 768);

/// The main window, its Buy and Sell tools within reach of the customer's pointer.
class LaptopForm : public MainForm
{
public:
    using MainForm::MainForm;
    wxPoint ToolOnScreen(bool buy) const
    {
        const wxRect rect = m_BuySellToolBar->GetToolRect(buy ? BuyToolId : SellToolId);
        return m_BuySellToolBar->ClientToScreen(rect.GetPosition() +
                                                wxPoint(rect.width / 2, rect.height / 2));
    }
    wxPoint AccountToolOnScreen() const
    {
        const wxRect rect = m_MainToolBar->GetToolRect(AccountToolId);
        return m_MainToolBar->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    }
};

/// The shown dialog of type `Dialog`; null when there is none.
template <typename Dialog>
Dialog* Shown()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<Dialog*>(window); dialog != nullptr && dialog->IsShown())
            return dialog;
    return nullptr;
}

/// The middle of `window` on the screen.
wxPoint Middle(const wxWindow& window)
{
    const wxRect rect = window.GetScreenRect();
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
}

class LaptopScreenDialogsTest : public SimBrokerTest
{
protected:
    /// `user` logged in with `account` current, as the program's start leaves it; its PIN typed as `pin`.
    explicit LaptopScreenDialogsTest(const char* user = "demo01", const char* password = "Tickora#01",
                                     const char* account = Regular, const char* pin = Pin)
        : m_Pin(pin)
    {
        TIKOProClass& engine = m_Host.m_Engine;
        PrepareMainFormTest(engine, m_Sim, m_Dir.Path());
        EXPECT_TRUE(LogInWithAccountsOnSim(engine, m_Sim, user, password));
        engine.SetCurrentAccount(account);
        engine.GetAccounts().SetPinValid(account, 0);
        m_Form = new LaptopForm(m_Host, nullptr, wxID_ANY, wxPoint(0, 0), wxSize(1366, 740));
        m_Form->SetHeartbeatTimerRunning(false);
        m_Form->Show();
        PumpEvents();
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                if (auto* prompt = dynamic_cast<InputPinDlg*>(&dialog))
                {
                    prompt->Show();
                    PumpEvents();
                    EXPECT_TRUE(CustomerInput::Type(*prompt->m_PinText, m_Pin));
                    CustomerInput::Press(WXK_RETURN);
                    EXPECT_TRUE(PumpUntil([&] { return !prompt->IsShown(); })) << "Enter answers the prompt";
                    return prompt->GetReturnCode();
                }
                auto* shown = dynamic_cast<DialogBase*>(&dialog);
                if (shown == nullptr || !m_OnModal)
                    return static_cast<int>(wxID_CANCEL);
                shown->SetReturnCode(0);
                shown->Show();
                PumpEvents();
                return m_OnModal(*shown);
            });
    }

    ~LaptopScreenDialogsTest() override
    {
        m_Form->Destroy();
        PumpEvents();
    }

    /// A real click on the Buy (or Sell) tool; with `item`, a right click
    /// that pops the tool's menu up and chooses `item` from it.
    void UseTool(bool buy, const wxString& item = wxString())
    {
        // Chooses the item on the real pop-up menu, once it is up.
        std::optional<MenuChoice> choice;
        if (!item.empty())
            choice.emplace(item.utf8_string());
        // The customer's pointer reaches for the main window on top.
        EXPECT_TRUE(
            PumpUntil([&] { return m_Desktop.ActivateTitled(getpid(), m_Form->GetTitle().utf8_string()); }));
        m_Form->Raise();
        PumpEvents();
        wxUIActionSimulator mouse;
        mouse.MouseMove(m_Form->ToolOnScreen(buy));
        PumpEvents();
        mouse.MouseClick(item.empty() ? wxMOUSE_BTN_LEFT : wxMOUSE_BTN_RIGHT);
        if (!item.empty())
        {
            EXPECT_TRUE(PumpUntil([&] { return choice->Chosen(); })) << "the tool's menu pops up";
        }
        PumpEvents();
    }

    /// What the customer sees of `dialog` on the laptop: the whole dialog on
    /// the screen, nothing of it cut off, `send` and `cancel` in view; saved
    /// as docs' `shot`. Then a real click on `cancel` ends the dialog.
    void CheckThenCancel(DialogBase& dialog, wxWindow& send, wxWindow& cancel, const std::string& shot)
    {
        SCOPED_TRACE(shot);
        const wxRect screen = wxDisplay(&dialog).GetGeometry();
        ASSERT_EQ(screen.GetSize(), Laptop) << "the test's X server has the laptop's screen";
        // As it settles once the window manager has framed it.
        EXPECT_TRUE(
            PumpUntil([&] { return screen.Contains(dialog.GetScreenRect()) && CutParts(dialog).empty(); }))
            << dialog.GetScreenRect().GetRight() << ", " << dialog.GetScreenRect().GetBottom();
        EXPECT_TRUE(screen.Contains(dialog.GetScreenRect()));
        const auto cut = CutParts(dialog);
        EXPECT_TRUE(cut.empty()) << cut.size() << " parts cut off, the first " << cut.front()->GetName();
        EXPECT_TRUE(InView(send));
        EXPECT_TRUE(InView(cancel));
        // Painted through before the picture is taken.
        PumpEvents();
        dialog.Refresh();
        dialog.Update();
        SaveScreenshot(&dialog, shot);

        const wxWeakRef<wxWindow> alive(&dialog);
        ClickOnScreen(Middle(cancel));
        EXPECT_TRUE(PumpUntil([&] { return !alive || !alive->IsShown(); })) << "the click on cancel ends it";
    }

    /// The market-order terms agreed to as the customer does: the box ticked
    /// with a click, then a click on Continue. The dialog's return code.
    int Agree(AdvancedOrderUserAgreementDlg& agreement)
    {
        ClickOnScreen(agreement.m_AgreeCheck->GetScreenRect().GetPosition() +
                      wxPoint(8, agreement.m_AgreeCheck->GetSize().y / 2));
        EXPECT_TRUE(PumpUntil([&] { return agreement.m_ContinueButton->IsEnabled(); }));
        ClickOnScreen(Middle(*agreement.m_ContinueButton));
        EXPECT_TRUE(PumpUntil([&] { return !agreement.IsShown(); }));
        return agreement.GetReturnCode();
    }

    const std::string m_Pin;
    /// The laptop's desktop frames and places the windows.
    WindowManager m_Desktop;
    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    CrowdedWorkspacePage m_Crowd{m_Host, m_Sim};
    LaptopForm* m_Form = nullptr;
    /// Answers each modal dialog but the PIN prompt, once it is shown.
    std::function<int(DialogBase&)> m_OnModal;
};

TEST_F(LaptopScreenDialogsTest, BuyShowsTheTermsThenTheOrderFormEachWhollyOnTheScreen)
{
    int terms = 0;
    int forms = 0;
    m_OnModal = [&](DialogBase& dialog)
    {
        if (auto* agreement = dynamic_cast<AdvancedOrderUserAgreementDlg*>(&dialog))
        {
            // First declined with Batalkan, then ticked and continued.
            if (++terms == 1)
            {
                CheckThenCancel(dialog, *agreement->m_ContinueButton, *agreement->m_CancelButton,
                                "market-order-terms-1366x768");
                return dialog.GetReturnCode();
            }
            return Agree(*agreement);
        }
        if (auto* form = dynamic_cast<AdvancedOrderDialog*>(&dialog))
        {
            ++forms;
            CheckThenCancel(dialog, *form->m_ExecuteButton, *form->m_CancelButton, "order-dialog-1366x768");
        }
        return dialog.GetReturnCode();
    };
    UseTool(true);
    ASSERT_TRUE(PumpUntil([&] { return terms == 1; })) << "Buy asks for the terms first";
    EXPECT_EQ(forms, 0) << "declined terms open no order form";
    UseTool(true);
    ASSERT_TRUE(PumpUntil([&] { return forms == 1; }));
    EXPECT_EQ(terms, 2);
}

TEST_F(LaptopScreenDialogsTest, TheBuyAndSellMenusOrderDialogsLieWhollyOnTheScreen)
{
    struct Case
    {
        bool buy;
        const char* item;
        std::function<void()> check;
    };
    const Case cases[] = {
        {true, "Buy GTC",
         [&]
         {
             ASSERT_TRUE(PumpUntil([] { return Shown<GTCOrderDialog>() != nullptr; }));
             GTCOrderDialog& d = *Shown<GTCOrderDialog>();
             CheckThenCancel(d, *d.m_ExecuteButton, *d.m_CancelButton, "gtc-order-1366x768");
         }},
        {true, "Buy Trailing Order",
         [&]
         {
             ASSERT_TRUE(PumpUntil([] { return Shown<TrailingBuyDialog>() != nullptr; }));
             TrailingBuyDialog& d = *Shown<TrailingBuyDialog>();
             CheckThenCancel(d, *d.m_ExecuteButton, *d.m_CancelButton, "trailing-buy-1366x768");
         }},
        {false, "Sell Trailing Order",
         [&]
         {
             ASSERT_TRUE(PumpUntil([] { return Shown<TrailingSellDialog>() != nullptr; }));
             TrailingSellDialog& d = *Shown<TrailingSellDialog>();
             CheckThenCancel(d, *d.m_ExecuteButton, *d.m_CancelButton, "trailing-sell-1366x768");
         }},
        {true, "Buy Conditional Order",
         [&]
         {
             ASSERT_TRUE(PumpUntil([] { return Shown<CondOrderDialog3>() != nullptr; }));
             CondOrderDialog3& d = *Shown<CondOrderDialog3>();
             CheckThenCancel(d, *d.m_OkButton, *d.m_CancelButton, "conditional-order-1366x768");
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item);
        UseTool(c.buy, c.item);
        c.check();
    }
}
} // namespace laptop_screen_dialogs_test

namespace laptop_screen_dialogs_test
{
/// demo08, whose ETF account is the current one.
/// A page of six windows in three columns of two, each column a third of
/// the laptop's width: Broker Ranking and Stock Quote, Broker Activities and
/// Stock Summary, Order Queue and Running Trade.
std::string SixWindowPage()
{
    const auto pane = [](int left, int top, int type, int index)
    {
        return "{\"Name\":\"\",\"Top\":" + std::to_string(top) + ",\"Left\":" + std::to_string(left) +
               ",\"Bottom\":" + std::to_string(top + 299) + ",\"Right\":" + std::to_string(left + 454) +
               ",\"Docked\":true,\"Index\":" + std::to_string(index) +
               ",\"ALI\":0,\"Windows\":[{\"WindowType\":" + std::to_string(type) + ",\"Param\":\"\"}]}";
    };
    const auto column = [&](int left, int index, int upper, int lower)
    {
        return "{\"Name\":\"\",\"Top\":0,\"Left\":" + std::to_string(left) +
               ",\"Bottom\":599,\"Right\":" + std::to_string(left + 454) +
               ",\"Docked\":true,\"Index\":" + std::to_string(index) +
               ",\"ALI\":2,\"Orientation\":1,\"Children\":[" + pane(left, 0, upper, 0) + "," +
               pane(left, 300, lower, 1) + "]}";
    };
    return "{\"WindowType\":0,\"Name\":\"\",\"Top\":0,\"Left\":0,\"Bottom\":599,\"Right\":1365,"
           "\"Docked\":true,\"Orientation\":1,\"ALI\":1,\"Children\":[" +
           column(0, 0, 7, 5) + "," + column(455, 1, 9, 10) + "," + column(910, 2, 14, 1) + "]}\n\n";
}

// A page of six windows on the laptop, each pane a third of its width: every
// filter bar's date reads whole as its picker holds it, and every control of
// every window (the bars' "Go", the order queue's "View") lies in its pane.
TEST_F(LaptopScreenDialogsTest, ASixWindowPageShowsEveryDateWholeAndEveryControlInItsPane)
{
    const std::filesystem::path layout = m_Dir.Path() / "six-windows.kxw";
    {
        std::ofstream out(layout, std::ios::binary);
        out << SixWindowPage();
    }
    m_Form->SetSize(wxRect(wxPoint(0, 0), wxSize(1366, 740)));
    IFMWorkspacePanel* page = m_Form->NewWorkspacePage();
    ASSERT_NE(page, nullptr);
    page->LoadWorkspace(layout.string());
    EXPECT_TRUE(PumpUntil([&] { return !page->IsLoading(); }));
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            int shown = 0;
            for (wxWindow* panel : PanelsOf<CustomPanel>(*page))
                shown += panel->IsShownOnScreen() && TabbedPanelOf(*panel) != nullptr ? 1 : 0;
            return shown >= 6;
        }))
        << "the six windows open in their panes";
    PumpEvents(10);
    // The ranking's figures of the day, as a click on its "Go" fetches them.
    ASSERT_EQ(PanelsOf<BrokerQuote>(*page).size(), 1u);
    BoardPanel& rankingBar = *PanelsOf<BoardPanel>(*PanelsOf<BrokerQuote>(*page).front()).front();
    ClickOnScreen(Middle(*rankingBar.m_goButton));
    EXPECT_TRUE(PumpUntil([&] { return !PanelsOf<BrokerQuote>(*page).front()->IsFetching(); }));
    PumpEvents(10);

    int dates = 0;
    for (BoardPanel* bar : PanelsOf<BoardPanel>(*page))
    {
        if (!bar->IsShownOnScreen())
            continue;
        WorkspaceNotebook* pane = TabbedPanelOf(*bar);
        ASSERT_NE(pane, nullptr);
        const wxRect sight = pane->GetScreenRect().Intersect(bar->GetScreenRect());
        EXPECT_LE(pane->GetSize().x, 1366 / 3 + 4) << "a third of the screen";
        for (wxDatePickerCtrl* picker : {bar->m_startDatePicker, bar->m_endDatePicker})
        {
            if (picker == nullptr || !picker->IsShownOnScreen())
                continue;
            const std::vector<wxTextCtrl*> fields = PanelsOf<wxTextCtrl>(*picker);
            ASSERT_FALSE(fields.empty());
            const wxString read = EntryTextInSight(*fields.front(), sight.Intersect(picker->GetScreenRect()));
            const wxDateTime value = picker->GetValue();
            SCOPED_TRACE(fields.front()->GetValue().utf8_string());
            EXPECT_EQ(read, fields.front()->GetValue()) << "the date reads whole";
            EXPECT_NE(read.Find(wxString::Format("%d", value.GetYear())), wxNOT_FOUND);
            EXPECT_NE(read.Find(wxString::Format("%02d", value.GetDay())), wxNOT_FOUND);
            ++dates;
        }
    }
    EXPECT_GE(dates, 4) << "the ranking's, the activities' and the summary's dates";

    // Every control of every window in its pane, at least its least width wide.
    for (CustomPanel* panel : PanelsOf<CustomPanel>(*page))
    {
        WorkspaceNotebook* pane = panel->IsShownOnScreen() ? TabbedPanelOf(*panel) : nullptr;
        if (pane == nullptr)
            continue;
        const wxRect inside = pane->GetScreenRect();
        for (wxControl* control : PanelsOf<wxControl>(*panel))
        {
            if (!control->IsShownOnScreen() || control->GetParent() == nullptr ||
                dynamic_cast<wxTextCtrl*>(control) != nullptr)
                continue;
            const wxRect at = control->GetScreenRect();
            EXPECT_TRUE(inside.Contains(at))
                << control->GetClassInfo()->GetClassName() << " \"" << control->GetLabel().utf8_string()
                << "\" at " << at.x << "," << at.y << " " << at.width << "x" << at.height
                << " outside its pane " << inside.x << "," << inside.y << " " << inside.width << "x"
                << inside.height;
        }
    }
    ASSERT_EQ(PanelsOf<OrderQueue>(*page).size(), 1u);
    OrderQueue& queue = *PanelsOf<OrderQueue>(*page).front();
    EXPECT_TRUE(queue.GetViewButton().IsShownOnScreen());
    EXPECT_TRUE(TabbedPanelOf(queue)->GetScreenRect().Contains(queue.GetViewButton().GetScreenRect()));

    m_Form->Refresh();
    m_Form->Update();
    PumpEvents(5);
    SaveScreenshot(m_Form, "six-window-page-1366");
}

class LaptopEtfTest : public LaptopScreenDialogsTest
{
protected:
    LaptopEtfTest() : LaptopScreenDialogsTest("demo08", "Tickora#08", "0088E010", "975310")
    {
        EXPECT_GT(m_Host.m_Engine.InitETFList2(), 0);
    }
};

TEST_F(LaptopEtfTest, TheEtfDialogShowsEveryCaptionWholeAndItsPickersListLiesOnTheScreen)
{
    {
        MenuChoice buy("ETF Order Buy");
        EXPECT_TRUE(
            PumpUntil([&] { return m_Desktop.ActivateTitled(getpid(), m_Form->GetTitle().utf8_string()); }));
        m_Form->Raise();
        PumpEvents();
        ClickOnScreen(m_Form->AccountToolOnScreen());
        ASSERT_TRUE(PumpUntil([&] { return buy.Chosen(); })) << "the Account tool's menu pops up";
    }
    ASSERT_TRUE(PumpUntil([] { return Shown<ETFBuyOrderDlg>() != nullptr; }));
    ETFBuyOrderDlg& dialog = *Shown<ETFBuyOrderDlg>();
    const wxRect screen = wxDisplay(&dialog).GetGeometry();
    ASSERT_EQ(screen.GetSize(), Laptop);
    EXPECT_TRUE(
        PumpUntil([&] { return screen.Contains(dialog.GetScreenRect()) && !dialog.IsBalanceBusy(); }));
    EXPECT_TRUE(CutParts(dialog).empty());
    // Every caption and figure shows whole: no field narrower than its text.
    // The captions take their width once the dialog is on the screen, and the
    // grown dialog is laid out when the window manager has resized it, which
    // a loaded machine answers late.
    std::vector<wxTextCtrl*> figures;
    for (wxWindow* child : Descendants(dialog))
        if (auto* field = dynamic_cast<wxTextCtrl*>(child); field != nullptr && !field->IsEditable())
            figures.push_back(field);
    // What a field's frame and padding take, told by a left-aligned field of
    // the same font and border on the screen: GTK counts the room a centred
    // text leaves beside it as margin too, so measured on itself a centred
    // field a few pixels wider than its text (its column grown with a dialog
    // wider than its minimum, as a loaded machine's window manager leaves it)
    // came out 1-3 px short of itself.
    std::map<wxString, int> frames;
    for (wxTextCtrl* field : figures)
    {
        const wxString font = field->GetFont().GetNativeFontInfoDesc();
        if (frames.count(font) != 0)
            continue;
        auto* probe = new wxTextCtrl(field->GetParent(), wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                     wxTE_READONLY | wxBORDER_STATIC);
        probe->SetFont(field->GetFont());
        EXPECT_TRUE(PumpUntil([&] { return probe->IsShownOnScreen(); }));
        PumpEvents();
        frames[font] = probe->GetSizeFromTextSize(100).x - 100;
        probe->Destroy();
    }
    PumpEvents();
    const auto shortFields = [&]
    {
        std::vector<std::pair<wxString, int>> fields;
        for (wxTextCtrl* field : figures)
        {
            if (field->GetValue().empty())
                continue;
            const int needed =
                field->GetTextExtent(field->GetValue()).x + frames[field->GetFont().GetNativeFontInfoDesc()];
            if (field->GetSize().x < needed)
                fields.emplace_back(field->GetValue(), needed - field->GetSize().x);
        }
        return fields;
    };
    EXPECT_TRUE(PumpUntil([&] { return shortFields().empty(); }));
    for (const auto& [text, missing] : shortFields())
        ADD_FAILURE() << text << " is " << missing << " px short of its text";
    // A few pixels wider than its minimum, as a window manager that answers
    // late can leave it, the dialog still shows every caption whole.
    const wxSize fitted = dialog.GetSize();
    dialog.SetSize(fitted + wxSize(4, 0));
    EXPECT_TRUE(PumpUntil([&] { return dialog.GetSize() == fitted + wxSize(4, 0); }));
    PumpEvents();
    for (const auto& [text, missing] : shortFields())
        ADD_FAILURE() << text << " is " << missing << " px short of its text in a dialog 4 px wider";
    PumpEvents();
    dialog.Refresh();
    dialog.Update();
    SaveScreenshot(&dialog, "etf-order-1366x768");

    // The ETF picker's list, opened with its button, lies on the screen and is as tall as its rows.
    const wxRect picker = dialog.m_EtfCombo->GetScreenRect();
    ClickOnScreen(wxPoint(picker.GetRight() - 6, picker.y + picker.height / 2));
    ASSERT_TRUE(PumpUntil([&] { return dialog.m_EtfCombo->IsPopupShown(); }));
    PumpEvents();
    const wxRect list = dialog.m_EtfCombo->GetPopupWindow()->GetScreenRect();
    EXPECT_TRUE(screen.Contains(list)) << list.y << "+" << list.height;
    auto* rows = dynamic_cast<wxListView*>(dialog.m_EtfCombo->GetPopupControl()->GetControl());
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetItemCount(), 4) << "the simulated broker's four ETFs";
    wxRect row;
    ASSERT_TRUE(rows->GetItemRect(0, row));
    EXPECT_LE(list.height, rows->GetItemCount() * row.height + 12) << "no empty box under the rows";
    // Closed with a click beside it, then the dialog with Cancel.
    ClickOnScreen(Middle(*dialog.m_UnitText));
    EXPECT_TRUE(PumpUntil([&] { return !dialog.m_EtfCombo->IsPopupShown(); }));
    const wxWeakRef<wxWindow> alive(&dialog);
    ClickOnScreen(Middle(*dialog.m_CancelButton));
    EXPECT_TRUE(PumpUntil([&] { return !alive || !alive->IsShown(); }));
}
} // namespace laptop_screen_dialogs_test

namespace laptop_screen_dialogs_test
{
/// demo07, whose one account the session has not made current: nothing
/// stood on an account before the first order.
class LaptopFirstSellTest : public LaptopScreenDialogsTest
{
protected:
    LaptopFirstSellTest() : LaptopScreenDialogsTest("demo07", "Tickora#07", "", "864200") {}
};

TEST_F(LaptopFirstSellTest, TheFirstSellFormOfTheSessionOpensOnTheAccount)
{
    std::vector<std::string> accounts;
    m_OnModal = [&](DialogBase& dialog)
    {
        if (auto* agreement = dynamic_cast<AdvancedOrderUserAgreementDlg*>(&dialog))
        {
            return Agree(*agreement);
        }
        if (auto* form = dynamic_cast<AdvancedOrderDialog*>(&dialog))
        {
            EXPECT_TRUE(PumpUntil([&] { return form->IsShownOnScreen(); }));
            accounts.push_back(form->m_AccountCombo->GetValue().utf8_string());
            ClickOnScreen(Middle(*form->m_CancelButton));
            EXPECT_TRUE(PumpUntil([&] { return !dialog.IsShown(); }));
        }
        return dialog.GetReturnCode();
    };
    // F4, as the customer sells, with the main window in front.
    for (std::size_t sell = 1; sell <= 2; ++sell)
    {
        EXPECT_TRUE(
            PumpUntil([&] { return m_Desktop.ActivateTitled(getpid(), m_Form->GetTitle().utf8_string()); }));
        m_Form->Raise();
        ClickOnScreen(Middle(*m_Form));
        CustomerInput::Press(WXK_F4);
        ASSERT_TRUE(PumpUntil([&] { return accounts.size() == sell; }));
    }
    EXPECT_EQ(accounts, (std::vector<std::string>{"0077D0009", "0077D0009"}));
    EXPECT_EQ(m_Sim.Received("storePin").size(), 1U);
    EXPECT_NE(m_Sim.Received("storePin").at(0).body.find("0077D0009"), std::string::npos)
        << "the PIN asked is the account's";
}
} // namespace laptop_screen_dialogs_test
