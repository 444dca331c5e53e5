// A number field on a real display, typed key by key in the Indonesian and
// the English format into a text field and into our spin controls, left
// with Tab and sent with a real click: what was typed stays as typed, a
// clean text gives its number, a refused one is said (once when the field
// is left, again when the window acts) and nothing is sent.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "ui/NumberField.h"
#include "ui/TIKOProSpinCtrl.h"
#include "ui/TIKOProSpinCtrlDouble.h"

namespace number_field_test
{
/// A price, a volume in lots and a percent, and a send button that acts
/// only on what all three read.
class NumbersDialog : public wxDialog
{
public:
    // The sizer has two columns, so the windows are added as label and control in turn, with Send
    // last. Each NumberField is built on a control that already exists. On destruction the fields
    // go first, as members are destroyed before the wxDialog base deletes its child windows.
    explicit NumbersDialog(const std::locale& numbers) : wxDialog(nullptr, wxID_ANY, "Numbers")
    {
        auto* sizer = new wxFlexGridSizer(2);
        auto* priceLabel = new wxStaticText(this, wxID_ANY, "Price:");
        m_Price = new wxTextCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxSize(180, -1));
        auto* volumeLabel = new wxStaticText(this, wxID_ANY, "Volume (Lot):");
        m_Volume = new TIKOProSpinCtrl(this, wxID_ANY, "1", wxDefaultPosition, wxSize(180, -1),
                                       wxSP_ARROW_KEYS, 0, 2'000'000'000, 1);
        auto* percentLabel = new wxStaticText(this, wxID_ANY, "Trailing:");
        m_Percent = new TIKOProSpinCtrlDouble(this, wxID_ANY, "0", wxDefaultPosition, wxSize(180, -1),
                                              wxSP_ARROW_KEYS, 0, 100, 0, 0.01);
        m_Percent->SetDigits(2);
        m_Send = new wxButton(this, wxID_ANY, "Send");
        for (wxWindow* window : std::vector<wxWindow*>{priceLabel, m_Price, volumeLabel, m_Volume,
                                                       percentLabel, m_Percent, m_Send})
            sizer->Add(window, 0, wxALL, 4);
        SetSizerAndFit(sizer);
        m_PriceField =
            std::make_unique<NumberField>(*m_Price, *priceLabel, NumberFieldKind::Whole(2e9), numbers);
        m_VolumeField =
            std::make_unique<NumberField>(*m_Volume, *volumeLabel, NumberFieldKind::Whole(2e9), numbers);
        m_PercentField = std::make_unique<NumberField>(*m_Percent, *percentLabel,
                                                       NumberFieldKind::Fraction(2, 100), numbers);
        m_Send->Bind(
            wxEVT_BUTTON,
            [this](wxCommandEvent&)
            {
                // Counted before the numbers are checked, so a test can tell a click that was
                // refused from one that hasn't arrived yet.
                ++m_Clicks;
                // The values are read only after all three fields pass. The -1 stands for a
                // missing value and equals none of the numbers the cases expect, so it would show
                // up as a failure.
                if (NumberField::ValidateAll({m_PriceField.get(), m_VolumeField.get(), m_PercentField.get()}))
                    m_Sent.push_back({m_PriceField->Value().value_or(-1), m_VolumeField->Value().value_or(-1),
                                      m_PercentField->Value().value_or(-1), m_Volume->GetValue()});
            });
    }

    struct Sent
    {
        double price;
        double volume;
        double percent;
        /// What the spin control itself holds.
        int held;
    };

