// The E-IPO panel against the simulated broker, on a real display: the PIN
// gate in front of the account load, both lists with their logos, the
// refusal for a syariah account, a wrong PIN, a list asked again while one
// is out, a failed list, and order replies that update the order list
// without a reload.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "products/eipo/EIPO.h"
#include "products/eipo/core/EIPORows.h"
#include "tables/DataTable.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/InputPinDlg.h"
#include "ui/UltimateGrid.h"

namespace eipo_test
{
constexpr const char* kRegular = "0011D0001";
constexpr const char* kSyariah = "0011S0002";
constexpr const char* kPin = "246810";

class EIPOTest : public LoginSimFixture
{
protected:
    void SetUp() override
    {
        login3thread worker;
        ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        ASSERT_EQ(m_Engine.LoadAccList(), 1);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "E-IPO", wxPoint(30, 30), wxSize(1000, 420));
        m_Panel = new EIPO(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(), m_Engine.GetAccounts(),
                           m_Engine.GetRequestJoiner(), std::locale::classic());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }

    void TearDown() override
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
    }

    /// The next PIN prompt gets `pin` and Enter.
    void AnswerPin(const std::string& pin)
    {
        m_Capture.OnDialog(
            [this, pin](wxDialog& dialog)
            {
                auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
                prompt.Show();
                PumpEvents();
                ++m_Prompts;
                prompt.m_PinText->SetValue(wxString::FromUTF8(pin));
                wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt.m_PinText->GetId());
                enter.SetEventObject(prompt.m_PinText);
                prompt.m_PinText->GetEventHandler()->ProcessEvent(enter);
                return prompt.GetReturnCode();
            });
    }

    int Rows(DataTable& table)
    {
        DataTable::ScopedLock lock(table);
        return table.GetRowCount();
    }

    /// Both lists hold rows and their grids show them.
    bool ShowsLists(int offerings, int orders)
    {
        return PumpUntil(
            [&]
            {
                return Rows(m_Panel->GetIpoTable()) == offerings &&
                       Rows(m_Panel->GetOrderTable()) == orders &&
                       m_Panel->m_EIPOListGrid->GetGrid()->GetNumberRows() == offerings &&
                       m_Panel->m_EIPOOrderListGrid->GetGrid()->GetNumberRows() == orders;
            });
    }

    bool MessagesShown(std::size_t count)
    {
        return PumpUntil([&] { return m_Capture.Messages().size() >= count; });
    }

    std::string OrderStatus(const char* id)
    {
        DataTable::ScopedLock lock(m_Panel->GetOrderTable());
        const DataRow* row = m_Panel->GetOrderTable().FindRow(id);
        std::string status;
        if (row != nullptr)
            row->GetString(EIPORows::StatusDesc, status);
        return status;
    }

    void Refresh()
    {
        wxCommandEvent click(wxEVT_BUTTON, EIPOUI::RefreshButtonId);
        click.SetEventObject(m_Panel->m_RefreshButton);
        m_Panel->m_RefreshButton->GetEventHandler()->ProcessEvent(click);
    }

    TempWorkDir m_Dir;
    MessageBoxCapture m_Capture;
    wxFrame* m_Frame = nullptr;
    EIPO* m_Panel = nullptr;
    int m_Prompts = 0;
};

TEST_F(EIPOTest, ThePinOpensBothListsWithTheirLogos)
{
    EXPECT_EQ(m_Panel->WindowType, 40);
    AnswerPin(kPin);
    EXPECT_TRUE(m_Panel->SetParam(kRegular));
    ASSERT_TRUE(ShowsLists(4, 4));
    EXPECT_EQ(m_Prompts, 1);
    EXPECT_EQ(m_Panel->GetParam(), kRegular);
    EXPECT_TRUE(m_Capture.Messages().empty());
    EXPECT_TRUE(m_Panel->GetTermsHtml().Contains(wxString::FromUTF8("\xC2\xBD lot")));
    for (const char* logo : {"eipo/NUSA.png", "eipo/BARU.png", "eipo/TEKO.png", "eipo/LAMA.png"})
        EXPECT_TRUE(std::filesystem::exists(logo)) << logo;
    CustomGrid& ipo = *m_Panel->m_EIPOListGrid->GetGrid();
    EXPECT_EQ(ipo.GetCellValue(0, 1), "NUSA") << "the service's order";
    EXPECT_EQ(ipo.GetCellValue(0, 4), "100 - 150");
    EXPECT_EQ(ipo.GetCellValue(1, 4), "250");
    EXPECT_EQ(m_Panel->m_EIPOOrderListGrid->GetGrid()->GetCellValue(0, 1), "IPO-1002") << "newest id first";
    m_Panel->ApplyTheme("Dark");
    PumpEvents();
    SaveScreenshot(m_Frame, "eipo-panel");

    // Verified now: a second selection asks nothing.
    Refresh();
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Received("ipolist").size() == 2; }));
    ASSERT_TRUE(ShowsLists(4, 4));
    EXPECT_EQ(m_Prompts, 1);
}

