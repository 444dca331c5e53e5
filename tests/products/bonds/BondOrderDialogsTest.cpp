// The bond book-building and order cancel dialogs on a real display, filled
// as the bond panel fills them: what they show, the step buttons and the
// arrow keys, a field's focus rule, the terms text, Submit's checks in
// their order, and the codes each button ends with.
#include <cstddef>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "products/bonds/KOBookBuilding.h"
#include "products/bonds/KOOrderCancel.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"

namespace bond_order_dialogs_test
{
// Volumes are full amounts, so 500 * kMillion shows as 500,000,000.
constexpr double kMillion = 1'000'000;

// Hands the event straight to the button's handlers, without a mouse. They have run when this
// returns, so the result can be checked at once.
void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

/// Whether the field's handlers took the key (true) or let it go on to the field.
bool PressKey(wxWindow* field, int key)
{
    // ProcessEvent gives false when no handler takes the key or the handler skips it. The press
    // never reaches the native control, so a key that is let through does not change the text
    // here.
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = key;
    press.SetEventObject(field);
    return field->GetEventHandler()->ProcessEvent(press);
}

// ChangeValue sets the text without a text event, so whatever changes afterwards is the work of
// the focus handler.
void LeaveField(wxTextCtrl* field, const char* typed)
{
    field->ChangeValue(typed);
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
    lost.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(lost);
}

// The capture collects message boxes instead of leaving them open to block the test, and each test
// starts with an empty one. The dialogs have no parent, so each test destroys its own.
class BondOrderDialogsTest : public ::testing::Test
{
protected:
    /// Range 1 of 500M to 2,000M by 100M, range 2 without a minimum, no range 3.
    KOBookBuilding* OpenBookBuilding()
    {
        auto* dialog = new KOBookBuilding(nullptr, CommaLocale());
        // Each range takes five numbers: lowest rate, highest rate, minimum, maximum and step.
        // Range 2 has 0 for both minimum and maximum, and range 3 has a lowest rate of 0.
        dialog->SetOrderInfo("Obligasi Berkelanjutan IV Adhi Karya", "PT Adhi Karya (Persero) Tbk",
                             {6.25, 6.75, 500 * kMillion, 2000 * kMillion, 100 * kMillion, 6.75, 7.25, 0, 0,
                              100 * kMillion, 0, 7.75, 500 * kMillion, 2000 * kMillion, 100 * kMillion},
                             "BUDI SANTOSO", 150'000'000, "BANK CENTRAL ASIA 001900110001", "IDD0101BUD12345",
                             "YP001ABC00123", "idA-", "0011D0001");
        // Shown without a modal loop, so the test goes on; a button's result is then read with
        // GetReturnCode.
        dialog->Show();
        PumpEvents();
        return dialog;
    }

