// The bond panel "Obligasi" against the simulated broker, on a real display:
// the PIN gate in front of the account load, the product list leading to
// the orders of a regular account only, lists asked again while one is out,
// another account while the former one's orders are out, failed lists, the
// order results the panel shows, the menus of a right click, a close while
// requests are out, and the book-building and cancel dialogs opened from the
// menus: the row clicked, what they send, what they refuse, a second
// confirmation while the first is out and a PIN logged out since.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "products/bonds/KOBookBuilding.h"
#include "products/bonds/KOOrderCancel.h"
#include "products/bonds/TIKOObligasi.h"
#include "tables/DataTable.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/products/bonds/core/BondOrderText.h"
#include "tests/products/bonds/core/BondSimReceived.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MenuChoice.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/PinPromptAnswer.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TypedNumbers.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/InputPinDlg.h"
#include "ui/MenuPopup.h"
#include "ui/UltimateGrid.h"
#include "ui/core/NumberText.h"

namespace tiko_obligasi_test
{
// Two accounts of the simulated customer. The tests load products and orders for the first. The
// second gets the products but has its orders refused, so it serves wherever a non-regular account
// is needed.
constexpr const char* kRegular = "0011D0001";
constexpr const char* kSyariah = "0011S0002";
constexpr const char* kPin = "246810";
// These paths are also the keys under which the simulator is told to hold or script a reply and
// under which its received requests are looked up.
constexpr const char* kListProduct = "/tk2/ipo-obligasi-corp/listProduct";
constexpr const char* kListOrder = "/tk2/ipo-obligasi-corp/listOrder";
constexpr const char* kSubmit = "/tk2/ipo-obligasi-corp/submitOrder";
constexpr const char* kCancel = "/tk2/ipo-obligasi-corp/cancelOrder";
// Rows the simulator serves before a test changes anything. A submitted order makes the order list
// 4 rows long, while a cancelled one stays in it with another status, so cancelling leaves the
// count alone.
constexpr int kProducts = 4;
constexpr int kOrders = 3;

// The rule is a pure function of the account list, so it is tested without a panel or a login. An
// account that can't be found counts as regular, just like one whose type is unknown.
TEST(TIKOObligasiRulesTest, OnlyAnAccountTypedExactlyMOrSIsNotRegular)
{
    Accounts accounts;
    // The second field of a row is the type. A3 to A6 are near misses: lower case, two letters,
    // empty and another letter.
    ASSERT_EQ(accounts.ReadAccountList("[\"A1\",\"M\",\"A1\",\"\"]\n[\"A2\",\"S\",\"A2\",\"\"]\n"
                                       "[\"A3\",\"m\",\"A3\",\"\"]\n[\"A4\",\"MS\",\"A4\",\"\"]\n"
                                       "[\"A5\",\"\",\"A5\",\"\"]\n[\"A6\",\"R\",\"A6\",\"\"]\n"),
              1);
    const struct
    {
        const char* account;
        // The last four cases aren't in the list at all: an unlisted account, "a1" in the wrong
        // case, "A1 " with a trailing blank, and an empty one. They show that the account is
        // matched exactly, without trimming or folding case.
        bool regular;
    } cases[] = {{"A1", false}, {"A2", false}, {"A3", true}, {"A4", true},  {"A5", true},
                 {"A6", true},  {"ZZ", true},  {"a1", true}, {"A1 ", true}, {"", true}};
    for (const auto& c : cases)
        EXPECT_EQ(TIKOObligasi::IsRegularAccount(accounts, c.account), c.regular) << "'" << c.account << "'";
}

// Logs in against the simulator and puts a panel in a frame of its own. The helpers send the panel
// the events a user would cause and then pump the event loop until a condition holds, because
// replies and grid updates arrive later. Checks made without such a wait are about things that
// happen within the call itself.
class TIKOObligasiTest : public LoginSimFixture
{
protected:
    // The order matters: the panel is built from the engine's session and accounts, so login and
    // account list come first. If an assertion fails here, GoogleTest skips the test body but
    // still runs TearDown, with m_Frame still null.
    void SetUp() override
    {
        login3thread worker;
        ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        ASSERT_EQ(m_Engine.LoadAccList(), 1);
        Open(CommaLocale());
    }

    /// The panel, in `numbers`, in a frame of its own (the one before it closed).
    void Open(const std::locale& numbers)
    {
        // wxWidgets defers the deletion of a top-level window, so the events are pumped before the
        // next panel is built. Otherwise the old panel would still be alive beside the new one.
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Obligasi", wxPoint(30, 30), wxSize(1400, 420));
        // The frame owns the panel as its child window, so the fixture doesn't delete m_Panel. The
        // local IP is passed as a function, and its result ends up as user_ip_address in the
        // orders sent.
        m_Panel =
            new TIKOObligasi(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(), m_Engine.GetAccounts(),
                             m_Engine.GetRequestJoiner(), numbers, [this] { return m_Engine.GetLocalIp(); });
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }

    void TearDown() override
    {
        // The frame is null when SetUp stopped early or when a test has already closed it.
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
    }

    /// The next PIN prompt gets `pin` and Enter.
    void AnswerPin(const std::string& pin)
    {
        // The cast is to a reference, so a dialog of another kind throws std::bad_cast instead of
        // being answered as if it were the PIN prompt.
        m_Capture.OnDialog([this, pin](wxDialog& dialog)
                           { return TypePin(dynamic_cast<InputPinDlg&>(dialog), pin); });
    }

    int TypePin(InputPinDlg& prompt, const std::string& pin)
    {
        // Counted before the prompt is answered, so a test can tell "no prompt appeared" from "a
        // prompt appeared and was refused".
        ++m_Prompts;
        return AnswerPinPrompt(prompt, pin);
    }

    /// The order dialogs are answered by `order` and `cancel` (counted in
    /// m_OrderDialogs and m_CancelDialogs), a PIN prompt with the PIN.
    void AnswerDialogs(std::function<int(KOBookBuilding&)> order,
                       std::function<int(KOOrderCancel&)> cancel = {})
    {
        // Both functions are captured by value because the handler runs long after this call has
        // returned. What a test's own lambda captures by reference must still outlive the dialogs
        // it answers.
        m_Capture.OnDialog(
            [this, order, cancel](wxDialog& dialog) -> int
            {
                if (auto* book = dynamic_cast<KOBookBuilding*>(&dialog); book != nullptr)
                {
                    ++m_OrderDialogs;
                    // Without a function for this dialog it is counted and cancelled, so a test
                    // can leave out the kind it doesn't expect and check that its counter stays 0.
                    return order ? order(*book) : wxID_CANCEL;
                }
                if (auto* withdraw = dynamic_cast<KOOrderCancel*>(&dialog); withdraw != nullptr)
                {
                    ++m_CancelDialogs;
                    return cancel ? cancel(*withdraw) : wxID_CANCEL;
                }
                // Whatever is neither order dialog has to be the PIN prompt, and the reference
                // cast throws if it isn't.
                return TypePin(dynamic_cast<InputPinDlg&>(dialog), kPin);
            });
    }

