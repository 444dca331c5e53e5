// The dialogs that send an order or move money, opened over a crowded
// workspace page and answered with real keys: Return and keypad Enter, in
// every field and on the send button itself, never press the send button and
// never end the dialog with OK; Space on the focused send button does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "products/bonds/KOOrderCancel.h"
#include "products/eipo/EIPOOrderCancelDlg.h"
#include "products/eipo/EIPOOrderConfirmationDlg.h"
#include "products/funds/ReTIKOBuyDlg.h"
#include "products/funds/ReTIKOSellDlg.h"
#include "products/funds/core/FundAccountData.h"
#include "tables/DataTable.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/products/funds/core/FundAccountFixtures.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimProcess.h"
#include "ui/DialogBase.h"
#include "ui/OrderConfirmationDlg.h"
#include "ui/OrderConfirmationDlg2.h"
#include "workspace/IFMWorkspacePanel.h"

namespace crowded_page_enter_never_sends_test
{
using fund_account_fixtures::AddTextRow;

/// The fields of `root` a customer types in, depth first.
void CollectFields(wxWindow& root, std::vector<wxWindow*>& fields)
{
    // A child is added before the search goes down into it, so the list keeps the order of the
    // window tree. Nothing is cleared first, and what the caller already put in the list stays at
    // its front.
    for (wxWindow* child : root.GetChildren())
    {
        const auto* text = dynamic_cast<wxTextCtrl*>(child);
        // Read-only and multi-line texts are passed over, and a spin control is recognised by its
        // own class. Whether the field is shown and enabled is judged at the moment of the call,
        // so a field that appears later is not in the list.
        if ((text != nullptr && text->IsEditable() && !text->IsMultiLine()) ||
            dynamic_cast<wxSpinCtrl*>(child) != nullptr)
            if (child->IsShownOnScreen() && child->IsEnabled())
                fields.push_back(child);
        // The search goes into each child, also one that was just added or is hidden; fields under
        // a hidden parent then fail the on-screen test.
        CollectFields(*child, fields);
    }
}

/// The button of `dialog` captioned `label`.
wxWindow* ButtonLabelled(wxWindow& dialog, const wxString& label)
{
    // Only direct children are looked at. A button inside a nested panel gives nullptr, which
    // Check reports before it sends a key.
    for (wxWindow* child : dialog.GetChildren())
        if (dynamic_cast<wxButton*>(child) != nullptr && child->GetLabel() == label)
            return child;
    return nullptr;
}

// One case for Check. The caller of make owns the dialog it returns, and make must set send before
// it returns. An empty ready means that the send button needs no preparation.
struct MoneyDialog
{
    const char* name;
    /// Builds the dialog over `parent`, filled as a customer would have it
    /// just before sending; gives its send button.
    std::function<DialogBase*(wxWindow& parent, wxWindow*& send)> make;
    /// What makes the send button usable (a box ticked), done with the mouse.
    std::function<void(DialogBase&)> ready;
};

class CrowdedPageEnterNeverSendsTest : public SimBrokerTest
{
protected:
    CrowdedPageEnterNeverSendsTest()
    {
        // Each table gets its columns before a row names them. The tables are members, so they
        // outlive the fund dialogs built on them, which Check deletes before it returns.
        FundAccountData::DeclareBankSaldoTable(m_BankSaldo);
        AddTextRow(m_BankSaldo, {{"AccountNo", "1234567"}, {"BankName", "BANK A"}, {"custId", "C01"}});
        FundAccountData::DeclareRedeemAccountTable(m_Redeem);
        AddTextRow(m_Redeem, {{"accountNo", "1234567"}, {"bankName", "BANK A"}, {"accountName", "HOLDER"}});
    }

    /// Presses `key` where the keyboard focus is, the pointer over `dialog`
    /// (without a window manager the keyboard follows the pointer).
    void Press(wxWindow& dialog, int key)
    {
        // The pointer goes just inside the dialog's corner, and its move is handled before the key
        // is sent; otherwise the key could still go where the pointer was before.
        m_Keys.MouseMove(dialog.GetScreenRect().GetPosition() + wxPoint(3, 3));
        PumpEvents(1);
        m_Keys.Char(key);
        PumpEvents();
    }

