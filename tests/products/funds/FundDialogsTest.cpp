// The fund subscription, redemption and information dialogs on a real
// display, filled from small bank tables as the fund panel fills them: what
// they show and in which colours, the account choices, the amount and units
// rules as the fields are left, the buttons following the agreement box,
// each refusal's message, the results after OK, the close box, the logo
// (scaled, or silently absent), and the three pictures for docs/screens/.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colour.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "products/funds/ReTIKOBuyDlg.h"
#include "products/funds/ReTIKOInfo.h"
#include "products/funds/ReTIKOSellDlg.h"
#include "products/funds/core/FundAccountData.h"
#include "tables/DataTable.h"
#include "tests/products/funds/core/FundAccountFixtures.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/DialogOnScreen.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"

namespace fund_dialogs_test
{
using namespace fund_account_fixtures;

// Opens the fund dialogs without a modal loop, fills them through SetFundInfo, works their
// controls and reads back labels, colours, results and captured messages. OpenBuy and OpenSell
// build a dialog over one of the fixture's four bank tables, two of which offer accounts while the
// other two hold only a row without a number. Click, Tick and Leave hand an event straight to its
// handler; CustomerInput uses real keys and clicks, which matters where one click both leaves a
// field and presses a button. Results stay in the dialog object after it hides, so it has to
// outlive the close.
const wxColour kBlack(0, 0, 0);
const wxColour kText(240, 240, 240);
const wxColour kGreen(0, 255, 0);
const wxColour kRed(255, 0, 0);
const wxColour kYellow(255, 255, 0);
// Both the purchase and the sale dialog refuse with this text while the agreement box is clear.
constexpr const char* kUnticked = "Silakan centang untuk menyetujui syarat dan ketentuan yang berlaku";

// Reaches the handler of a disabled button too, because the event does not pass through the mouse;
// the tests that press while the box is clear rely on this. The focus does not move, so no field
// is left by such a press.
void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void Tick(wxCheckBox* box, bool ticked)
{
    // SetValue sends no event, so the command is built by hand. The value is set first, so that a
    // handler sees the same state whether it asks the box or the event.
    box->SetValue(ticked);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(ticked ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(click);
}

/// Types into a field and moves the focus away from it.
void Leave(wxTextCtrl* field, const char* typed)
{
    // ChangeValue, unlike SetValue, sends no text event, so the dialog reacts only to the loss of
    // focus that follows. That event is made by hand; the real focus stays where it was.
    field->ChangeValue(typed);
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
    lost.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(lost);
}

/// Types into a field with real keys and presses Enter there, the field
/// keeping the focus; true once the field shows `shown`.
bool TypeAndEnter(wxTextCtrl* field, const char* typed, const char* shown)
{
    // If the typing fails, Enter is not pressed, and the caller's assertion ends the test there.
    if (!CustomerInput::Type(*field, typed))
        return false;
    CustomerInput::Press(WXK_RETURN);
    // Real keys arrive through the event loop, so the rewritten text has to be waited for.
    return PumpUntil([&] { return field->GetValue() == shown; });
}

std::vector<std::string> Entries(const wxChoice* choice)
{
    std::vector<std::string> entries;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        entries.push_back(choice->GetString(i).utf8_string());
    return entries;
}

std::string Label(const wxWindow* window)
{
    // The label is compared as set: an ampersand marking a keyboard shortcut would have to appear
    // in the expected text.
    return window->GetLabel().utf8_string();
}

/// A 500 x 300 picture: a blue-to-teal ground with a white disc.
wxImage MakeLogo()
{
    // Larger than 128 x 128 and not square, so the size the dialogs are checked for can only come
    // from scaling.
    constexpr int width = 500;
    constexpr int height = 300;
    wxImage image(width, height);
    // The ground stays within a byte in both directions: green runs from 60 at the left edge to
    // 179 at the right, blue from 200 at the top to 141 at the bottom.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int dx = x - width / 2;
            const int dy = y - height / 2;
            // Compares squared distances from the centre (250, 150). On the middle row the disc
            // covers x from 141 to 359, since a distance of exactly 110 is already outside.
            if (dx * dx + dy * dy < 110 * 110)
                image.SetRGB(x, y, 250, 250, 250);
            else
                image.SetRGB(x, y, 20, static_cast<unsigned char>(60 + x * 120 / width),
                             static_cast<unsigned char>(200 - y * 60 / height));
        }
    return image;
}

/// Records what would reach the toolkit's log box.
class RecordingLog : public wxLog
{
public:
    std::vector<std::string> m_Lines;

protected:
    // The base version is not called, so nothing is shown or written elsewhere. The level is
    // dropped, which makes a warning count as much as an error.
    void DoLogRecord(wxLogLevel /*level*/, const wxString& message, const wxLogRecordInfo& /*info*/) override
    {
        m_Lines.push_back(message.utf8_string());
    }
};

// The tables are members, so they outlive the dialogs which the test bodies open over them by
// reference. Every test starts with freshly filled tables and an empty message capture.
class FundDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        m_LogoPath = (m_WorkDir.Path() / "retiko" / "alpha.png").string();
        // Saving an image does not create folders, so this one must exist before the logo is
        // written.
        std::filesystem::create_directories(m_WorkDir.Path() / "retiko");
        // A fatal failure in SetUp skips the test body, so no test runs without its logo.
        ASSERT_TRUE(MakeLogo().SaveFile(m_LogoPath, wxBITMAP_TYPE_PNG));