    /// Types `volume` for bid 1 and leaves the field, ticks the terms and submits.
    static int Submit(KOBookBuilding& order, const char* volume)
    {
        // ChangeValue sends no text event, so the dialog learns of the volume from the focus loss
        // sent by hand below. Without that event the dialog would keep its stored volume, as the
        // "+" button in the sorted grid test shows.
        order.m_VolumeText1->ChangeValue(volume);
        wxFocusEvent lost(wxEVT_KILL_FOCUS, order.m_VolumeText1->GetId());
        lost.SetEventObject(order.m_VolumeText1);
        order.m_VolumeText1->GetEventHandler()->ProcessEvent(lost);
        order.m_AgreeCheck->SetValue(true);
        Click(order.m_SubmitButton);
        // The dialog isn't run modally here, so the return code tells the outcome: wxID_OK once
        // the dialog has accepted the bids. The handler passes it on as the modal result.
        return order.GetReturnCode();
    }

    // Calls the button's handler directly and returns when it is done. No mouse or visible window
    // is needed, but focus changes a real click would cause don't happen; tests that depend on
    // them use CustomerInput::Click.
    static void Click(wxWindow* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    /// Right-clicks the cell of the grid row showing `key` in its first
    /// column and chooses the item of the menu that pops up, or only
    /// remembers the menu when `choose` is false.
    void Choose(CustomGrid& grid, const std::string& key, bool choose = true)
    {
        int row = -1;
        // The search leaves `row` at the match, and the code below relies on that. The wait is
        // needed because the grid fills some time after the reply. On a timeout the assertion
        // leaves this helper only, so the calling test runs on and fails at its next check.
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                for (row = 0; row < grid.GetNumberRows(); ++row)
                    if (grid.GetCellValue(row, 0).utf8_string() == key)
                        return true;
                return false;
            }))
            << key;
        // Takes the place of the real pop-up until this function returns. The menu is remembered
        // by pointer, so choosing from it later needs the panel that popped it up to be still
        // there.
        MenuPopup::ScopedHandler popups(
            [this, choose](wxWindow&, wxMenu& menu, const wxPoint&)
            {
                m_Menu = &menu;
                if (choose)
                    ChooseMenuItem();
            });
        // Where a mouse click lands: the grid's own coordinates, labels included.
        const wxRect cell = grid.CellToRect(row, 1);
        // CellToRect ignores scrolling, so the scroll offset is taken off and the label sizes are
        // added. For example, a cell at (80, 75) in a grid scrolled down 30 pixels, with no row
        // labels and column labels 32 high, gives x = 80 + 4 = 84 and y = 75 + 4 - 30 + 32 = 81.
        const wxPoint at = grid.CalcScrolledPosition(cell.GetTopLeft() + wxPoint(4, 4)) +
                           wxPoint(grid.GetRowLabelSize(), grid.GetColLabelSize());
        wxGridEvent click(grid.GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, &grid, row, 1, at.x, at.y);
        grid.GetEventHandler()->ProcessEvent(click);
    }

    /// The middle of the second cell of the grid row showing `key` in its
    /// first column, on the screen, once the grid shows that row.
    static std::optional<wxPoint> OnScreen(CustomGrid& grid, const std::string& key)
    {
        // Stays empty if the row doesn't appear before the wait runs out, so callers must check it
        // before clicking.
        std::optional<wxPoint> point;
        PumpUntil(
            [&]
            {
                for (int row = 0; row < grid.GetNumberRows(); ++row)
                    if (grid.GetCellValue(row, 0).utf8_string() == key)
                    {
                        const wxRect cell = grid.CellToRect(row, 1);
                        // No label sizes are added here, unlike in Choose: the point is relative
                        // to the grid's inner cell window, which begins below and to the right of
                        // the labels.
                        const wxPoint at = grid.CalcScrolledPosition(cell.GetTopLeft() + cell.GetSize() / 2);
                        point = grid.GetGridWindow()->ClientToScreen(at);
                        return true;
                    }
                return false;
            });
        return point;
    }

    /// The last menu's item is chosen, as the pop-up sends it to the panel.
    void ChooseMenuItem()
    {
        ASSERT_NE(m_Menu, nullptr);
        // The item is found by its place, since the tests know the menus by their first entry,
        // "Order" or "Cancel". The event goes to the panel, which handles the choice, and this
        // call returns after any dialog it opened has been answered.
        wxCommandEvent chosen(wxEVT_MENU, m_Menu->FindItemByPosition(0)->GetId());
        chosen.SetEventObject(m_Panel);
        m_Panel->GetEventHandler()->ProcessEvent(chosen);
    }

    // Looked up on each call instead of being kept, because Open replaces the panel and its grids.
    CustomGrid& ProductGrid() { return *m_Panel->m_KOPrimaryListGrid->GetGrid(); }
    CustomGrid& OrderGrid() { return *m_Panel->m_KOPrimaryOListGrid->GetGrid(); }

    /// The order grid shows `status` for order `id`.
    bool ShowsStatus(const std::string& id, const std::string& status)
    {
        // The row is found by its ID instead of a fixed index, since a reload or a sort can move
        // it. Column 8 holds the status.
        CustomGrid& grid = OrderGrid();
        return PumpUntil(
            [&]
            {
                for (int row = 0; row < grid.GetNumberRows(); ++row)
                    if (grid.GetCellValue(row, 0).utf8_string() == id)
                        return grid.GetCellValue(row, 8).utf8_string() == status;
                return false;
            });
    }

    // The PIN is verified first so that no prompt appears. The customer's values are awaited apart
    // from the lists, because they come in a reply of their own and the book-building dialog shows
    // them.
    void LoadRegular()
    {
        Verify(kRegular);
        m_Panel->SetParam(kRegular);
        ASSERT_TRUE(ShowsLists(kProducts, kOrders));
        ASSERT_TRUE(ShowsCustomer());
    }

    // The table's lock is held just for the count and released on return, before the caller goes
    // on to ask the grid.
    static int Rows(DataTable& table)
    {
        DataTable::ScopedLock lock(table);
        return table.GetRowCount();
    }

    /// Both lists hold these many rows and their grids show them.
    bool ShowsLists(int products, int orders)
    {
        // Table and grid are both compared, because the grid catches up with its table later. If
        // the counts were already right before a reload, this returns true at once, so a test that
        // reloads waits for the request or the message first.
        return PumpUntil(
            [&]
            {
                return Rows(m_Panel->GetProductTable()) == products &&
                       Rows(m_Panel->GetOrderTable()) == orders &&
                       m_Panel->m_KOPrimaryListGrid->GetGrid()->GetNumberRows() == products &&
                       m_Panel->m_KOPrimaryOListGrid->GetGrid()->GetNumberRows() == orders;
            });
    }

    bool MessagesShown(std::size_t count)
    {
        // At least this many, so a surplus message doesn't fail here. Tests that must rule one out
        // compare the size exactly.
        return PumpUntil([&] { return m_Capture.Messages().size() >= count; });
    }

    std::vector<SimRequest> Received(const std::string& key) const { return BondSimReceived(m_Sim, key); }

    bool ReceivedCount(const char* name, std::size_t count)
    {
        // Exactly this many: a surplus request makes the wait run out and return false.
        return PumpUntil([&] { return Received(name).size() == count; });
    }

    /// The customer's values have come for the account.
    bool ShowsCustomer()
    {
        // The balance is checked as well as the two texts, since it is 0 until the reply is in. A
        // simulated customer with an empty account would therefore never satisfy this.
        return PumpUntil(
            [&]
            {
                return !m_Panel->GetSidNumber().empty() && !m_Panel->GetRdnAccount().empty() &&
                       m_Panel->GetRdnBalance() > 0;
            });
    }

    // Presses the refresh button, which loads products and then orders for the account the panel
    // already has.
    void Refresh()
    {
        wxCommandEvent click(wxEVT_BUTTON, TIKOObligasiUI::RefreshButtonId);
        click.SetEventObject(m_Panel->m_RefreshButton);
        m_Panel->m_RefreshButton->GetEventHandler()->ProcessEvent(click);
    }

    // Goes through the engine instead of the panel, so a later SetParam finds the account verified
    // and opens no prompt.
    void Verify(const char* account)
    {
        ASSERT_EQ(m_Engine.StorePin(account, kPin), 1);
        ASSERT_EQ(m_Engine.GetPinValid(account), 1);
    }

    // An order for SendSubmitOrder, which bypasses the dialog. Three bids are sent even if one is
    // used: the other two go out as zeros, and volumes carry a decimal, as in 700000000.0.
    static std::string SubmitBody()
    {
        return R"({"user_id":"demo01","trading_id":"0011D0001","product_id":101,"bid":[)"
               R"({"range_start":6.25,"range_end":6.75,"volume":700000000.0},)"
               R"({"range_start":0.0,"range_end":0.0,"volume":0.0},{"range_start":0.0,"range_end":0.0,"volume":0.0}],)"
               R"("platform_source":"TikoProDesktop","user_ip_address":"127.0.0.1"})";
    }
    // Serves both as the request for SendCancelOrder and as the exact text expected from the
    // cancel dialog, so field order matters.
    static std::string CancelBody(const char* order)
    {
        return std::string(R"({"order_id":")") + order +
               R"(","user_id":"demo01","trading_id":"0011D0001","platform_source":"TikoProDesktop",)"
               R"("user_ip_address":"127.0.0.1"})";
    }

    TempWorkDir m_Dir;
    MessageBoxCapture m_Capture;
    wxFrame* m_Frame = nullptr;
    // Owned by m_Frame and invalid once that frame is destroyed.
    TIKOObligasi* m_Panel = nullptr;
    int m_Prompts = 0;
    int m_OrderDialogs = 0;
    int m_CancelDialogs = 0;
    // Borrowed from the last pop-up handled in Choose, not owned.
    wxMenu* m_Menu = nullptr;
};