    /// The money requests the simulated broker received.
    std::size_t MoneyRequests() const
    {
        std::size_t count = 0;
        // A request adds at most one, however many of the tests it meets. The path may hold its
        // word anywhere, while rfind with position 0 matches only the start of the name: "wdlist"
        // would count, "fwd" would not.
        for (const SimRequest& request : m_Sim.Received())
            count += request.path.find("oltOrder") != std::string::npos ||
                             request.path.find("eipo") != std::string::npos ||
                             request.name.rfind("wd", 0) == 0 || request.name.rfind("rights", 0) == 0
                         ? 1
                         : 0;
        return count;
    }

    // Takes one dialog through all its rounds of Enter, then proves with Space that keys reach it.
    // A failed ASSERT leaves only this function, so the test still goes on to the next case.
    void Check(const MoneyDialog& c)
    {
        SCOPED_TRACE(c.name);
        wxWindow* send = nullptr;
        // The pointer deletes the dialog on every way out, a failed ASSERT included.
        std::unique_ptr<DialogBase> dialog(c.make(m_Crowd.Page(), send));
        ASSERT_NE(send, nullptr);
        int clicks = 0;
        // Skip hands the click on to the dialog's own handler, so counting it does not stop the
        // dialog from acting on it.
        send->Bind(wxEVT_BUTTON,
                   [&](wxCommandEvent& event)
                   {
                       ++clicks;
                       event.Skip();
                   });
        dialog->Show();
        PumpEvents(10);
        if (c.ready)
            c.ready(*dialog);
        // All cases share one simulated broker, whose received requests add up, so only the
        // difference from this count matters. It is taken after the dialog is shown and made
        // ready, which leaves out whatever opening it asked for.
        const std::size_t before = MoneyRequests();

        // Where the dialog puts the focus, then in each field and on the send button.
        std::vector<wxWindow*> targets{nullptr};
        // Collected after ready, so that fields it shows or enables are included. A dialog with
        // two fields gives four rounds: the first focus, the two fields and the send button.
        CollectFields(*dialog, targets);
        targets.push_back(send);
        for (wxWindow* target : targets)
        {
            if (!dialog->IsShown())
            {
                // Enter answered Cancel (a confirmation): ask again.
                EXPECT_NE(dialog->GetReturnCode(), wxID_OK);
                // The old answer is wiped, so that the return code checked below belongs to this
                // round.
                dialog->SetReturnCode(0);
                dialog->Show();
                PumpEvents(5);
            }
            if (target != nullptr)
            {
                target->SetFocus();
                // A field that does not take the focus within two seconds is passed over, because
                // the keys would land somewhere else.
                if (!PumpUntil([&] { return IsFocusInWindow(target); }, std::chrono::seconds(2)))
                    continue;
            }
            Press(*dialog, WXK_RETURN);
            Press(*dialog, WXK_NUMPAD_ENTER);
            // The count is never reset between rounds. The return code is checked as well, since a
            // dialog can end with OK without a click of its button.
            EXPECT_EQ(clicks, 0) << "Enter on " << (target ? target->GetName() : wxString("the first focus"));
            EXPECT_NE(dialog->GetReturnCode(), wxID_OK);
        }
        EXPECT_EQ(MoneyRequests(), before) << "nothing went to the broker";

        // Space on the focused send button sends: the keys above did reach the dialog.
        if (!dialog->IsShown())
        {
            dialog->SetReturnCode(0);
            dialog->Show();
            PumpEvents(5);
        }
        send->SetFocus();
        // Here the focus is required, unlike in the rounds above: without it the Space would prove
        // nothing.
        ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(send); }));
        Press(*dialog, WXK_SPACE);
        // Exactly one click in the dialog's whole run: none from the Enter keys, one from Space.
        EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }));
    }

    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    // Built from m_Host, which therefore has to be declared before it.
    CrowdedWorkspacePage m_Crowd{m_Host, m_Sim};
    wxUIActionSimulator m_Keys;
    DataTable m_BankSaldo;
    DataTable m_Redeem;
};

/// Ticks the agreement box with the mouse.
void TickAgreement(wxCheckBox* box)
{
    // Eight pixels from the left edge at half height, to hit the tick square: a box 20 pixels high
    // is clicked at (8, 10).
    ClickOnScreen(box->GetScreenRect().GetPosition() + wxPoint(8, box->GetSize().y / 2));
    PumpUntil([&] { return box->GetValue(); });
}