        // The columns are declared first because the rows below name their cells by column.
        FundAccountData::DeclareBankSaldoTable(m_BankSaldo);
        AddTextRow(m_BankSaldo, {{"AccountNo", "1234567"}, {"BankName", "BANK A"}, {"custId", "C01"}});
        // Stands in the middle on purpose of the numbering: the second choice, index 1, is table
        // row 2. A dialog that took the selection for a row index would return this empty number
        // and not 7654321.
        AddTextRow(m_BankSaldo, {{"AccountNo", ""}, {"BankName", "BANK KOSONG"}, {"custId", "C01"}});
        AddTextRow(m_BankSaldo, {{"AccountNo", "7654321"}, {"BankName", "BANK-B"}, {"custId", "C01"}});
        FundAccountData::DeclareRedeemAccountTable(m_Redeem);
        // The keys here begin with a small letter, unlike the AccountNo and BankName of the other
        // table.
        AddTextRow(m_Redeem, {{"accountNo", "1234567"}, {"bankName", "BANK A"}, {"accountName", "HOLDER"}});
        AddTextRow(m_Redeem, {{"accountNo", "99887766"}, {"bankName", "BANK C"}, {"accountName", "HOLDER"}});
        // Not an empty table: it has a row, yet one that offers no account to choose.
        FundAccountData::DeclareBankSaldoTable(m_NoSources);
        AddTextRow(m_NoSources, {{"AccountNo", ""}, {"BankName", "BANK KOSONG"}});
        FundAccountData::DeclareRedeemAccountTable(m_NoRedeem);
        AddTextRow(m_NoRedeem, {{"accountNo", ""}, {"bankName", "BANK KOSONG"}});
    }

    /// The subscription dialog of a fund with a minimum of 100,000, a
    /// balance of 1,000,000 and a NAV of 1,000, over `accounts`.
    std::unique_ptr<ReTIKOBuyDlg> OpenBuy(const DataTable& accounts, double minimum = 100'000,
                                          double balance = 1'000'000, double oneYearReturn = 7.25)
    {
        auto dialog = std::make_unique<ReTIKOBuyDlg>(nullptr, accounts, CommaLocale());
        // With the default figures an amount ends up between 100,000 and 1,000,000, and the
        // estimate is the amount divided by the NAV of 1,000: 250,000 gives 250.00 units.
        dialog->SetFundInfo("PT Alpha Manajemen Investasi", "Alpha Saham Nusantara", 1'000, oneYearReturn,
                            "1,250,000,000,000", minimum, 10'000, 0.5, 1, balance, m_LogoPath);
        // Show returns at once, unlike ShowModal, so the test can go on to work the dialog and
        // pump its events.
        dialog->Show();
        PumpEvents();
        return dialog;
    }

    /// The redemption dialog of a holding of `units` at a NAV of 1,500, over `accounts`.
    std::unique_ptr<ReTIKOSellDlg> OpenSell(const DataTable& accounts, double units = 100, double nav = 1'500)
    {
        auto dialog = std::make_unique<ReTIKOSellDlg>(nullptr, accounts, CommaLocale());
        // With the default figures the proceeds are units times 1,500, so the whole holding of 100
        // is worth 150,000.
        dialog->SetFundInfo("PT Alpha Manajemen Investasi", "Alpha Saham Nusantara", nav, "1,250,000,000,000",
                            100'000, 10'000, 0.5, 1, units, 0, m_LogoPath);
        dialog->Show();
        PumpEvents();
        return dialog;
    }

    TempWorkDir m_WorkDir;
    MessageBoxCapture m_Capture;
    std::string m_LogoPath;
    DataTable m_BankSaldo;
    DataTable m_Redeem;
    DataTable m_NoSources;
    DataTable m_NoRedeem;
};

/// The one message the capture holds, as the dialogs show them.
void ExpectOnlyMessage(const MessageBoxCapture& capture, const char* text)
{
    // Guards the index below. A fatal failure leaves only this helper, and the calling test goes
    // on.
    ASSERT_EQ(capture.Messages().size(), 1U);
    const MessageBoxCapture::Message& message = capture.Messages()[0];
    EXPECT_EQ(message.text, text);
    EXPECT_EQ(message.caption, "Message");
    EXPECT_EQ(message.parent, nullptr);
    // Each flag is tested by itself, so further style bits may be present.
    EXPECT_TRUE((message.style & wxOK) != 0 && (message.style & wxCENTRE) != 0);
}

TEST_F(FundDialogsTest, TheBuyDialogShowsTheFundTheAccountsAndTheTerms)
{
    {
        // Before SetFundInfo the values are placeholders and the choice is empty although the
        // table has rows: the constructor alone does not list the accounts.
        ReTIKOBuyDlg empty(nullptr, m_BankSaldo, CommaLocale());
        EXPECT_EQ(Label(empty.m_navValue), "Rp. 0");
        EXPECT_EQ(Label(empty.m_returnValue), "0");
        EXPECT_EQ(empty.m_returnValue->GetForegroundColour(), kYellow);
        EXPECT_EQ(Label(empty.m_aumValue), "Rp. 0");
        EXPECT_EQ(Label(empty.m_balanceValue), "Rp. 0");
        EXPECT_EQ(empty.m_accountChoice->GetCount(), 0U);
        EXPECT_FALSE(empty.m_logoBitmap->GetBitmap().IsOk());
    }
    const auto dialog = OpenBuy(m_BankSaldo);
    EXPECT_EQ(dialog->GetTitle(), "Pembelian");
    EXPECT_EQ(Label(dialog->m_fundNameText), "Alpha Saham Nusantara");
    EXPECT_EQ(dialog->m_fundNameText->GetFont().GetPointSize(), 18);
    EXPECT_EQ(dialog->m_fundNameText->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(Label(dialog->m_managerText), "PT Alpha Manajemen Investasi");
    const struct
    {
        wxWindow* caption;
        const char* text;
    } captions[] = {{dialog->m_navCaption, "Net Asset Value:"}, {dialog->m_returnCaption, "1 Year Return:"},
                    {dialog->m_aumCaption, "Total AUM:"},       {dialog->m_amountCaption, "Nominal beli:"},
                    {dialog->m_unitsCaption, "Estimasi Unit:"}, {dialog->m_accountCaption, "RDN:"},
                    {dialog->m_balanceCaption, "Saldo:"}};
    for (const auto& c : captions)
    {
        EXPECT_EQ(Label(c.caption), c.text);
        EXPECT_EQ(c.caption->GetForegroundColour(), kText) << c.text;
    }
    // The precision depends on the kind of value: four decimals for the NAV, two for the return,
    // none for the balance.
    EXPECT_EQ(Label(dialog->m_navValue), "Rp. 1,000.0000");
    EXPECT_EQ(Label(dialog->m_returnValue), "7.25%");
    EXPECT_EQ(dialog->m_returnValue->GetForegroundColour(), kGreen);
    EXPECT_EQ(Label(dialog->m_aumValue), "Rp. 1,250,000,000,000");
    // Starts at 0 and not at the minimum of 100,000; the limits are applied once the field is
    // left.
    EXPECT_EQ(dialog->m_amountText->GetValue(), "Rp. 0");
    EXPECT_TRUE(dialog->m_amountText->HasFlag(wxTE_RIGHT));
    EXPECT_EQ(Label(dialog->m_unitsValue), "0");
    EXPECT_EQ(Label(dialog->m_balanceValue), "Rp. 1,000,000");
    EXPECT_EQ(dialog->GetBackgroundColour(), kBlack);
    // A braced list in a loop needs one element type, and static texts and a check box have
    // different ones, hence the casts to the common base.
    for (wxWindow* text :
         {static_cast<wxWindow*>(dialog->m_fundNameText), static_cast<wxWindow*>(dialog->m_navValue),
          static_cast<wxWindow*>(dialog->m_aumValue), static_cast<wxWindow*>(dialog->m_unitsValue),
          static_cast<wxWindow*>(dialog->m_balanceValue), static_cast<wxWindow*>(dialog->m_agreeCheck)})
        EXPECT_EQ(text->GetForegroundColour(), kText) << Label(text);

    // The row without a number gives no entry; the first is chosen.
    EXPECT_EQ(Entries(dialog->m_accountChoice),
              (std::vector<std::string>{"BANK A - 1234567 C01", "BANK-B - 7654321 C01"}));
    EXPECT_EQ(dialog->m_accountChoice->GetSelection(), 0);

    EXPECT_EQ(Label(dialog->m_agreeCheck),
              "Saya menyetujui pembelian reksa dana di halaman ini dan telah membaca dan \n"
              "menyetujui seluruh isi Prospektus dan keterangan ringkas serta memahami risiko \n"
              "atas keputusan investasi yang saya buat. Baca selengkapnya");
    EXPECT_FALSE(dialog->m_agreeCheck->IsChecked());
    EXPECT_EQ(Label(dialog->m_buyButton), "Beli");
    EXPECT_FALSE(dialog->m_buyButton->IsEnabled());
    EXPECT_FALSE(dialog->m_termsText->IsEditable());
    const wxString terms = dialog->m_termsText->GetValue();
    // Only the heading with the start of the first clause and the start of the eighth are
    // compared, so the wording in between is not fixed by this test.
    EXPECT_TRUE(terms.StartsWith("Ketentuan Transaksi Reksa Dana\n    1. Transaksi yang dilakukan sebelum"));
    EXPECT_TRUE(terms.Contains("\n    8. Ketentuan ini dapat berubah"));

    // The logo, whatever its size, at 128 x 128.
    ASSERT_TRUE(dialog->m_logoBitmap->GetBitmap().IsOk());
    EXPECT_EQ(dialog->m_logoBitmap->GetBitmap().GetSize(), wxSize(128, 128));
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(FundDialogsTest, TheBuyAmountIsNormalisedWhenTheFieldIsLeft)
{
    const auto dialog = OpenBuy(m_BankSaldo);
    // Traced with the default figures: 50000 is below the minimum and becomes 100,000, or 100
    // units; 2,500,000 is cut to the balance of 1,000,000, or 1,000 units. The third case shows
    // that the field reads back its own "Rp." format.
    const struct
    {
        const char* typed;
        const char* field;
        const char* units;
    } cases[] = {
        {"50000", "Rp. 100,000", "100.00"},
        {"2,500,000", "Rp. 1,000,000", "1,000.00"},
        {"Rp. 250,000", "Rp. 250,000", "250.00"},
        // No amount: it stays as typed, the estimate with it, for the field to say why.
        {"bukan angka", "bukan angka", "250.00"},
        {"150000.5", "150000.5", "250.00"},
    };
    // All the cases share one dialog, so their order matters: the last two expect 250.00 because
    // that is the estimate the third one left behind.
    for (const auto& c : cases)
    {
        Leave(dialog->m_amountText, c.typed);
        EXPECT_EQ(dialog->m_amountText->GetValue(), c.field) << c.typed;
        EXPECT_EQ(Label(dialog->m_unitsValue), c.units) << c.typed;
    }
    // Another account changes neither the balance nor the limit.
    dialog->m_accountChoice->SetSelection(1);
    // The second account is chosen now, and the same amount is still cut at 1,000,000.
    Leave(dialog->m_amountText, "2,500,000");
    EXPECT_EQ(dialog->m_amountText->GetValue(), "Rp. 1,000,000");
    EXPECT_EQ(Label(dialog->m_balanceValue), "Rp. 1,000,000");
}

TEST_F(FundDialogsTest, BeliFollowsTheBoxAndEndsWithTheAmountAndTheAccount)
{
    const auto dialog = OpenBuy(m_BankSaldo);
    Tick(dialog->m_agreeCheck, true);
    EXPECT_TRUE(dialog->m_buyButton->IsEnabled());
    Tick(dialog->m_agreeCheck, false);
    EXPECT_FALSE(dialog->m_buyButton->IsEnabled());

    // Pressed while clear (a keyboard can reach it): the message, nothing kept.
    Leave(dialog->m_amountText, "250,000");
    // The button is disabled here; the handler checks the box again for itself.
    Click(dialog->m_buyButton);
    ExpectOnlyMessage(m_Capture, kUnticked);
    EXPECT_TRUE(dialog->IsShown());
    // The field holds 250,000, so a result of 0 shows that the box is looked at before the amount
    // is read.
    EXPECT_EQ(dialog->m_amount, 0);
    EXPECT_TRUE(dialog->m_accountNo.empty());

    // Enter in the field, which keeps the focus, only shows the amount cut
    // to the balance; a click then confirms what is shown.
    Tick(dialog->m_agreeCheck, true);
    dialog->m_accountChoice->SetSelection(1);
    ASSERT_TRUE(TypeAndEnter(dialog->m_amountText, "2,500,000", "Rp. 1,000,000"));
    EXPECT_EQ(Label(dialog->m_unitsValue), "1,000.00");
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->m_amount, 0);
    // A real click, because the field still holds the focus and loses it in the same action. Its
    // text is already normalised, so nothing changes and this click is the one that confirms.
    CustomerInput::Click(*dialog->m_buyButton);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->IsShown(); }));
    // Still the one refusal from above: cutting the amount to the balance is shown in the field
    // and brings no message.
    EXPECT_EQ(m_Capture.Messages().size(), 1U);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog->m_amount, 1'000'000);
    EXPECT_EQ(dialog->m_accountNo, "7654321") << "the row's number, whatever the bank name holds";

    // Typed and clicked at once: the press shows the minimum and stays; the
    // next click confirms the amount shown.
    const auto clicked = OpenBuy(m_BankSaldo);
    Tick(clicked->m_agreeCheck, true);
    ASSERT_TRUE(CustomerInput::Type(*clicked->m_amountText, "50000"));
    CustomerInput::Click(*clicked->m_buyButton);
    ASSERT_TRUE(PumpUntil([&] { return clicked->m_amountText->GetValue() == "Rp. 100,000"; }));
    // Gives a mistaken close the time to happen before the next line looks for it.
    PumpEvents(10);
    EXPECT_TRUE(clicked->IsShown());
    EXPECT_EQ(Label(clicked->m_unitsValue), "100.00");
    CustomerInput::Click(*clicked->m_buyButton);
    ASSERT_TRUE(PumpUntil([&] { return !clicked->IsShown(); }));
    EXPECT_EQ(clicked->GetReturnCode(), wxID_OK);
    // The minimum that was shown, not the 50,000 that was typed, becomes the result.
    EXPECT_EQ(clicked->m_amount, 100'000);
    EXPECT_EQ(clicked->m_accountNo, "1234567");
    EXPECT_EQ(m_Capture.Messages().size(), 1U);
}