TEST_F(TIKOObligasiTest, AVerifiedAccountFillsProductsThenOrdersWithoutAPrompt)
{
    EXPECT_EQ(m_Panel->WindowType, 41);
    EXPECT_EQ(m_Panel->GetParam(), "");
    EXPECT_EQ(m_Panel->GetMinSize(), wxSize(400, 300));
    EXPECT_EQ(m_Panel->m_MainBook->GetPageText(0), "Pasar Perdana");
    EXPECT_EQ(m_Panel->m_OfferingBook->GetPageText(0), "Daftar Produk");
    EXPECT_EQ(m_Panel->m_OfferingBook->GetPageText(1), "Daftar Order");
    Verify(kRegular);
    // Another account is made current beforehand, so the check below would notice if loading a
    // verified account changed it.
    m_Engine.GetAccounts().SetCurrentAccount(kSyariah);

    EXPECT_TRUE(m_Panel->SetParam(kRegular));
    ASSERT_TRUE(ShowsLists(kProducts, kOrders));
    ASSERT_TRUE(ShowsCustomer());
    EXPECT_EQ(m_Prompts, 0);
    EXPECT_TRUE(m_Capture.Messages().empty());
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), kSyariah)
        << "a verified account is not made current";
    EXPECT_EQ(m_Panel->GetParam(), kRegular);
    EXPECT_EQ(m_Panel->GetCustomerName(), "BUDI SANTOSO");
    EXPECT_EQ(m_Panel->GetSreNumber(), "YP001ABC00123");
    EXPECT_EQ(m_Panel->GetSidNumber(), "IDD0101BUD12345");
    EXPECT_EQ(m_Panel->GetRdnAccount(), "BANK CENTRAL ASIA 001900110001");
    // The products' reply came first: each order carries its product's name.
    EXPECT_EQ(BondOrderText(m_Panel->GetOrderTable(), "OBL-1001", "name"),
              "Obligasi Berkelanjutan IV Adhi Karya Tahap I Tahun 2026 Seri A");

    CustomGrid& products = *m_Panel->m_KOPrimaryListGrid->GetGrid();
    EXPECT_EQ(products.GetColLabelValue(0), "ID");
    EXPECT_EQ(products.GetColLabelValue(13), "Tenor");
    // Product IDs run from 101 to 104, so the lowest comes first. Later tests count on this order
    // when they right-click by row number.
    EXPECT_EQ(products.GetCellValue(0, 0), "101") << "sorted by the first column";
    EXPECT_EQ(products.GetCellValue(0, 2), "ADHI04ACN1");
    EXPECT_EQ(products.GetCellValue(0, 3), "Yes");
    EXPECT_TRUE(products.AllowSorting);
    EXPECT_TRUE(products.FitToPage);
    CustomGrid& orders = *m_Panel->m_KOPrimaryOListGrid->GetGrid();
    EXPECT_EQ(orders.GetColLabelValue(9), "Created At");
    EXPECT_EQ(orders.GetCellValue(0, 0), "OBL-1001");
    EXPECT_EQ(orders.GetCellValue(0, 2), "6.25% - 6.75%");
    EXPECT_EQ(orders.GetCellValue(0, 3), "500,000,000") << "volumes grouped, no decimals";

    // Once the grids show a fill, its columns are fitted to what they show,
    // then to the page: the long names take more than their labels, and no
    // column is under its label.
    const auto fitted = [](const CustomGrid& grid)
    {
        // Columns of width 0 are hidden and skipped. Column 1 must exceed its label by more than
        // 20 pixels: with a label 60 wide, 80 still fails and 81 passes, which shows that the
        // contents set the width and not the label.
        for (int c = 0; c < grid.GetNumberCols(); ++c)
            if (grid.GetColSize(c) > 0 && grid.GetColSize(c) < grid.LabelWidth(c))
                return false;
        return grid.GetColSize(1) > grid.LabelWidth(1) + 20;
    };
    // Polled, because the fitting follows some time after the rows appear.
    EXPECT_TRUE(PumpUntil([&] { return fitted(products) && fitted(orders); }))
        << products.GetColSize(1) << " " << orders.GetColSize(1);
    m_Panel->ApplyTheme("Material");
    PumpEvents();
    SaveScreenshot(m_Frame, "bond-products");
    // The order grid is on the second page and has to be selected to be in the picture.
    m_Panel->m_OfferingBook->SetSelection(1);
    m_Panel->ApplyTheme("Dark");
    PumpEvents();
    SaveScreenshot(m_Frame, "bond-orders");

    // Verified now: a second selection asks nothing and reloads both.
    Refresh();
    // The first load made one request per list, so the refresh makes it two. Waiting for the
    // second order request covers the products too, because orders are asked for after the product
    // reply.
    ASSERT_TRUE(ReceivedCount(kListOrder, 2));
    ASSERT_TRUE(ShowsLists(kProducts, kOrders));
    EXPECT_EQ(Received(kListProduct).size(), 2u);
    EXPECT_EQ(m_Prompts, 0);
}

