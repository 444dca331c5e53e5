// The stock pickers of the windows the main window's menus open, typed into
// on the display as a user types, after a login on the simulated broker
// whose stream brought the stock list: each takes a listed code, a code the
// list lacks is refused with a message naming it, and the main window's
// Ctrl+N pressed in a picker opens a new page without typing into it.
#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/uiaction.h>

#include "app/MainForm.h"
#include "app/core/MainCommands.h"
#include "engine/TIKOProClass.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "engine/stream/StreamConnection.h"
#include "panels/market/OrderQueue.h"
#include "panels/market/PersonalQuotes.h"
#include "tables/DataTable.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomGrid.h"
#include "ui/TIKOProStockCombo.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_form_stock_pickers_test
{
constexpr const char* Regular = "0011D0001";

class Probe : public MainForm
{
public:
    using MainForm::MainForm;
    using MainFrameUI::m_NewWorkspaceItem;

    /// The menu item labelled `label`, or null.
    wxMenuItem* Item(const wxString& label) const
    {
        for (wxMenu* menu :
             {m_MarketMenu.get(), m_StocksMenu.get(), m_InformationMenu.get(), m_AccountMenu.get()})
            if (const int id = menu->FindItem(label); id != wxNOT_FOUND)
                return menu->FindItem(id);
        return nullptr;
    }
};

void Choose(wxWindow& window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

class MainFormStockPickersTest : public SimBrokerTest
{
protected:
    MainFormStockPickersTest()
    {
        TIKOProClass& engine = m_Host.m_Engine;
        PrepareMainFormTest(engine, m_Sim, m_Dir.Path());
        // The windows' web services are the simulated broker's too.
        Servers& servers = engine.GetServers();
        servers.SetChartBase(m_Sim.Url(""));
        servers.SetCompanyProfileUrl(m_Sim.Url("/api/v1/corporate/profile"));
        servers.SetFinanceReportBase(m_Sim.Url("/api/v1/financereport"));
        servers.SetCorpActionBase(m_Sim.Url("/api/v1/corporate/actions"));
        EXPECT_TRUE(LogInWithAccountsOnSim(engine, m_Sim, "demo01", "Tickora#01"));
        engine.SetCurrentAccount(Regular);
        engine.GetStream().SetServer("127.0.0.1", std::to_string(m_Sim.StreamPort()));
        EXPECT_TRUE(engine.StartThread());
        EXPECT_TRUE(PumpUntil([&] { return StockListHolds(engine, "UNVR"); }, std::chrono::seconds(30)));
        m_Form = new Probe(m_Host, nullptr, wxID_ANY, wxPoint(20, 20), wxSize(1300, 700));
        m_Form->SetHeartbeatTimerRunning(false);
        m_Form->Show();
        PumpEvents();
        Choose(*m_Form, m_Form->m_NewWorkspaceItem->GetId());
        m_Page = m_Form->GetCurrentWorkspacePage();
    }

    ~MainFormStockPickersTest() override
    {
        m_Form->Destroy();
        PumpEvents();
    }

    /// Opens the window of the menu item `label` on the page.
    void Open(const wxString& label)
    {
        wxMenuItem* item = m_Form->Item(label);
        ASSERT_NE(item, nullptr) << label;
        Choose(*m_Form, item->GetId());
        PumpEvents();
    }

    /// Types `text` and Enter into `picker` through the display, with the
    /// pointer over the window (a bare display's focus follows the pointer).
    void TypeInto(TIKOProStockCombo& picker, const std::string& text)
    {
        m_Keys.MouseMove(m_Form->GetScreenRect().GetBottomRight() - wxPoint(30, 30));
        PumpEvents();
        picker.SetFocus();
        PumpEvents();
        ASSERT_TRUE(IsFocusInWindow(&picker));
        for (const char key : text)
        {
            m_Keys.Char(key);
            PumpEvents();
        }
        m_Keys.Char(WXK_RETURN);
        PumpEvents();
    }

    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    Probe* m_Form = nullptr;
    IFMWorkspacePanel* m_Page = nullptr;
    wxUIActionSimulator m_Keys;
};

TEST_F(MainFormStockPickersTest, EveryWindowsStockPickerTakesATypedCode)
{
    ASSERT_NE(m_Page, nullptr);
    MessageBoxCapture prompts;
    std::set<TIKOProStockCombo*> seen;
    std::vector<std::string> typed;
    for (const MainCommand& command : MainCommands())
    {
        if (command.effect != CommandEffect::AddPanel)
            continue;
        const wxString label = wxString::FromUTF8(command.source.data(), command.source.size());
        SCOPED_TRACE(std::string(command.handler));
        Open(label);
        for (TIKOProStockCombo* picker : PanelsOf<TIKOProStockCombo>(*m_Page))
        {
            if (!seen.insert(picker).second || !picker->IsShownOnScreen() || !picker->IsEnabled())
                continue;
            TypeInto(*picker, "TLKM");
            EXPECT_TRUE(PumpUntil([&] { return picker->GetValue().StartsWith("TLKM"); }))
                << "the face shows " << picker->GetValue();
            typed.push_back(std::string(command.handler));
        }
    }
    for (const MessageBoxCapture::Message& message : prompts.Messages())
        ADD_FAILURE() << message.text;
    for (const char* handler :
         {"OnPersonalQuotes", "OnOrderQueue", "OnOrderBook", "OnTradeBook", "OnCompanyProfile"})
        EXPECT_NE(std::find(typed.begin(), typed.end(), handler), typed.end()) << handler;

    // What the two windows that had no list show of the typed stock.
    PersonalQuotes* quotes = PanelsOf<PersonalQuotes>(*m_Page).front();
    EXPECT_TRUE(PumpUntil([&] { return quotes->GetGrid()->GetNumberRows() == 1; }));
    EXPECT_EQ(quotes->GetGrid()->GetCellValue(0, 1), "TLKM");
    EXPECT_EQ(PanelsOf<OrderQueue>(*m_Page).front()->GetStockPicker().GetValue().BeforeFirst(' '), "TLKM");
}

TEST_F(MainFormStockPickersTest, ACodeTheListLacksIsRefusedByName)
{
    ASSERT_NE(m_Page, nullptr);
    MessageBoxCapture prompts;
    Open("&Stock Quotes");
    Open("Order &Queue");
    TIKOProStockCombo& picker = PanelsOf<OrderQueue>(*m_Page).front()->GetStockPicker();
    TypeInto(picker, "BBNI");
    ASSERT_TRUE(PumpUntil([&] { return picker.GetValue().StartsWith("BBNI"); }));

    TypeInto(picker, "ZZZZ");
    ASSERT_TRUE(PumpUntil([&] { return !prompts.Messages().empty(); }));
    EXPECT_EQ(prompts.Messages().front().text, "Stock ZZZZ is not in the stock list.");
    EXPECT_TRUE(picker.GetValue().StartsWith("BBNI"))
        << "the face keeps the stock it had: " << picker.GetValue();
    EXPECT_FALSE(picker.IsPopupShown());
}

TEST_F(MainFormStockPickersTest, CtrlNInAStockPickerOpensANewPageAndLeavesThePickedCode)
{
    ASSERT_NE(m_Page, nullptr);
    MessageBoxCapture prompts;
    // Beside the picker's window, one with a notebook of its own.
    Open("Company &Profile");
    Open("Order &Queue");
    TIKOProStockCombo& picker = PanelsOf<OrderQueue>(*m_Page).front()->GetStockPicker();
    TypeInto(picker, "TLKM");
    ASSERT_TRUE(PumpUntil([&] { return picker.GetValue().StartsWith("TLKM"); }));

    // The code taken, the focus still in the picker, the customer presses Ctrl+N.
    ASSERT_TRUE(IsFocusInWindow(&picker));
    const wxString picked = picker.GetValue();
    m_Keys.Char('N', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return m_Form->GetCurrentWorkspacePage() != m_Page; }))
        << "the new page is the one shown";
    PumpEvents(10);
    EXPECT_EQ(picker.GetValue(), picked);
    EXPECT_FALSE(picker.IsPopupShown()) << "no list opened for a letter";
    EXPECT_TRUE(prompts.Messages().empty());
}
} // namespace main_form_stock_pickers_test