TEST_F(FundDialogsTest, AllOfABalanceWithAFractionIsItsWholeRupiah)
{
    // The fraction of 0.60 must be dropped: rounding to the nearest rupiah would give 25,000,001,
    // more than the balance holds.
    const auto dialog = OpenBuy(m_BankSaldo, 100'000, 25'000'000.60);
    Tick(dialog->m_agreeCheck, true);
    ASSERT_TRUE(TypeAndEnter(dialog->m_amountText, "99,999,999", "Rp. 25,000,000"));
    CustomerInput::Click(*dialog->m_buyButton);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->IsShown(); }));
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog->m_amount, 25'000'000);
}

TEST_F(FundDialogsTest, BeliRefusesNothingToBuyAndNoSourceAccount)
{
    // A typed amount not above 0 is refused, whatever the minimum would make
    // of it; a negative one is no amount of the field at all.
    const char* const notAbove = "Nominal beli harus lebih dari 0";
    // The message names the field by its caption and quotes the text as it was typed.
    const std::string negative = "Nominal beli: \"-5,000\" is not a number this field can read. "
                                 "Type a whole number like: 1,500,000";
    // With a minimum of 100,000 a typed 0 could have been raised to it; it is refused all the
    // same. The negative amount comes twice, with and without a minimum, to show that its message
    // does not depend on one.
    const struct
    {
        double minimum;
        double balance;
        const char* typed;
        std::string message;
    } refused[] = {{100'000, 1'000'000, "0", notAbove},
                   {100'000, 1'000'000, "-5,000", negative},
                   {0, 1'000'000, "-5,000", negative}};
    // The capture keeps the messages of all dialogs in this test, so each case waits for the total
    // to grow past the last count.
    std::size_t messages = 0;
    for (const auto& c : refused)
    {
        // A new dialog for each case, so an amount or a tick from the case before cannot carry
        // over.
        const auto dialog = OpenBuy(m_BankSaldo, c.minimum, c.balance);
        Tick(dialog->m_agreeCheck, true);
        ASSERT_TRUE(CustomerInput::Type(*dialog->m_amountText, c.typed));
        CustomerInput::Click(*dialog->m_buyButton);
        ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() > messages; })) << c.typed;
        // Lets the rest of the click run, so that the newest message and the visible state are
        // final when they are read.
        PumpEvents();
        EXPECT_EQ(m_Capture.Messages().back().text, c.message);
        messages = m_Capture.Messages().size();
        EXPECT_TRUE(dialog->IsShown()) << c.typed;
        EXPECT_EQ(dialog->m_amount, 0) << c.typed;
    }
    // No minimum and an empty balance: what is typed becomes 0, shown; then refused.
    const auto empty = OpenBuy(m_BankSaldo, 0, 0);
    Tick(empty->m_agreeCheck, true);
    ASSERT_TRUE(TypeAndEnter(empty->m_amountText, "250,000", "Rp. 0"));
    CustomerInput::Click(*empty->m_buyButton);
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == messages + 1; }));
    EXPECT_EQ(m_Capture.Messages().back().text, "Nominal beli harus lebih dari 0");
    ++messages;
    EXPECT_TRUE(empty->IsShown());
    EXPECT_TRUE(empty->m_accountNo.empty());

    const auto none = OpenBuy(m_NoSources);
    EXPECT_EQ(none->m_accountChoice->GetCount(), 0U);
    // With no entry there is nothing to preselect, so confirming has to handle a choice without a
    // selection.
    EXPECT_EQ(none->m_accountChoice->GetSelection(), wxNOT_FOUND);
    Tick(none->m_agreeCheck, true);
    Leave(none->m_amountText, "250,000");
    // The box is ticked and the amount lies within the limits, which leaves the missing account as
    // the one reason to refuse.
    Click(none->m_buyButton);
    ASSERT_EQ(m_Capture.Messages().size(), messages + 1);
    EXPECT_EQ(m_Capture.Messages().back().text, "Silakan pilih Account Sumber Dana");
    EXPECT_TRUE(none->IsShown());
    EXPECT_EQ(none->m_amount, 250'000) << "read before the account is looked at";
    EXPECT_TRUE(none->m_accountNo.empty());

    // The close box ends without OK.
    none->Close();
    // The dialog still holds the 250,000 read during the refused press, so a result member alone
    // does not mean a confirmed order; the return code does.
    EXPECT_EQ(none->GetReturnCode(), wxID_CANCEL);
}