TEST_F(TIKOObligasiTest, APinTypedLoadsTheListsAndMakesTheAccountCurrent)
{
    // With another account current, the check at the end proves that the typed PIN made the
    // switch. A verified account leaves the current one as it was.
    m_Engine.GetAccounts().SetCurrentAccount(kSyariah);
    AnswerPin(kPin);
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(ShowsLists(kProducts, kOrders));
    EXPECT_EQ(m_Prompts, 1);
    EXPECT_EQ(Received("storePin").size(), 1u);
    EXPECT_TRUE(m_Capture.Messages().empty());
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), kRegular);
    EXPECT_EQ(m_Panel->GetParam(), kRegular);
}

TEST_F(TIKOObligasiTest, ARefusedOrCancelledPinChangesNothing)
{
    // Cancel: nothing asked, nothing shown.
    m_Capture.OnDialog([this](wxDialog&) { return ++m_Prompts, wxID_CANCEL; });
    // The panel has no account yet, so a cancelled prompt must leave GetParam empty and send
    // neither the PIN nor a list request.
    m_Panel->SetParam(kRegular);
    PumpEvents();
    EXPECT_EQ(m_Prompts, 1);
    EXPECT_TRUE(m_Capture.Messages().empty());
    EXPECT_TRUE(Received("storePin").empty());
    EXPECT_TRUE(Received(kListProduct).empty());
    EXPECT_EQ(m_Panel->GetParam(), "");

    Verify(kRegular);
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(ShowsLists(kProducts, kOrders));
    ASSERT_TRUE(ShowsCustomer());

    // A wrong PIN for another account: the lists and the customer stay the first's.
    AnswerPin("000000");
    // The prompt is answered with a wrong PIN, and the refusal has to come before the panel takes
    // over the new account, otherwise the first customer's lists would stand under the second
    // one's name.
    m_Panel->SetParam(kSyariah);
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Invalid Pin");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Pin Status");
    EXPECT_EQ(m_Panel->GetParam(), kRegular) << "a refused account never becomes the panel's";
    EXPECT_EQ(m_Panel->GetSidNumber(), "IDD0101BUD12345");
    EXPECT_EQ(m_Panel->GetRdnAccount(), "BANK CENTRAL ASIA 001900110001");
    EXPECT_TRUE(ShowsLists(kProducts, kOrders));
    // Still one request each, from the first account's load: the lists on show were kept, not
    // fetched again.
    EXPECT_EQ(Received(kListProduct).size(), 1u);
    EXPECT_EQ(Received(kListOrder).size(), 1u);
}

// The products are loaded for any verified account. Where the orders would be asked for next, a
// non-regular account gets the message and no request goes out.
TEST_F(TIKOObligasiTest, ASyariahAccountGetsTheProductsAndTheRegularAccountMessage)
{
    Verify(kSyariah);
    m_Panel->SetParam(kSyariah);
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Mohon Gunakan Akun Reguler Anda");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Regular Account");
    ASSERT_TRUE(ShowsLists(kProducts, 0));
    EXPECT_TRUE(Received(kListOrder).empty());

    // Every order result asks for the orders again, and is refused again.
    m_Sim.NextReply(kCancel, 200, "");
    // Sent directly, since the menus offer a non-regular account no order to cancel. An empty
    // reply with status 200 means the cancel succeeded. One message was already shown, and the
    // result and the renewed refusal make it 3.
    ASSERT_TRUE(m_Panel->SendCancelOrder(CancelBody("OBL-1001")));
    ASSERT_TRUE(MessagesShown(3));
    EXPECT_EQ(m_Capture.Messages()[1].text, "Order telah dibatalkan");
    EXPECT_EQ(m_Capture.Messages()[2].text, "Mohon Gunakan Akun Reguler Anda");
    EXPECT_TRUE(Received(kListOrder).empty());
}

TEST_F(TIKOObligasiTest, AListStillOutIsNotAskedAgainAndAFailureLeavesItEmpty)
{
    Verify(kRegular);
    // The hold has to be set before the account is selected, or the reply could be in before the
    // refresh is tried.
    m_Sim.HoldNext(kListProduct);
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kListProduct) == 1; }));
    Refresh();
    PumpEvents();
    EXPECT_EQ(Received(kListProduct).size(), 1u);
    m_Sim.Release(kListProduct);
    ASSERT_TRUE(ShowsLists(kProducts, kOrders));
    // Still one after the release: the refresh made meanwhile was dropped, not queued for later.
    EXPECT_EQ(Received(kListProduct).size(), 1u);

    // The body is a valid list on purpose. With status 500 it must not be read, or a row named
    // "stale" would appear.
    m_Sim.NextReply(kListProduct, 500, R"([{"product_id":1,"name":"stale"}])");
    Refresh();
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "The server answered with status 500.");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Error");
    EXPECT_NE(m_Capture.Messages()[0].style & wxICON_ERROR, 0);
    ASSERT_TRUE(ReceivedCount(kListOrder, 2)) << "the orders follow any product reply";
    // The products go from 4 rows to 0 instead of keeping the former list, while the orders load
    // as usual.
    ASSERT_TRUE(ShowsLists(0, kOrders));

    m_Sim.NextReply(kListOrder, 200, "[{");
    Refresh();
    ASSERT_TRUE(MessagesShown(2));
    // rfind with position 0 tests for a prefix. The rest of the message is the parser's own
    // wording, which the test leaves open.
    EXPECT_EQ(m_Capture.Messages()[1].text.rfind("Process Primary Bonds Order List: ", 0), 0u)
        << m_Capture.Messages()[1].text;
    // The failure concerns the order list alone: the same refresh filled the products again, from
    // 0 to 4.
    ASSERT_TRUE(ShowsLists(kProducts, 0));
}