    MessageBoxCapture m_Capture;
};

TEST_F(BondOrderDialogsTest, BookBuildingShowsTheOrderAndItsTerms)
{
    KOBookBuilding* dialog = OpenBookBuilding();
    EXPECT_EQ(dialog->GetTitle(), "Book Building");
    EXPECT_TRUE(dialog->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_EQ(dialog->m_SidText->GetLabel(), "IDD0101BUD12345");
    EXPECT_EQ(dialog->m_RdnText->GetLabel(), "BANK CENTRAL ASIA 001900110001");
    EXPECT_EQ(dialog->m_SreNumberText->GetLabel(), "YP001ABC00123");
    EXPECT_EQ(dialog->m_CustomerNameText->GetLabel(), "BUDI SANTOSO");
    EXPECT_EQ(dialog->m_IssuerText->GetLabel(), "PT Adhi Karya (Persero) Tbk");
    EXPECT_EQ(dialog->m_RatingText->GetLabel(), "idA-");
    EXPECT_EQ(dialog->m_TradingAccountText->GetLabel(), "0011D0001");
    EXPECT_EQ(dialog->m_RdnBalanceText->GetLabel(), "150,000,000");
    EXPECT_EQ(dialog->m_StampDutyText->GetLabel(), "10,000");
    // The stamp duty alone makes no estimate: it stays 0 until there is a volume.
    EXPECT_EQ(dialog->m_EstimateText->GetLabel(), "0");
    EXPECT_EQ(dialog->m_BidRangeText1->GetLabel(), "6.25% - 6.75%");
    EXPECT_EQ(dialog->m_BidRangeText2->GetLabel(), "6.75% - 7.25%");
    EXPECT_EQ(dialog->m_VolumeText1->GetValue(), "0");
    EXPECT_TRUE(dialog->m_VolumeText1->HasFlag(wxTE_RIGHT));
    // A range with a rate of 0 is not offered: its label and field go, its steps stay.
    EXPECT_FALSE(dialog->m_BidRangeText3->IsShown());
    EXPECT_FALSE(dialog->m_VolumeText3->IsShown());
    EXPECT_TRUE(dialog->m_PlusButton3->IsShown());
    // The order gave range 3 a maximum of 2,000M, but a range that is not offered ends up with 0,
    // so its remaining step buttons have nothing to reach.
    EXPECT_EQ(dialog->m_Bids[2].MaxVolume, 0);
    // The maximum given was 0; the step of 100M takes its place.
    EXPECT_EQ(dialog->m_Bids[1].MaxVolume, 100 * kMillion) << "no minimum: one step";
    EXPECT_GE(dialog->m_MinusButton1->GetSize().GetWidth(), 22);
    EXPECT_EQ(dialog->m_PlusButton2->GetMinSize(), wxSize(22, 21));
    EXPECT_FALSE(dialog->m_AgreeCheck->IsChecked());
    EXPECT_EQ(dialog->m_AgreeCheck->GetLabel(), "Setuju dengan ketentuan di atas");
    EXPECT_FALSE(dialog->m_TermsText->IsEditable());

    // Twelve paragraphs, bulleted and indented as the order's terms are.
    const wxRichTextBuffer& terms = dialog->m_TermsText->GetBuffer();
    // One entry for each paragraph, in order. The empty bullet marks paragraph 10, a heading whose
    // indents are not checked.
    const struct
    {
        const char* bullet;
        int indent;
    } layout[] = {{"*)", 0}, {"**)", 0}, {"***)", 0}, {"-", 20}, {"-", 20}, {"-", 20},
                  {"-", 20}, {"-", 20},  {"-", 20},   {"-", 20}, {"", 0},   {"-", 20}};
    // An assert, because the loop below reaches for twelve children by index.
    ASSERT_GE(terms.GetParagraphCount(), 12);
    for (int i = 0; i < 12; ++i)
    {
        const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(
            terms.GetChildren().Item(static_cast<std::size_t>(i))->GetData());
        ASSERT_NE(paragraph, nullptr);
        const wxRichTextAttr& attr = paragraph->GetAttributes();
        EXPECT_EQ(attr.GetBulletText(), layout[i].bullet) << i;
        EXPECT_EQ(attr.GetParagraphSpacingAfter(), 20) << i;
        if (*layout[i].bullet != '\0')
        {
            EXPECT_EQ(attr.GetLeftIndent(), layout[i].indent) << i;
            EXPECT_EQ(attr.GetLeftSubIndent(), 60) << i;
        }
        const std::string text = terms.GetParagraphText(i).utf8_string();
        // Paragraphs 3 to 9 are declarations with the same opening, except that the last one adds
        // "pula". A match of rfind at 0 means that the text starts with it.
        if (i >= 3 && i <= 9)
        {
            EXPECT_EQ(text.rfind(i == 9 ? "Dengan ini pula saya/kami" : "Dengan ini saya/kami", 0), 0u)
                << text;
        }
    }
    // The amounts are the minimum and step of range 1, written with dots even though the dialog
    // was given the comma locale.
    EXPECT_EQ(terms.GetParagraphText(0),
              "Jumlah minimum pemesanan yang dapat dibeli oleh 1 (satu) orang investor "
              "(per SID) adalah sebesar Rp500.000.000 dan kelipatan Rp100.000.000");
    EXPECT_EQ(terms.GetParagraphText(1),
              "Maksimum yang dapat dibeli sesuai dengan ketersediaan dana(good fund) pada RDN.");
    EXPECT_EQ(terms.GetParagraphText(2), "Catatan");
    EXPECT_EQ(terms.GetParagraphText(10), "Untuk Lembaga/Badan Usaha:");

    Click(dialog->m_BackButton);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
    EXPECT_TRUE(m_Capture.Messages().empty());
    dialog->Destroy();
}

TEST_F(BondOrderDialogsTest, StepsKeysAndTheFocusRuleMoveAVolumeAndTheEstimate)
{
    KOBookBuilding* dialog = OpenBookBuilding();
    // The first step from 0 goes straight to the minimum of 500M, not to 100M. The estimate adds
    // the stamp duty: 500,000,000 + 10,000.
    Click(dialog->m_PlusButton1);
    EXPECT_EQ(dialog->m_VolumeText1->GetValue(), "500,000,000");
    EXPECT_EQ(dialog->m_EstimateText->GetLabel(), "500,010,000");
    Click(dialog->m_PlusButton2);
    Click(dialog->m_PlusButton2);
    EXPECT_EQ(dialog->m_VolumeText2->GetValue(), "100,000,000") << "one step is the most";

    // The arrows start from what is typed and are taken; other keys reach the field.
    dialog->m_VolumeText1->ChangeValue("1,950,000,000");
    // 1,950M + 100M would pass 2,000M, so the volume stays where it is instead of being cut to the
    // maximum. The key still counts as taken.
    EXPECT_TRUE(PressKey(dialog->m_VolumeText1, WXK_UP));
    EXPECT_EQ(dialog->m_VolumeText1->GetValue(), "1,950,000,000") << "the next step passes the maximum";
    EXPECT_TRUE(PressKey(dialog->m_VolumeText1, WXK_DOWN));
    EXPECT_EQ(dialog->m_VolumeText1->GetValue(), "1,850,000,000");
    // The estimate follows the largest bid, not the sum: with bid 2 at 100M a sum would show
    // 1,950,010,000.
    EXPECT_EQ(dialog->m_EstimateText->GetLabel(), "1,850,010,000");
    EXPECT_FALSE(PressKey(dialog->m_VolumeText1, '5'));
    EXPECT_FALSE(PressKey(dialog->m_VolumeText1, WXK_LEFT));
    EXPECT_EQ(dialog->m_VolumeText1->GetValue(), "1,850,000,000");

    // "-" steps the stored volume, not the text.
    dialog->m_VolumeText1->ChangeValue("900,000,000");
    // The last arrow key stored 1,850M and ChangeValue stores nothing, so one step down gives
    // 1,750M and not 800M.
    Click(dialog->m_MinusButton1);
    EXPECT_EQ(dialog->m_VolumeText1->GetValue(), "1,750,000,000");

    // Leaving the field puts a readable volume on a step: 760M goes to the nearest, 800M, and
    // 750M, halfway, goes down to 700M. Above the maximum it becomes the maximum, and below the
    // minimum it becomes 0. Text that does not read as a whole number stays as typed, so the user
    // can correct it.
    const struct
    {
        const char* typed;
        const char* shown;
    } leaving[] = {{"750,000,000", "700,000,000"},     {"760000000", "800,000,000"},
                   {"3,000,000,000", "2,000,000,000"}, {"400,000,000", "0"},
                   {"600000000.5", "600000000.5"},     {"abc", "abc"}};
    for (const auto& l : leaving)
    {
        LeaveField(dialog->m_VolumeText1, l.typed);
        EXPECT_EQ(dialog->m_VolumeText1->GetValue(), l.shown) << l.typed;
    }
    // The 400M above set bid 1 to 0 and the two unreadable texts left it there, so 100,000,000 +
    // 10,000 remains.
    EXPECT_EQ(dialog->m_EstimateText->GetLabel(), "100,010,000") << "bid 2 is the largest now";
    dialog->Destroy();
}

TEST_F(BondOrderDialogsTest, SubmitNeedsTheTermsFirstThenAVolume)
{
    KOBookBuilding* dialog = OpenBookBuilding();
    // A volume that would pass, so only the missing tick can stop this Submit.
    dialog->m_VolumeText1->ChangeValue("600,000,000");
    Click(dialog->m_SubmitButton);
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(m_Capture.Messages()[0].text,
              "Order hanya bisa dilanjutkan jika anda menyetujui syarat dan ketentuan yang berlaku!");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Error");
    EXPECT_NE(m_Capture.Messages()[0].style & wxICON_ERROR, 0);
    EXPECT_EQ(dialog->m_OrderVolumes[0], 0) << "the volumes are not read";
    EXPECT_TRUE(dialog->IsShown());

    // SetValue sends no event, so Submit has to read the box itself.
    dialog->m_AgreeCheck->SetValue(true);
    // Bids 2 and 3 are still 0, so with this one no bid is left.
    dialog->m_VolumeText1->ChangeValue("0");
    Click(dialog->m_SubmitButton);
    ASSERT_EQ(m_Capture.Messages().size(), 2u);
    EXPECT_EQ(m_Capture.Messages()[1].text,
              "Mohon mengisi minimal salah satu dari coupon rate yang tersedia!");
    EXPECT_EQ(m_Capture.Messages()[1].caption, "Error");
    EXPECT_NE(m_Capture.Messages()[1].style & wxICON_ERROR, 0);
    EXPECT_TRUE(dialog->IsShown());

    // A volume that does not read is no volume of 0: its field says so.
    dialog->m_VolumeText1->ChangeValue("600000000.5");
    Click(dialog->m_SubmitButton);
    ASSERT_EQ(m_Capture.Messages().size(), 3u);
    EXPECT_EQ(m_Capture.Messages()[2].text, "Bid 1: \"600000000.5\" is not a number this field can read. "
                                            "Type a whole number like: 1,500,000");
    EXPECT_TRUE(dialog->IsShown());

    // Bids off their steps are put on them and shown, and go only on the next Submit.
    dialog->m_VolumeText1->ChangeValue("650,000,000");
    dialog->m_VolumeText2->ChangeValue("5");
    Click(dialog->m_SubmitButton);
    // The correction is told in the dialog's note, not in a message box, so the count stays at 3.
    EXPECT_EQ(m_Capture.Messages().size(), 3u);
    EXPECT_NE(dialog->GetReturnCode(), wxID_OK);
    // 650M lies halfway between two steps and goes down to 600M; 5 is less than one step of bid 2
    // and becomes 0.
    EXPECT_EQ(dialog->m_VolumeText1->GetValue(), "600,000,000");
    EXPECT_EQ(dialog->m_VolumeText2->GetValue(), "0");
    EXPECT_EQ(dialog->m_BidNote->GetLabel(),
              "Bid 1 disesuaikan dengan kelipatan pemesanan menjadi 600,000,000.\n"
              "Bid 2 disesuaikan dengan kelipatan pemesanan menjadi 0.\n"
              "Periksa, lalu tekan Submit lagi.");
    // Both volumes are on their steps now, so nothing is changed and the dialog ends. Bid 2 may
    // stay at 0, since one volume is enough.
    Click(dialog->m_SubmitButton);
    EXPECT_EQ(m_Capture.Messages().size(), 3u);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog->m_OrderVolumes, (BondOrders::Volumes{600 * kMillion, 0, 0}));
    dialog->Destroy();
}

TEST_F(BondOrderDialogsTest, CancelShowsTheOrdersBidsAndEndsWithItsButtons)
{
    // The first round ends with the back button and the second with the proceed button, each on a
    // new dialog, so no return code carries over.
    for (const bool proceed : {false, true})
    {
        auto* dialog = new KOOrderCancel(nullptr, CommaLocale());
        // After the id and the name come a rate text and a volume for each of three bids; here
        // only the first is filled.
        dialog->SetOrder("OBL-1001", "Obligasi Berkelanjutan IV Adhi Karya", "6.25% - 6.75%", 1500 * kMillion,
                         "", 0, "", 0);
        dialog->Show();
        PumpEvents();
        EXPECT_EQ(dialog->GetTitle(), "Cancel Order");
        EXPECT_EQ(dialog->m_OrderIdText->GetLabel(), "OBL-1001");
        EXPECT_EQ(dialog->m_NameText->GetLabel(), "Obligasi Berkelanjutan IV Adhi Karya");
        EXPECT_EQ(dialog->m_BidLabel1->GetLabel(), "Rate 6.25% - 6.75%");
        EXPECT_EQ(dialog->m_BidVolumeText1->GetLabel(), "1,500,000,000");
        // An empty bid is not hidden: its label keeps the bare "Rate " and its volume shows 0.
        EXPECT_EQ(dialog->m_BidLabel2->GetLabel(), "Rate ");
        EXPECT_EQ(dialog->m_BidVolumeText3->GetLabel(), "0");
        EXPECT_EQ(dialog->m_BackButton->GetLabel(), "Back to Order List");
        Click(proceed ? dialog->m_ProceedButton : dialog->m_BackButton);
        EXPECT_EQ(dialog->GetReturnCode(), proceed ? wxID_OK : wxID_CANCEL);
        dialog->Destroy();
    }
    // Lets the event loop delete the dialogs of both rounds, which Destroy has only queued.
    PumpEvents();
}
} // namespace bond_order_dialogs_test