TEST_F(FundDialogsTest, TheReturnIsColouredBySign)
{
    // Three cases rather than two: exactly zero has a colour of its own and counts neither as a
    // gain nor as a loss.
    const struct
    {
        double percent;
        const char* text;
        wxColour colour;
    } cases[] = {{0, "0.00%", kYellow}, {-1.5, "-1.50%", kRed}, {12.5, "12.50%", kGreen}};
    for (const auto& c : cases)
    {
        const auto dialog = OpenBuy(m_BankSaldo, 100'000, 1'000'000, c.percent);
        EXPECT_EQ(Label(dialog->m_returnValue), c.text);
        EXPECT_EQ(dialog->m_returnValue->GetForegroundColour(), c.colour) << c.text;
    }
}

TEST_F(FundDialogsTest, OnAScreenTooLowTheSellFormScrollsAboveJual)
{
    const auto dialog = OpenSell(m_Redeem);
    // A laptop's work area under a title bar and a panel.
    const wxRect low(0, 0, 1366, dialog->GetSize().y - 40);
    // The area is 40 pixels lower than the dialog itself, so the form has to give way whatever its
    // natural height is with this display's fonts.
    EXPECT_TRUE(dialog->FitInto(low));
    PumpEvents();
    EXPECT_TRUE(low.Contains(dialog->GetScreenRect()));
    EXPECT_EQ(dialog->m_sellButton->GetParent(), dialog.get()) << "below the scrolled form";
    // The button and the top of the form have to be visible together, without scrolling first.
    EXPECT_TRUE(dialog_on_screen::InView(*dialog->m_sellButton));
    EXPECT_TRUE(dialog_on_screen::InView(*dialog->m_fundNameText));
    EXPECT_TRUE(dialog_on_screen::CutParts(*dialog).empty());
}

TEST_F(FundDialogsTest, TheSellDialogShowsTheHoldingAndSharesIt)
{
    {
        // The placeholders of this dialog have no "Rp." in front, unlike those of the purchase
        // dialog; the prefix comes with the figures.
        ReTIKOSellDlg empty(nullptr, m_Redeem, CommaLocale());
        EXPECT_EQ(Label(empty.m_navValue), "0");
        EXPECT_EQ(Label(empty.m_unitsOwnedValue), "0");
        EXPECT_EQ(empty.m_accountChoice->GetCount(), 0U);
    }
    const auto dialog = OpenSell(m_Redeem);
    EXPECT_EQ(dialog->GetTitle(), "Penjualan");
    EXPECT_EQ(Label(dialog->m_fundNameText), "Alpha Saham Nusantara");
    EXPECT_EQ(Label(dialog->m_managerText), "PT Alpha Manajemen Investasi");
    EXPECT_EQ(Label(dialog->m_navCaption), "Net Asset Value:");
    EXPECT_EQ(Label(dialog->m_navValue), "Rp. 1,500.0000");
    EXPECT_EQ(Label(dialog->m_unitsOwnedCaption), "Unit Dimiliki:");
    EXPECT_EQ(Label(dialog->m_unitsOwnedValue), "100.0000");
    EXPECT_EQ(Label(dialog->m_unitsCaption), "Unit Dijual:");
    EXPECT_EQ(dialog->m_unitsText->GetValue(), "0");
    EXPECT_TRUE(dialog->m_unitsText->HasFlag(wxTE_RIGHT));
    EXPECT_EQ(Label(dialog->m_totalCaption), "Total Jual");
    EXPECT_EQ(Label(dialog->m_totalValue), "0");
    EXPECT_EQ(Label(dialog->m_accountCaption), "Pilih RDN:");
    EXPECT_EQ(Label(dialog->m_percent25Button), "25%");
    EXPECT_EQ(Label(dialog->m_percent50Button), "50%");
    EXPECT_EQ(Label(dialog->m_percent75Button), "75%");
    EXPECT_EQ(Label(dialog->m_percent100Button), "100%");
    EXPECT_EQ(Label(dialog->m_sellButton), "Jual");
    EXPECT_FALSE(dialog->m_sellButton->IsEnabled());
    // "Jual" spans the dialog's width.
    EXPECT_GE(dialog->m_sellButton->GetSize().GetWidth(), dialog->GetClientSize().GetWidth() - 2 * 2 - 1);
    EXPECT_EQ(Label(dialog->m_agreeCheck),
              "Saya menyetujui penjualan reksa dana di halaman ini dan telah membaca dan \n"
              "menyetujui seluruh isi Prospektus dan keterangan ringkas serta memahami risiko \n"
              "atas keputusan investasi yang saya buat. Baca selengkapnya");
    EXPECT_TRUE(dialog->m_termsText->GetValue().StartsWith("Ketentuan Transaksi Reksa Dana\n    1. "));
    EXPECT_EQ(dialog->GetBackgroundColour(), kBlack);
    for (wxWindow* text :
         {dialog->m_fundNameText, dialog->m_managerText, dialog->m_navCaption, dialog->m_navValue,
          dialog->m_unitsOwnedCaption, dialog->m_unitsOwnedValue, dialog->m_unitsCaption,
          dialog->m_totalCaption, dialog->m_totalValue, dialog->m_accountCaption})
        EXPECT_EQ(text->GetForegroundColour(), kText) << Label(text);
    EXPECT_EQ(dialog->m_agreeCheck->GetForegroundColour(), kText);
    // The last part of an entry is the account holder's name here, where the purchase dialog shows
    // the customer id.
    EXPECT_EQ(Entries(dialog->m_accountChoice),
              (std::vector<std::string>{"BANK A - 1234567 HOLDER", "BANK C - 99887766 HOLDER"}));
    EXPECT_EQ(dialog->m_accountChoice->GetSelection(), 0);
    ASSERT_TRUE(dialog->m_logoBitmap->GetBitmap().IsOk());
    EXPECT_EQ(dialog->m_logoBitmap->GetBitmap().GetSize(), wxSize(128, 128));

    // Each button takes its share of the 100 units held, and the total is that share times 1,500:
    // 25 units give 37,500.00. Units show four decimals, the total two.
    const struct
    {
        wxButton* button;
        const char* units;
        const char* total;
    } shares[] = {
        {dialog->m_percent25Button, "25.0000", "Rp. 37,500.00"},
        {dialog->m_percent50Button, "50.0000", "Rp. 75,000.00"},
        {dialog->m_percent75Button, "75.0000", "Rp. 112,500.00"},
        {dialog->m_percent100Button, "100.0000", "Rp. 150,000.00"},
    };
    for (const auto& s : shares)
    {
        Click(s.button);
        EXPECT_EQ(dialog->m_unitsText->GetValue(), s.units);
        EXPECT_EQ(Label(dialog->m_totalValue), s.total);
    }
    // More than the 100 units held is cut to the holding, and the total follows the cut figure and
    // not the typed one.
    Leave(dialog->m_unitsText, "120");
    EXPECT_EQ(dialog->m_unitsText->GetValue(), "100.0000");
    EXPECT_EQ(Label(dialog->m_totalValue), "Rp. 150,000.00");
    // A fraction is allowed here, unlike in the purchase amount: 40.5 units times 1,500 are
    // 60,750.00.
    Leave(dialog->m_unitsText, "40.5");
    EXPECT_EQ(dialog->m_unitsText->GetValue(), "40.5000");
    EXPECT_EQ(Label(dialog->m_totalValue), "Rp. 60,750.00");
    // Cutting the units to the holding is not reported by a message either.
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(FundDialogsTest, AHoldingBelowZeroOrANavOfZeroSellNothingOfValue)
{
    // A holding of -3 counts as 0. That makes 0 the upper limit for typed units and also the base
    // of the percentage buttons, so neither way leads to a negative sale.
    const auto owed = OpenSell(m_Redeem, -3);
    EXPECT_EQ(Label(owed->m_unitsOwnedValue), "0.0000");
    Leave(owed->m_unitsText, "5");
    EXPECT_EQ(owed->m_unitsText->GetValue(), "0.0000");
    Click(owed->m_percent100Button);
    EXPECT_EQ(owed->m_unitsText->GetValue(), "0.0000");

    // Units can still be chosen without a price; 50 times a NAV of 0 gives a total of 0.
    const auto unpriced = OpenSell(m_Redeem, 100, 0);
    Click(unpriced->m_percent50Button);
    EXPECT_EQ(unpriced->m_unitsText->GetValue(), "50.0000");
    EXPECT_EQ(Label(unpriced->m_totalValue), "Rp. 0.00");
}

TEST_F(FundDialogsTest, JualFollowsTheBoxRefusesAndEndsWithTheUnitsAndTheAccount)
{
    const auto dialog = OpenSell(m_Redeem);
    Tick(dialog->m_agreeCheck, true);
    EXPECT_TRUE(dialog->m_sellButton->IsEnabled());
    Tick(dialog->m_agreeCheck, false);
    EXPECT_FALSE(dialog->m_sellButton->IsEnabled());
    // The share buttons work while the box is clear. With 50 units in the field, a result of 0
    // after the refused press shows that the box is checked before the units are read.
    Click(dialog->m_percent50Button);
    Click(dialog->m_sellButton);
    ExpectOnlyMessage(m_Capture, kUnticked);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->m_units, 0);

    // Nothing to sell stays.
    Tick(dialog->m_agreeCheck, true);
    // One message is already captured, the refusal for the clear box.
    std::size_t messages = 1;
    // The two refusals differ in kind: 0 is read and found too small, while the minus sign makes
    // "-4" text that the field cannot read.
    for (const auto& [typed, message] :
         {std::pair<const char*, std::string>{"0", "Unit dijual harus lebih dari 0"},
          {"-4", "Unit Dijual: \"-4\" is not a number this field can read. Type it like: 1,500,000.4"}})
    {
        ASSERT_TRUE(CustomerInput::Type(*dialog->m_unitsText, typed));
        CustomerInput::Click(*dialog->m_sellButton);
        ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() > messages; })) << typed;
        PumpEvents();
        EXPECT_EQ(m_Capture.Messages().back().text, message);
        messages = m_Capture.Messages().size();
    }
    EXPECT_TRUE(dialog->IsShown());

    // More than is held: Enter, and a click too, show all of it and stay;
    // the next click sells what is shown.
    dialog->m_accountChoice->SetSelection(1);
    ASSERT_TRUE(TypeAndEnter(dialog->m_unitsText, "120", "100.0000"));
    EXPECT_EQ(Label(dialog->m_totalValue), "Rp. 150,000.00");
    EXPECT_TRUE(dialog->IsShown());
    // Typed afresh because Enter has already turned the 120 into 100.0000; the click needs a
    // figure that still has to be corrected.
    ASSERT_TRUE(CustomerInput::Type(*dialog->m_unitsText, "130"));
    CustomerInput::Click(*dialog->m_sellButton);
    ASSERT_TRUE(PumpUntil([&] { return dialog->m_unitsText->GetValue() == "100.0000"; }));
    // Gives a wrongly accepted first click the time to close the dialog before that is checked.
    PumpEvents(10);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->m_units, 0);
    CustomerInput::Click(*dialog->m_sellButton);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->IsShown(); }));
    // The cuts from 120 and 130 to the holding added no message.
    EXPECT_EQ(m_Capture.Messages().size(), messages);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog->m_units, 100);
    EXPECT_EQ(dialog->m_accountNo, "99887766");

    // "100%" of a holding of more decimals than the field shows sells the
    // whole holding, neither rounded up past it nor down under it.
    const struct
    {
        double holding;
        const char* shown;
    } wholes[] = {{12.34567, "12.3457"}, {100.12344, "100.1234"}};
    // 12.34567 is shown as 12.3457, slightly more than is held, and 100.12344 as 100.1234,
    // slightly less. Reading the units back from the field would go wrong in either direction.
    for (const auto& w : wholes)
    {
        const auto odd = OpenSell(m_Redeem, w.holding);
        Tick(odd->m_agreeCheck, true);
        CustomerInput::Click(*odd->m_percent100Button);
        ASSERT_TRUE(PumpUntil([&] { return odd->m_unitsText->GetValue() == w.shown; })) << w.shown;
        CustomerInput::Click(*odd->m_sellButton);
        ASSERT_TRUE(PumpUntil([&] { return !odd->IsShown(); })) << w.shown;
        EXPECT_EQ(odd->GetReturnCode(), wxID_OK);
        // Compared exactly: the result must be the holding itself and not the rounded text on the
        // screen.
        EXPECT_EQ(odd->m_units, w.holding);
        EXPECT_EQ(odd->m_accountNo, "1234567");
    }

    const auto none = OpenSell(m_NoRedeem);
    EXPECT_EQ(none->m_accountChoice->GetSelection(), wxNOT_FOUND);
    Tick(none->m_agreeCheck, true);
    Click(none->m_percent25Button);
    Click(none->m_sellButton);
    // The fourth message: the clear box, the 0, the "-4" and now the missing account.
    ASSERT_EQ(m_Capture.Messages().size(), 4U);
    EXPECT_EQ(m_Capture.Messages()[3].text, "Silakan pilih Account tujuan Redemption");
    EXPECT_TRUE(none->IsShown());
    // 25 percent of 100, kept before the account is looked at, just as the purchase dialog keeps
    // its amount.
    EXPECT_EQ(none->m_units, 25);
    EXPECT_TRUE(none->m_accountNo.empty());
    none->Close();
    EXPECT_EQ(none->GetReturnCode(), wxID_CANCEL);
}