TEST_F(TIKOObligasiTest, AnotherAccountNeverGetsTheFormerAccountsOrders)
{
    // Both accounts are verified up front, so the switch below happens at once and no prompt comes
    // between.
    Verify(kRegular);
    Verify(kSyariah);
    m_Sim.HoldNext(kListOrder);
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kListOrder) == 1; }));
    // The customer's values arrive although the orders are held, so there is something to clear
    // when the account changes.
    ASSERT_TRUE(ShowsCustomer());

    m_Panel->SetParam(kSyariah);
    EXPECT_EQ(m_Panel->GetParam(), kSyariah);
    EXPECT_EQ(m_Panel->GetSidNumber(), "") << "the former account's values are gone at once";
    EXPECT_EQ(m_Panel->GetRdnAccount(), "");
    EXPECT_EQ(m_Panel->GetRdnBalance(), 0);
    m_Sim.Release(kListOrder);
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Mohon Gunakan Akun Reguler Anda");
    // This number belongs to the second customer, so the new account's values have replaced the
    // cleared ones.
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->GetSreNumber() == "YP001ABC00124"; }));
    // A round trip after the held reply's release: had it been read, it would be in by now.
    Refresh();
    ASSERT_TRUE(MessagesShown(2));
    // With 0 orders after a full refresh, the held reply of the first account was discarded on
    // arrival.
    ASSERT_TRUE(ShowsLists(kProducts, 0));
    EXPECT_EQ(Received(kListOrder).size(), 1u);
}

TEST_F(TIKOObligasiTest, OrderResultsAreShownAndReloadTheOrders)
{
    Verify(kRegular);
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(ShowsLists(kProducts, kOrders));

    // The simulator adds the order to its list, so the reload after the result shows 4 rows.
    ASSERT_TRUE(m_Panel->SendSubmitOrder(SubmitBody()));
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "OrderID Anda OBL-5001");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Berhasil");
    EXPECT_NE(m_Capture.Messages()[0].style & wxICON_INFORMATION, 0);
    ASSERT_TRUE(ShowsLists(kProducts, kOrders + 1));

    ASSERT_TRUE(m_Panel->SendCancelOrder(CancelBody("OBL-1001")));
    ASSERT_TRUE(MessagesShown(2));
    EXPECT_EQ(m_Capture.Messages()[1].text, "Order telah dibatalkan");
    EXPECT_EQ(m_Capture.Messages()[1].caption, "Message");
    // The third request: one from the load, one after the submit and one after the cancel.
    ASSERT_TRUE(ReceivedCount(kListOrder, 3));
    ASSERT_TRUE(PumpUntil(
        [&] { return BondOrderText(m_Panel->GetOrderTable(), "OBL-1001", "status") == "Cancelled"; }));

    // Each row scripts one reply. An empty reply to a submit is a failure although the status is
    // 200, broken JSON is an error, and a valid body under status 500 is ignored. For a cancel,
    // text in a 200 reply is shown as it came, with no icon.
    const struct
    {
        const char* path;
        int status;
        const char* reply;
        const char* text;
        const char* caption;
        long icon;
    } scripted[] = {
        {kSubmit, 200, "", "Order Gagal dilakukan", "Gagal", wxICON_ERROR},
        {kSubmit, 200, "{\"order_id\":", "Process Submit Order: ", "Error", wxICON_ERROR},
        {kSubmit, 500, R"({"order_id":"X1"})", "The server answered with status 500.", "Error", wxICON_ERROR},
        {kCancel, 200, "Order OBL-1001 tidak dapat dibatalkan", "Order OBL-1001 tidak dapat dibatalkan",
         "Message", 0},
        {kCancel, 503, "", "The server answered with status 503.", "Error", wxICON_ERROR},
    };
    // The two counters go on from what the test has done so far: 2 messages and 3 order requests.
    // Five cases bring them to 7 and 8.
    std::size_t shown = 2;
    std::size_t reloads = 3;
    for (const auto& s : scripted)
    {
        m_Sim.NextReply(s.path, s.status, s.reply);
        // Compares pointers, not text. That works because the table rows were initialised from the
        // same constant.
        ASSERT_TRUE(s.path == kSubmit ? m_Panel->SendSubmitOrder(SubmitBody())
                                      : m_Panel->SendCancelOrder(CancelBody("OBL-1001")));
        ASSERT_TRUE(MessagesShown(++shown)) << s.reply;
        const MessageBoxCapture::Message& message = m_Capture.Messages().back();
        EXPECT_EQ(message.text.rfind(s.text, 0), 0u) << message.text;
        EXPECT_EQ(message.caption, s.caption) << s.reply;
        // The mask drops other style bits such as the buttons, so 0 means that neither icon was
        // asked for.
        EXPECT_EQ(message.style & (wxICON_ERROR | wxICON_INFORMATION), s.icon) << s.reply;
        // The orders are reloaded after a failed result too. The scripted replies add no order, so
        // the list stays at 4.
        ASSERT_TRUE(ReceivedCount(kListOrder, ++reloads)) << s.reply;
        ASSERT_TRUE(ShowsLists(kProducts, kOrders + 1));
    }
}

TEST_F(TIKOObligasiTest, ARightClickRemembersThePointAndTheRowAndPopsItsMenu)
{
    Verify(kRegular);
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(ShowsLists(kProducts, kOrders));
    std::vector<std::string> menus;
    // Records the label of the menu's first item and chooses nothing, so no dialog opens in this
    // test.
    MenuPopup::ScopedHandler popups(
        [&](wxWindow&, wxMenu& menu, const wxPoint&)
        { menus.push_back(menu.FindItemByPosition(0)->GetItemLabelText().utf8_string()); });

    const auto rightClick = [](CustomGrid& grid, int row, const wxPoint& at)
    {
        // Row and point are independent here: the event names the row, and the point is an
        // arbitrary one that the panel must store as given.
        wxGridEvent click(grid.GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, &grid, row, 1, at.x, at.y);
        grid.GetEventHandler()->ProcessEvent(click);
    };
    rightClick(*m_Panel->m_KOPrimaryListGrid->GetGrid(), 1, wxPoint(30, 40));
    EXPECT_EQ(m_Panel->GetProductMenuPoint(), wxPoint(30, 40));
    // Row 1 counted from 0, so the second of the products sorted by ID.
    EXPECT_EQ(m_Panel->GetProductMenuId(), 102);
    rightClick(*m_Panel->m_KOPrimaryOListGrid->GetGrid(), 2, wxPoint(50, 60));
    EXPECT_EQ(m_Panel->GetOrderMenuPoint(), wxPoint(50, 60));
    EXPECT_EQ(m_Panel->GetOrderMenuId(), "OBL-1003");
    EXPECT_EQ(m_Panel->GetProductMenuPoint(), wxPoint(30, 40));

    // On a grid's frame: the same menus, the points and rows kept.
    for (UltimateGrid* host : {m_Panel->m_KOPrimaryListGrid, m_Panel->m_KOPrimaryOListGrid})
    {
        // The press lands on the host window around the grid, not on a cell, so there is no row to
        // take. Its point (2, 2) must not replace the stored ones.
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        press.SetPosition(wxPoint(2, 2));
        press.SetEventObject(host);
        host->GetEventHandler()->ProcessEvent(press);
    }
    EXPECT_EQ(menus, (std::vector<std::string>{"Order", "Cancel", "Order", "Cancel"}));
    EXPECT_EQ(m_Panel->GetProductMenuPoint(), wxPoint(30, 40));
    EXPECT_EQ(m_Panel->GetOrderMenuPoint(), wxPoint(50, 60));
    EXPECT_EQ(m_Panel->GetProductMenuId(), 102);
}