TEST_F(EIPOTest, ASyariahAccountGetsTheOfferingsAlone)
{
    ASSERT_EQ(m_Engine.StorePin(kSyariah, "246810"), 1);
    ASSERT_EQ(m_Engine.GetPinValid(kSyariah), 1);
    m_Panel->SetParam(kSyariah);
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "This Account is not authorized to order IPO");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Message");
    ASSERT_TRUE(ShowsLists(4, 0));
    EXPECT_EQ(m_Prompts, 0);
    EXPECT_TRUE(m_Sim.Received("orderlist").empty());
}

TEST_F(EIPOTest, AWrongPinLoadsNothing)
{
    AnswerPin("000000");
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Invalid Pin");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Pin Status");
    EXPECT_EQ(m_Panel->GetParam(), "") << "a refused account never becomes the panel's";
    EXPECT_TRUE(m_Sim.Received("ipolist").empty());
    EXPECT_TRUE(m_Sim.Received("orderlist").empty());
}

TEST_F(EIPOTest, AListStillOutIsNotAskedAgainAndAFailureIsShown)
{
    ASSERT_EQ(m_Engine.StorePin(kRegular, kPin), 1);
    m_Sim.HoldNext("ipolist");
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("ipolist") == 1; }));
    Refresh();
    PumpEvents();
    EXPECT_EQ(m_Sim.Received("ipolist").size(), 1u);
    m_Sim.Release("ipolist");
    ASSERT_TRUE(ShowsLists(4, 4));

    m_Sim.NextReply("ipolist", 500, "");
    Refresh();
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Process EIPO List: HTTP status 500");
    ASSERT_TRUE(ShowsLists(0, 4));
}

TEST_F(EIPOTest, OrderRepliesUpdateTheirRowWithoutAReload)
{
    ASSERT_EQ(m_Engine.StorePin(kRegular, kPin), 1);
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(ShowsLists(4, 4));

    ASSERT_TRUE(m_Panel->SendOrderRequest(
        EIPO::OrderRequest::Add,
        R"({"custid":"0011D0001","stockid":"NUSA","bookprice":125,"lot":2,"is_affiliated_party":false,)"
        R"("is_employee":false,"is_beneficiary":false,"is_readprospectus":true,"is_agreetnc":true,)"
        R"("userid":"demo01","userip":"127.0.0.1","isBookMoney":false})"));
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Order IPO-2001 received");
    ASSERT_TRUE(ShowsLists(4, 5));
    EXPECT_EQ(OrderStatus("IPO-2001"), "Open");

    ASSERT_TRUE(m_Panel->SendOrderRequest(EIPO::OrderRequest::Delete,
                                          R"({"orderref":"IPO-1001","custid":"0011D0001"})"));
    ASSERT_TRUE(MessagesShown(2));
    EXPECT_EQ(m_Capture.Messages()[1].text, "Order IPO-1001 cancelled");
    ASSERT_TRUE(PumpUntil([&] { return OrderStatus("IPO-1001") == "Cancelled"; }));
    EXPECT_EQ(m_Sim.Received("ipolist").size(), 1u);
    EXPECT_EQ(m_Sim.Received("orderlist").size(), 1u);
    const auto infos = m_Sim.Received("orderinfo");
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[1].body, R"({"custid":"0011D0001","orderid":"IPO-1001"})");
}
} // namespace eipo_test