TEST_F(FundDialogsTest, TheInfoDialogShowsTheFundAsGivenOnTheScreen)
{
    // Takes no parent and no bank table, because it shows a fund without choosing an account. It
    // lives on the stack and is gone at the end of the test.
    ReTIKOInfo dialog(CommaLocale());
    EXPECT_EQ(dialog.GetParent(), nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Fund Info");
    const char* const captions[] = {"1M Return",  "3M Return",  "6M Return",
                                    "1YR Return", "3YR Return", "5YR Return"};
    // The captions here and the expected returns further down are indexed in step with the
    // dialog's arrays, so a further period has to be added to both lists.
    for (std::size_t i = 0; i < ReTIKOInfo::kReturns; ++i)
    {
        EXPECT_EQ(Label(dialog.m_returnCaptions[i]), captions[i]);
        EXPECT_EQ(dialog.m_returnCaptions[i]->GetForegroundColour(), kText);
        // The placeholder "0 %" differs from a real return of zero, which reads "0.00%".
        EXPECT_EQ(Label(dialog.m_returnValues[i]), "0 %");
        EXPECT_EQ(dialog.m_returnValues[i]->GetForegroundColour(), kYellow);
    }
    EXPECT_EQ(Label(dialog.m_inceptionValue), "DD MMM YYYY");
    EXPECT_EQ(Label(dialog.m_custodianValue), "-");
    EXPECT_EQ(Label(dialog.m_aumValue), "0");

    // The six returns come in the order of the captions, from one month to five years. Minimums
    // and fees arrive as finished text and are shown unchanged, while the assets get their "Rp."
    // from the dialog.
    dialog.SetFundInfo("PT Alpha Manajemen Investasi", "Alpha Saham Nusantara", "Saham", 0, -1.5, 2.25, 12.5,
                       -0.004, 31.75, "1,250,000,000,000", "Rp. 100,000", "Rp. 10,000", "0.50%", "1.00%",
                       m_LogoPath, "BANK KUSTODIAN SENTRAL", "01 Mar 2016");
    // Without a parent it stands in the middle of the screen.
    const wxPoint middle =
        wxDisplay(0U).GetClientArea().GetPosition() + wxDisplay(0U).GetClientArea().GetSize() / 2;
    // Read before Show, so the position must already be settled by then. The tolerance of two
    // pixels absorbs the halving of odd sizes.
    const wxRect placed = dialog.GetRect();
    EXPECT_NEAR(placed.x + placed.width / 2, middle.x, 2);
    EXPECT_NEAR(placed.y + placed.height / 2, middle.y, 2);
    dialog.Show();
    PumpEvents();
    EXPECT_EQ(Label(dialog.m_fundNameText), "Alpha Saham Nusantara");
    EXPECT_EQ(dialog.m_fundNameText->GetFont().GetPointSize(), 18);
    EXPECT_EQ(dialog.m_fundNameText->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(Label(dialog.m_managerText), "PT Alpha Manajemen Investasi");
    EXPECT_EQ(Label(dialog.m_fundTypeText), "Saham");
    // The fifth case is the telling one: -0.004 rounds to "0.00%" without a sign but is still red,
    // so the colour follows the exact value and not the text. Only a true zero is yellow.
    const struct
    {
        const char* text;
        wxColour colour;
    } returns[] = {{"0.00%", kYellow}, {"-1.50%", kRed}, {"2.25%", kGreen},
                   {"12.50%", kGreen}, {"0.00%", kRed},  {"31.75%", kGreen}};
    for (std::size_t i = 0; i < ReTIKOInfo::kReturns; ++i)
    {
        EXPECT_EQ(Label(dialog.m_returnValues[i]), returns[i].text) << captions[i];
        EXPECT_EQ(dialog.m_returnValues[i]->GetForegroundColour(), returns[i].colour) << captions[i];
    }
    const struct
    {
        wxStaticText* caption;
        const char* label;
        wxStaticText* value;
        const char* text;
    } details[] = {
        {dialog.m_inceptionCaption, "Inception Date", dialog.m_inceptionValue, "01 Mar 2016"},
        {dialog.m_custodianCaption, "Custodian Bank", dialog.m_custodianValue, "BANK KUSTODIAN SENTRAL"},
        {dialog.m_aumCaption, "Total Assets (AUM)", dialog.m_aumValue, "Rp. 1,250,000,000,000"},
        {dialog.m_minSubscriptionCaption, "Minimum Initial Subscription", dialog.m_minSubscriptionValue,
         "Rp. 100,000"},
        {dialog.m_minSellCaption, "Minimum Sell", dialog.m_minSellValue, "Rp. 10,000"},
        {dialog.m_feeBuyCaption, "Fee Buy", dialog.m_feeBuyValue, "0.50%"},
        {dialog.m_feeSellCaption, "Fee Sell", dialog.m_feeSellValue, "1.00%"},
    };
    for (const auto& d : details)
    {
        EXPECT_EQ(Label(d.caption), d.label);
        EXPECT_EQ(Label(d.value), d.text) << d.label;
        EXPECT_TRUE(d.caption->IsShown() && d.value->IsShown()) << d.label;
        EXPECT_EQ(d.value->GetForegroundColour(), kText) << d.label;
    }
    EXPECT_EQ(Label(dialog.m_switchingFeeCaption), "Switching Fee");
    // SetFundInfo is given no switching fee, so this caption and its value exist but stay hidden,
    // unlike the rows checked above.
    EXPECT_FALSE(dialog.m_switchingFeeCaption->IsShown());
    EXPECT_FALSE(dialog.m_switchingFeeValue->IsShown());
    EXPECT_EQ(Label(dialog.m_detailsHeading), "FUND DETAILS");
    EXPECT_EQ(dialog.GetBackgroundColour(), kBlack);
    ASSERT_TRUE(dialog.m_logoBitmap->GetBitmap().IsOk());
    EXPECT_EQ(dialog.m_logoBitmap->GetBitmap().GetSize(), wxSize(128, 128));
    EXPECT_EQ(Label(dialog.m_buyButton), "Beli");
    // There is no agreement box or amount here: one press ends the dialog with OK.
    Click(dialog.m_buyButton);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_FALSE(dialog.IsShown());

    // A second dialog, because the first has already ended with OK and could not show what closing
    // alone returns.
    ReTIKOInfo closed(CommaLocale());
    closed.Show();
    PumpEvents();
    closed.Close();
    EXPECT_EQ(closed.GetReturnCode(), wxID_CANCEL);
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(FundDialogsTest, AMissingOrUndecodableLogoShowsNoneAndNoErrorBox)
{
    const std::string text = (m_WorkDir.Path() / "retiko" / "x.png").string();
    // The name promises a PNG but the content is plain text, so this file can be opened and then
    // fails to decode, whereas the next path fails at opening.
    WriteFileBytes(text, "bukan gambar\n");
    const std::string missing = (m_WorkDir.Path() / "retiko" / "missing.png").string();
    auto* log = new RecordingLog;
    // Returns the target in use until now and deletes neither, so the test has to put the old one
    // back and delete its own.
    wxLog* previous = wxLog::SetActiveTarget(log);
    for (const std::string& path : {text, missing, std::string()})
    {
        ReTIKOInfo info(CommaLocale());
        info.SetFundInfo("IM", "Fund", "Saham", 0, 0, 0, 0, 0, 0, "0", "0", "0", "0", "0", path, "-", "-");
        EXPECT_FALSE(info.m_logoBitmap->GetBitmap().IsOk()) << path;
        // A logo that cannot be loaded must not stop the filling of the other fields.
        EXPECT_EQ(Label(info.m_fundNameText), "Fund") << "the rest is filled";
        ReTIKOBuyDlg buy(nullptr, m_BankSaldo, CommaLocale());
        buy.SetFundInfo("IM", "Fund", 1'000, 0, "0", 0, 0, 0, 0, 0, path);
        EXPECT_FALSE(buy.m_logoBitmap->GetBitmap().IsOk()) << path;
        ReTIKOSellDlg sell(nullptr, m_Redeem, CommaLocale());
        sell.SetFundInfo("IM", "Fund", 1'000, "0", 0, 0, 0, 0, 10, 0, path);
        EXPECT_FALSE(sell.m_logoBitmap->GetBitmap().IsOk()) << path;
    }
    // Has to come before the switch, so that anything still pending reaches the recorder and not
    // the restored target.
    wxLog::FlushActive();
    wxLog::SetActiveTarget(previous);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log->m_Lines.empty()) << log->m_Lines.front();
    // Possible only now: the recorder is no longer the active target and its lines have been read
    // for the last time.
    delete log;
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(FundDialogsTest, ScreensOfTheThreeDialogs)
{
    const auto buy = OpenBuy(m_BankSaldo);
    // Brings the amount and the estimate of 250.00 units into the picture, and the tick below
    // enables the button.
    Leave(buy->m_amountText, "250,000");
    Tick(buy->m_agreeCheck, true);
    buy->Move(40, 40);
    PumpEvents(10);
    SaveScreenshot(buy.get(), "fund-buy");
    // Hidden before the next dialog is moved to the same spot, so that it cannot get into the next
    // picture.
    buy->Hide();

    const auto sell = OpenSell(m_Redeem);
    Click(sell->m_percent50Button);
    Tick(sell->m_agreeCheck, true);
    sell->Move(40, 40);
    PumpEvents(10);
    SaveScreenshot(sell.get(), "fund-sell");
    sell->Hide();

    ReTIKOInfo info(CommaLocale());
    // The returns include a positive, a negative and a zero one, so all three colours appear in
    // the picture.
    info.SetFundInfo("PT Alpha Manajemen Investasi", "Alpha Saham Nusantara", "Saham", 1.25, -0.75, 3.5, 12.5,
                     0, 31.75, "1,250,000,000,000", "Rp. 100,000", "Rp. 10,000", "0.50%", "1.00%", m_LogoPath,
                     "BANK KUSTODIAN SENTRAL", "01 Mar 2016");
    info.Show();
    info.Move(40, 40);
    PumpEvents(10);
    const std::string path = SaveScreenshot(&info, "fund-info");
    // Reads the file back, which shows that it was written and can be decoded as a PNG.
    EXPECT_TRUE(wxImage(path, wxBITMAP_TYPE_PNG).IsOk()) << path;
}
} // namespace fund_dialogs_test