TEST_F(TIKOObligasiTest, ClosingWhileRequestsAreOutIsCleanAndTheOrderStillGoes)
{
    Verify(kRegular);
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(ShowsLists(kProducts, kOrders));
    // Both holds are set before anything is sent, so the two requests are sure to be out when the
    // frame is closed.
    m_Sim.HoldNext(kListProduct);
    m_Sim.HoldNext(kSubmit);
    Refresh();
    ASSERT_TRUE(m_Panel->SendSubmitOrder(SubmitBody()));
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kListProduct) == 1 && m_Sim.Held(kSubmit) == 1; }));
    // A second order while one is out is refused aloud, never dropped unseen.
    EXPECT_FALSE(m_Panel->SendSubmitOrder(SubmitBody()));
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(m_Capture.Messages()[0].text, "A previous bond order is still in progress. Please try again.");
    // Pumping after Destroy lets wxWidgets really delete the panel before the replies are
    // released, so they arrive with no panel to receive them.
    m_Frame->Destroy();
    // Keeps TearDown from destroying the frame a second time.
    m_Frame = nullptr;
    PumpEvents();
    m_Sim.Release(kSubmit);
    m_Sim.Release(kListProduct);
    // The joiner sees the order to its end; nothing is shown for a panel gone.
    m_Engine.GetRequestJoiner().JoinAll();
    EXPECT_EQ(Received(kSubmit).size(), 1u);
    // The one message is the refusal from before the close. The released order added none.
    EXPECT_EQ(m_Capture.Messages().size(), 1u);
}

TEST_F(TIKOObligasiTest, OrderSendsTheBidsForTheProductRightClickedInASortedScrolledGrid)
{
    LoadRegular();
    // A frame this low can't show all four products at once, so the grid has something to scroll.
    m_Frame->SetSize(wxSize(1400, 200));
    m_Frame->Layout();
    CustomGrid& products = ProductGrid();
    // Descending, so product 101 moves from row 0 to row 3. A lookup that ignored sorting or
    // scrolling would hit another product.
    products.SetSort(0, false);
    ASSERT_TRUE(PumpUntil(
        [&] { return products.GetCellValue(0, 0) == "104" && products.GetCellValue(3, 0) == "101"; }));
    products.Scroll(0, 2);
    PumpEvents();

    AnswerDialogs(
        [&](KOBookBuilding& order)
        {
            EXPECT_EQ(order.GetParent(), m_Panel);
            EXPECT_EQ(order.m_ProductNameText->GetLabel(),
                      "Obligasi Berkelanjutan IV Adhi Karya Tahap I Tahun 2026 Seri A");
            EXPECT_EQ(order.m_IssuerText->GetLabel(), "PT Adhi Karya (Persero) Tbk");
            EXPECT_EQ(order.m_RatingText->GetLabel(), "idA-");
            EXPECT_EQ(order.m_CustomerNameText->GetLabel(), "BUDI SANTOSO");
            EXPECT_EQ(order.m_SidText->GetLabel(), "IDD0101BUD12345");
            EXPECT_EQ(order.m_SreNumberText->GetLabel(), "YP001ABC00123");
            EXPECT_EQ(order.m_RdnText->GetLabel(), "BANK CENTRAL ASIA 001900110001");
            // The expected text is built from the panel's own balance, with grouping and no
            // decimals, so no amount is fixed here.
            EXPECT_EQ(order.m_RdnBalanceText->GetLabel(),
                      FormatNumber(CommaLocale(), 0, static_cast<double>(m_Panel->GetRdnBalance())));
            EXPECT_EQ(order.m_TradingAccountText->GetLabel(), kRegular);
            EXPECT_EQ(order.m_BidRangeText3->GetLabel(), "7.25% - 7.75%");
            order.Show();
            // Put in without a focus loss, so the dialog's stored volume for bid 3 is still 0 when
            // "+" is pressed. The press gives 500,000,000 and not a step up from the 1,000,000,000
            // on show.
            order.m_VolumeText3->ChangeValue("1,000,000,000");
            Click(order.m_PlusButton3);
            PumpEvents();
            SaveScreenshot(&order, "bond-book-building");
            return Submit(order, "700,000,000");
        });
    // The product clicked, even once the grid shows another row there.
    Choose(products, "101", false);
    // Ascending again, so row 3 now shows 104 while the open menu was popped up for 101. The order
    // must follow the product remembered at the click.
    products.SetSort(0, true);
    ASSERT_TRUE(PumpUntil([&] { return products.GetCellValue(3, 0) == "104"; }));
    ChooseMenuItem();
    EXPECT_EQ(m_OrderDialogs, 1);
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "OrderID Anda OBL-5001");
    ASSERT_TRUE(ShowsLists(kProducts, kOrders + 1));
    const std::vector<SimRequest> sent = Received(kSubmit);
    ASSERT_EQ(sent.size(), 1u);
    // "+" steps the stored volume: from 0 to the minimum, whatever was typed.
    EXPECT_EQ(sent[0].body, R"({"user_id":"demo01","trading_id":"0011D0001","product_id":101,"bid":[)"
                            R"({"range_start":6.25,"range_end":6.75,"volume":700000000.0},)"
                            R"({"range_start":6.75,"range_end":7.25,"volume":0.0},)"
                            R"({"range_start":7.25,"range_end":7.75,"volume":500000000.0}],)"
                            R"("platform_source":"TikoProDesktop","user_ip_address":"127.0.0.1"})");

    // Not tradable: nothing opens. The dialog left: nothing goes out.
    Choose(products, "102");
    // The count stays at 1 because product 102 is refused before a dialog is made. Product 103
    // below does open one.
    EXPECT_EQ(m_OrderDialogs, 1);
    AnswerDialogs([](KOBookBuilding&) { return wxID_CANCEL; });
    Choose(products, "103");
    EXPECT_EQ(m_OrderDialogs, 2);
    // A round trip after: an order sent would have arrived by then.
    Refresh();
    // The third order request: the load, the reload after the order, and this refresh.
    ASSERT_TRUE(ReceivedCount(kListOrder, 3));
    EXPECT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(Received(kSubmit).size(), 1u);
}