TEST_F(CrowdedPageEnterNeverSendsTest, EnterInAMoneyDialogNeverSends)
{
    const char* gtc = "Buy\tBBCA\r\nPrice\t9,000\r\nVolume\t5 Lot(s)\r\nAutomatically Sell 3 Fraction(s)\r\n"
                      "Effective from\t2026-12-24\r\nUntil\t2027-01-24\r\n";
    const MoneyDialog cases[] = {
        {"order confirmation",
         [&](wxWindow& parent, wxWindow*& send) -> DialogBase*
         {
             auto* d = new OrderConfirmationDlg(&parent, 0, wxDefaultPosition, wxSize(400, 300));
             d->SetMessage(gtc);
             send = ButtonLabelled(*d, "OK");
             return d;
         },
         {}},
        {"GTC confirmation",
         [&](wxWindow& parent, wxWindow*& send) -> DialogBase*
         {
             auto* d = new OrderConfirmationDlg2(&parent, 0, wxDefaultPosition, wxSize(500, 375));
             d->SetMessage(gtc);
             send = ButtonLabelled(*d, "OK");
             return d;
         },
         {}},
        {"e-IPO order confirmation",
         [&](wxWindow& parent, wxWindow*& send) -> DialogBase*
         {
             auto* d = new EIPOOrderConfirmationDlg(CommaLocale(), &parent, wxID_ANY, "Order Confirmation");
             d->SetOrder("NUSA", "0011D0001", 1500, 20, false, false, false);
             send = d->m_Summary.m_SendButton;
             return d;
         },
         {}},
        {"e-IPO cancel",
         [&](wxWindow& parent, wxWindow*& send) -> DialogBase*
         {
             auto* d = new EIPOOrderCancelDlg(CommaLocale(), &parent, wxID_ANY, "Cancel Order");
             d->SetOrder("NUSA", "0011D0001", 1500, 20);
             send = d->m_Summary.m_SendButton;
             return d;
         },
         {}},
        {"bond order cancel",
         [&](wxWindow& parent, wxWindow*& send) -> DialogBase*
         {
             auto* d = new KOOrderCancel(&parent, CommaLocale());
             d->SetOrder("KO-17", "ORI025", "5.80% - 6.00%", 5'000'000, "", 0, "", 0);
             send = d->m_ProceedButton;
             return d;
         },
         {}},
        {"fund subscription",
         [&](wxWindow& parent, wxWindow*& send) -> DialogBase*
         {
             auto* d = new ReTIKOBuyDlg(&parent, m_BankSaldo, CommaLocale());
             d->SetFundInfo("PT Alpha Manajemen Investasi", "Alpha Saham Nusantara", 1'000, 7.25,
                            "1,250,000,000,000", 100'000, 10'000, 0.5, 1, 1'000'000, "");
             // ChangeValue sets the text without sending a text event, so handlers of typed
             // changes do not run for it.
             d->m_amountText->ChangeValue("250,000");
             send = d->m_buyButton;
             return d;
         },
         [](DialogBase& d)
         {
             // The cast relies on make of this same case having built a ReTIKOBuyDlg; the two
             // functions must be changed together.
             TickAgreement(static_cast<ReTIKOBuyDlg&>(d).m_agreeCheck);
         }},
        {"fund redemption",
         [&](wxWindow& parent, wxWindow*& send) -> DialogBase*
         {
             auto* d = new ReTIKOSellDlg(&parent, m_Redeem, CommaLocale());
             d->SetFundInfo("PT Alpha Manajemen Investasi", "Alpha Saham Nusantara", 1'500,
                            "1,250,000,000,000", 100'000, 10'000, 0.5, 1, 100, 0, "");
             d->m_unitsText->ChangeValue("40");
             send = d->m_sellButton;
             return d;
         },
         [](DialogBase& d)
         {
             TickAgreement(static_cast<ReTIKOSellDlg&>(d).m_agreeCheck);
         }},
    };
    for (const MoneyDialog& c : cases)
        Check(c);
}
} // namespace crowded_page_enter_never_sends_test