    wxTextCtrl* m_Price = nullptr;
    TIKOProSpinCtrl* m_Volume = nullptr;
    TIKOProSpinCtrlDouble* m_Percent = nullptr;
    wxButton* m_Send = nullptr;
    std::unique_ptr<NumberField> m_PriceField;
    std::unique_ptr<NumberField> m_VolumeField;
    std::unique_ptr<NumberField> m_PercentField;
    int m_Clicks = 0;
    std::vector<Sent> m_Sent;
};

// One text typed into one field under one number format, with either the number it should send or
// the message that should refuse it.
struct Case
{
    const char* format;
    const std::locale& numbers;
    /// 0 price, 1 volume, 2 percent.
    int field;
    const char* keys;
    /// Nothing: refused, with this message.
    std::optional<double> sent;
    // Null when the text is accepted, and then never read.
    const char* refusal;
};

class NumberFieldTest : public ::testing::Test
{
protected:
    // Takes the refusals, so no real box blocks the test. It is shared by all the cases of a test,
    // so messages are counted from where each case began.
    MessageBoxCapture m_Capture;
};

TEST_F(NumberFieldTest, WhatIsTypedStaysAndOnlyACleanTextIsSent)
{
    // The same mark means different things in the two formats: "2.900" is 2900 with the dot
    // format, while "2.9" is refused by the whole-number price field with the comma one. The
    // 14-digit volume is well formed but exceeds 2,000,000,000, so it gets a different message.
    const Case cases[] = {
        {"id", DotLocale(), 0, "2.900", 2900, nullptr},
        {"en", CommaLocale(), 0, "2,900", 2900, nullptr},
        {"id", DotLocale(), 0, "2,9", std::nullopt,
         "Price: \"2,9\" is not a number this field can read. Type a whole number like: 1.500.000"},
        {"en", CommaLocale(), 0, "2.9", std::nullopt,
         "Price: \"2.9\" is not a number this field can read. Type a whole number like: 1,500,000"},
        {"id", DotLocale(), 1, "1.000", 1000, nullptr},
        {"en", CommaLocale(), 1, "1,000", 1000, nullptr},
        {"id", DotLocale(), 1, "1,5", std::nullopt,
         "Volume (Lot): \"1,5\" is not a number this field can read. Type a whole number like: 1.500.000"},
        {"en", CommaLocale(), 1, "99999999999999", std::nullopt,
         "Volume (Lot): \"99999999999999\" is larger than this field can hold (at most 2,000,000,000)."},
        {"id", DotLocale(), 2, "2,5", 2.5, nullptr},
        {"en", CommaLocale(), 2, "2.5", 2.5, nullptr},
        {"id", DotLocale(), 2, "2.5", std::nullopt,
         "Trailing: \"2.5\" is not a number this field can read. Type it like: 12,5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.format) + " " + c.keys);
        NumbersDialog dialog(c.numbers);
        ASSERT_TRUE(ShowOnScreen(dialog));
        // In the order of Case::field: 0 price, 1 volume, 2 percent.
        wxWindow* const fields[] = {dialog.m_Price, dialog.m_Volume, dialog.m_Percent};
        wxWindow& field = *fields[c.field];
        const std::size_t told = m_Capture.Messages().size();
        EXPECT_EQ(CustomerInput::TypeKeys(field, c.keys), c.keys);

        // Left as a customer leaves it: the text stays as typed.
        CustomerInput::Press(WXK_TAB);
        ASSERT_TRUE(PumpUntil([&] { return !IsFocusInWindow(&field); }));
        PumpEvents();
        EXPECT_EQ(dialog.m_PriceField->Text(), c.field == 0 ? c.keys : "0");
        EXPECT_EQ(dialog.m_VolumeField->Text(), c.field == 1 ? c.keys : "1");
        // The percent's text is checked only when another field was typed in. Its starting 0 then
        // shows with two decimals, as "0,00" in the dot format and "0.00" in the comma one.
        if (c.field != 2)
        {
            EXPECT_EQ(dialog.m_PercentField->Text(),
                      std::string("0") + (c.numbers == DotLocale() ? ',' : '.') + "00");
        }
        if (c.field == 1)
        {
            // "1.000" in the dot format makes the spin hold 1000, while the refused "1,5" leaves
            // it at its starting 1.
            EXPECT_EQ(dialog.m_Volume->GetValue(), c.sent ? static_cast<int>(*c.sent) : 1)
                << "a refused text leaves what the spin held";
        }
        // Leaving the field has already told a refusal once; an accepted text adds no message.
        ASSERT_EQ(m_Capture.Messages().size(), told + (c.sent ? 0 : 1));

        CustomerInput::Click(*dialog.m_Send);
        // Waits for the click itself, not for a result, because a refused click leaves `m_Sent`
        // empty.
        ASSERT_TRUE(PumpUntil([&] { return dialog.m_Clicks == 1; }));
        PumpEvents();
        if (c.sent)
        {
            ASSERT_EQ(dialog.m_Sent.size(), 1U);
            const NumbersDialog::Sent& sent = dialog.m_Sent[0];
            // Picks the value of the field that was typed in; the other two still hold their
            // starting numbers.
            EXPECT_EQ(c.field == 0 ? sent.price : c.field == 1 ? sent.volume : sent.percent, *c.sent);
            if (c.field == 1)
            {
                EXPECT_EQ(sent.held, static_cast<int>(*c.sent));
            }
            EXPECT_EQ(m_Capture.Messages().size(), told);
            continue;
        }
        EXPECT_TRUE(dialog.m_Sent.empty());
        // Said when the field was left, and again when Send acted.
        ASSERT_EQ(m_Capture.Messages().size(), told + 2);
        // Both refusals, at `told` and `told` + 1, must read the same, whether leaving the field
        // or pressing Send brought them up.
        for (std::size_t at = told; at < told + 2; ++at)
        {
            EXPECT_EQ(m_Capture.Messages()[at].text, c.refusal);
            EXPECT_EQ(m_Capture.Messages()[at].caption, NumberField::kCaption);
        }
        EXPECT_TRUE(PumpUntil([&] { return IsFocusInWindow(&field); })) << "the field has the focus back";
        // A 7 reads the same in both formats and fits all three fields, so the corrected form must
        // now send. This shows that an earlier refusal doesn't keep blocking the window.
        EXPECT_EQ(CustomerInput::TypeKeys(field, "7"), "7");
        CustomerInput::Click(*dialog.m_Send);
        ASSERT_TRUE(PumpUntil([&] { return dialog.m_Sent.size() == 1; }));
    }
}
} // namespace number_field_test