TEST_F(TIKOObligasiTest, TheBidTypedKeyByKeyIsTheVolumeSent)
{
    using typed_numbers::TypedCase;
    // Format, keys typed and the volume expected in the request, where nullopt means the entry is
    // refused. In "id" the dot groups thousands, so "600000000.5" has a group of one digit. It
    // must be refused, not read as ten times the amount. The comma plays the same part in "en".
    const TypedCase cases[] = {
        {"id", "600.000.000", "600000000.0"},
        {"id", "600000000.5", std::nullopt},
        {"en", "600,000,000", "600000000.0"},
        {"en", "600000000,5", std::nullopt},
    };
    for (const TypedCase& c : cases)
    {
        SCOPED_TRACE(typed_numbers::Named(c));
        // The number format is fixed when a panel is built, so each case needs a new one.
        Open(typed_numbers::NumberFormat(c.format));
        Verify(kRegular);
        m_Panel->SetParam(kRegular);
        ASSERT_TRUE(ShowsCustomer());
        // The order count isn't awaited: the simulator keeps the orders sent by earlier cases, so
        // it grows from pass to pass.
        ASSERT_TRUE(PumpUntil([&] { return Rows(m_Panel->GetProductTable()) == kProducts; }));
        // Requests and messages pile up over the cases, so each case measures from where it
        // starts.
        const std::size_t before = Received(kSubmit).size();
        const std::size_t told = m_Capture.Messages().size();
        AnswerDialogs(
            [&](KOBookBuilding& order)
            {
                // The dialog has to be on screen, because the keys and clicks below are real input
                // and go to whatever is there.
                EXPECT_TRUE(ShowOnScreen(order));
                EXPECT_TRUE(typed_numbers::TypeAndLeave(*order.m_VolumeText1, c.keys));
                CustomerInput::Click(*order.m_AgreeCheck);
                EXPECT_TRUE(PumpUntil([&] { return order.m_AgreeCheck->IsChecked(); }));
                CustomerInput::Click(*order.m_SubmitButton);
                if (c.sent)
                {
                    // Waited for, as real input is handled some time after it is sent, unlike the
                    // direct Click helper.
                    EXPECT_TRUE(PumpUntil([&] { return order.GetReturnCode() == wxID_OK; }));
                }
                else
                {
                    EXPECT_TRUE(
                        PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, c.keys); }));
                    EXPECT_EQ(order.m_VolumeText1->GetValue(), c.keys) << "what was typed stays";
                }
                const int code = order.GetReturnCode();
                order.Hide();
                // A refused dialog is still open with no wxID_OK, so it is ended as cancelled and
                // the panel sends nothing.
                return code == wxID_OK ? code : static_cast<int>(wxID_CANCEL);
            });
        Choose(ProductGrid(), "101");
        if (c.sent)
        {
            ASSERT_TRUE(PumpUntil([&] { return Received(kSubmit).size() > before; }));
            const std::string body = Received(kSubmit).back().body;
            // The closing brace is part of the search, so the volume must match to its last digit
            // and belong to the first bid.
            EXPECT_NE(body.find(R"({"range_start":6.25,"range_end":6.75,"volume":)" + *c.sent + "}"),
                      std::string::npos)
                << body;
            continue;
        }
        // A round trip after: an order sent would have arrived by then.
        const std::size_t lists = Received(kListOrder).size();
        Refresh();
        ASSERT_TRUE(ReceivedCount(kListOrder, lists + 1));
        EXPECT_EQ(Received(kSubmit).size(), before);
    }
}

TEST_F(TIKOObligasiTest, OrderOnANonRegularAccountSaysSoAndOpensNothing)
{
    Verify(kSyariah);
    m_Panel->SetParam(kSyariah);
    ASSERT_TRUE(MessagesShown(1));
    ASSERT_TRUE(ShowsLists(kProducts, 0));
    // Would confirm a dialog if one opened, so a missing check in the panel would show up in the
    // counter below.
    AnswerDialogs([](KOBookBuilding&) { return wxID_OK; });
    Choose(ProductGrid(), "101");
    // Checked without waiting, because the message is shown while the menu choice is being
    // handled. The first message came from the load.
    ASSERT_EQ(m_Capture.Messages().size(), 2u);
    EXPECT_EQ(m_Capture.Messages()[1].text,
              "Mohon Gunakan Akun Reguler Anda untuk melakukan pemesanan Obligasi");
    EXPECT_EQ(m_Capture.Messages()[1].caption, "Regular Account");
    EXPECT_EQ(m_OrderDialogs, 0);
}

TEST_F(TIKOObligasiTest, CancelGoesOutOnlyForAnOrderPlacedExactlySo)
{
    LoadRegular();
    // The order function is left empty, as no book-building dialog is expected here.
    AnswerDialogs({},
                  [&](KOOrderCancel& cancel)
                  {
                      EXPECT_EQ(cancel.GetTitle(), "Cancel Order");
                      EXPECT_EQ(cancel.GetParent(), m_Panel);
                      EXPECT_EQ(cancel.m_OrderIdText->GetLabel(), "OBL-1001");
                      EXPECT_EQ(cancel.m_BidLabel1->GetLabel(), "Rate 6.25% - 6.75%");
                      EXPECT_EQ(cancel.m_BidVolumeText1->GetLabel(), "500,000,000");
                      EXPECT_EQ(cancel.m_BidLabel2->GetLabel(), "Rate 6.75% - 7.25%");
                      EXPECT_EQ(cancel.m_BidVolumeText2->GetLabel(), "300,000,000");
                      // This order has two bids. The missing third leaves a bare "Rate " and a
                      // volume of 0.
                      EXPECT_EQ(cancel.m_BidLabel3->GetLabel(), "Rate ");
                      EXPECT_EQ(cancel.m_BidVolumeText3->GetLabel(), "0");
                      cancel.Show();
                      PumpEvents();
                      SaveScreenshot(&cancel, "bond-order-cancel");
                      Click(cancel.m_ProceedButton);
                      return cancel.GetReturnCode();
                  });
    // Allotted and cancelled orders are not withdrawn.
    Choose(OrderGrid(), "OBL-1002");
    Choose(OrderGrid(), "OBL-1003");
    // The menu item was chosen for both orders, so it was their status that kept the dialog from
    // opening.
    EXPECT_EQ(m_CancelDialogs, 0);

    Choose(OrderGrid(), "OBL-1001");
    EXPECT_EQ(m_CancelDialogs, 1);
    ASSERT_TRUE(MessagesShown(1));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Order telah dibatalkan");
    // Seen in the grid after the reload that follows the result. The order remains listed under
    // its new status.
    ASSERT_TRUE(ShowsStatus("OBL-1001", "Cancelled"));
    const std::vector<SimRequest> sent = Received(kCancel);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, CancelBody("OBL-1001"));

    // Another case of the same word is not the status the service cancels.
    m_Sim.NextReply(
        kListOrder, 200,
        R"([{"order_id":"OBL-7","product_id":101,"status":"placed","created_at":"2026-12-18T10:00:00",)"
        R"("bid":[{"range_start":6.25,"range_end":6.75,"volume":500000000.0}]}])");
    Refresh();
    // The scripted list replaces the simulator's for one reply, so a single row shows that it is
    // in.
    ASSERT_TRUE(ShowsLists(kProducts, 1));
    Choose(OrderGrid(), "OBL-7");
    EXPECT_EQ(m_CancelDialogs, 1);
    EXPECT_EQ(Received(kCancel).size(), 1u);
}

TEST_F(TIKOObligasiTest, ASecondConfirmationWhileTheFirstIsOutSendsNothing)
{
    LoadRegular();
    AnswerDialogs([](KOBookBuilding& order) { return Submit(order, "600,000,000"); });
    // Keeps the first order unanswered, so the panel still counts it as out when the second is
    // confirmed.
    m_Sim.HoldNext(kSubmit);
    Choose(ProductGrid(), "101");
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kSubmit) == 1; }));
    Choose(ProductGrid(), "101");
    // The dialog does open a second time: the refusal comes on sending, after the customer has
    // confirmed.
    EXPECT_EQ(m_OrderDialogs, 2);
    // Refused aloud, never dropped unseen: the customer confirmed it.
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(m_Capture.Messages()[0].text, "A previous bond order is still in progress. Please try again.");
    m_Sim.Release(kSubmit);
    ASSERT_TRUE(MessagesShown(2));
    EXPECT_EQ(m_Capture.Messages()[1].text, "OrderID Anda OBL-5001");
    ASSERT_TRUE(ShowsLists(kProducts, kOrders + 1));
    EXPECT_EQ(Received(kSubmit).size(), 1u);
}

TEST_F(TIKOObligasiTest, AfterAPinLogoutOrderAsksThePinAgainAndSendsNothing)
{
    LoadRegular();
    AnswerDialogs([](KOBookBuilding& order) { return Submit(order, "600,000,000"); });
    // Invalidates the PIN in the engine alone. The panel still shows its account and lists, so it
    // has to ask the engine anew at the moment of the order.
    m_Engine.ClearPinValid();
    Choose(ProductGrid(), "101");
    EXPECT_EQ(m_Prompts, 1);
    // The order isn't resumed after the PIN. The customer has to choose it again from the menu, as
    // happens below.
    EXPECT_EQ(m_OrderDialogs, 0);
    // The PIN given again reloads the account; by then an order would have gone.
    ASSERT_TRUE(ReceivedCount(kListOrder, 2));
    ASSERT_TRUE(ShowsLists(kProducts, kOrders));
    EXPECT_TRUE(Received(kSubmit).empty());
    EXPECT_TRUE(m_Capture.Messages().empty());

    // The PIN is valid again, so the same choice now opens the dialog with no further prompt.
    Choose(ProductGrid(), "101");
    EXPECT_EQ(m_Prompts, 1);
    EXPECT_EQ(m_OrderDialogs, 1);
    ASSERT_TRUE(ReceivedCount(kSubmit, 1));
}
} // namespace tiko_obligasi_test

namespace tiko_obligasi_test
{
TEST_F(TIKOObligasiTest, ABidTheStepsMoveOnSubmitIsShownWithANoteAndSentOnlyOnTheNextClick)
{
    using typed_numbers::TypedCase;
    // The third value here is the text the field shows after the move, not the number in the
    // request as in the other typed test. 760 million is moved to 800 million in both formats.
    const TypedCase cases[] = {
        {"id", "760.000.000", "800.000.000"},
        {"en", "760,000,000", "800,000,000"},
    };
    for (const TypedCase& c : cases)
    {
        SCOPED_TRACE(typed_numbers::Named(c));
        Open(typed_numbers::NumberFormat(c.format));
        Verify(kRegular);
        m_Panel->SetParam(kRegular);
        ASSERT_TRUE(ShowsCustomer());
        // Only the products are awaited, because the order sent in the first case lengthens the
        // order list for the second.
        ASSERT_TRUE(PumpUntil([&] { return Rows(m_Panel->GetProductTable()) == kProducts; }));
        const std::size_t before = Received(kSubmit).size();
        AnswerDialogs(
            [&](KOBookBuilding& order)
            {
                EXPECT_TRUE(ShowOnScreen(order));
                // The terms are ticked before the volume is typed, so that the click on Submit is
                // the first thing to take the focus from the field.
                CustomerInput::Click(*order.m_AgreeCheck);
                EXPECT_TRUE(PumpUntil([&] { return order.m_AgreeCheck->IsChecked(); }));
                // The text is still as typed, so the bid isn't moved during typing but on leaving
                // the field.
                EXPECT_EQ(CustomerInput::TypeKeys(*order.m_VolumeText1, c.keys), c.keys);
                // One click, straight from the field.
                CustomerInput::Click(*order.m_SubmitButton);
                // The click first takes the focus from the field, which moves the bid, and then
                // presses the button. The dialog has to hold the order back at that point, since
                // the customer hasn't yet seen the new volume.
                EXPECT_TRUE(PumpUntil([&] { return order.m_BidNote->IsShownOnScreen(); }));
                EXPECT_EQ(order.m_VolumeText1->GetValue().utf8_string(), *c.sent);
                EXPECT_NE(order.m_BidNote->GetLabel().utf8_string().find(*c.sent), std::string::npos)
                    << order.m_BidNote->GetLabel();
                EXPECT_NE(order.GetReturnCode(), wxID_OK) << "nothing goes on the click that moved the bid";
                // The bid as shown goes on the next.
                CustomerInput::Click(*order.m_SubmitButton);
                EXPECT_TRUE(PumpUntil([&] { return order.GetReturnCode() == wxID_OK; }));
                const int code = order.GetReturnCode();
                order.Hide();
                return code == wxID_OK ? code : static_cast<int>(wxID_CANCEL);
            });
        // Opened from the bond's own menu, chosen as a customer does: the
        // dialog runs while the menu's choice is still being handled.
        const MenuChoice choice("Order");
        // A screen position is needed because the right click is real mouse input, not an event
        // handed to the grid as in Choose.
        const std::optional<wxPoint> bond = OnScreen(ProductGrid(), "101");
        ASSERT_TRUE(bond.has_value());
        CustomerInput::RightClickAt(*bond);
        // The right click returns before it has been handled. Menu, dialog and both submit clicks
        // all run inside this wait.
        ASSERT_TRUE(PumpUntil([&] { return Received(kSubmit).size() > before; }));
        EXPECT_TRUE(choice.Chosen());
        ASSERT_EQ(Received(kSubmit).size(), before + 1) << "one order, from the second click";
        const std::string body = Received(kSubmit).back().body;
        // The request carries the moved volume: 760 million typed, 800 million shown, 800000000.0
        // sent.
        EXPECT_NE(body.find(R"("volume":800000000.0})"), std::string::npos) << body;
    }
}
} // namespace tiko_obligasi_test
