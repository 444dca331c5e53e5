// The amendment layout built bare: what a new dialog shows, and that its
// Amend and Cancel end it through the dialog base as every dialog's OK and
// Cancel do.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "orders/AmendDlgUI.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "tests/orders/OrderLayoutTest.h"
#include "tests/support/GuiTestHelpers.h"

namespace amend_dlg_ui_test
{
class AmendDlgUITest : public order_layout_test::OrderLayoutTest
{
protected:
    void SetUp() override
    {
        m_Dialog = new AmendDlgUI(nullptr, Concerns(), wxID_ANY, "Amend Order");
        m_Dialog->Show();
        PumpEvents();
    }
    void TearDown() override { m_Dialog->Destroy(); }

    AmendDlgUI* m_Dialog = nullptr;
};

TEST_F(AmendDlgUITest, ANewDialogShowsSevenEmptyValuesAndTheNewPriceZero)
{
    const AmendDlgUI& d = *m_Dialog;
    const std::pair<const wxStaticText*, const char*> rows[] = {
        {d.m_IdxCaption, "IDX #:"},    {d.m_CommandCaption, "Command:"},  {d.m_StockCaption, "Stock:"},
        {d.m_PriceCaption, "Price:"},  {d.m_VolumeCaption, "Vol (Lot):"}, {d.m_BoardCaption, "Board:"},
        {d.m_ExpiryCaption, "Expiry:"}};
    for (const auto& [caption, text] : rows)
        EXPECT_EQ(caption->GetLabel(), text);
    for (const wxStaticText* value : {d.m_IdxLabel, d.m_CommandLabel, d.m_StockLabel, d.m_PriceLabel,
                                      d.m_VolumeLabel, d.m_BoardLabel, d.m_ExpiryLabel})
        EXPECT_TRUE(value->GetLabel().empty());
    EXPECT_EQ(d.m_NewPriceText->GetValue(), "0");
    EXPECT_TRUE(d.m_NewVolumeText->GetValue().empty());
    EXPECT_TRUE(d.m_QuoteBox->GetKey().empty());
    EXPECT_TRUE(d.m_OrderBook->GetKey().empty());
    EXPECT_FALSE(d.HasFlag(wxRESIZE_BORDER));
    SaveScreenshot(m_Dialog, "amend-layout");
}

TEST_F(AmendDlgUITest, AmendAndCancelEndTheBareDialogAsOkAndCancel)
{
    const std::pair<wxButton*, int> cases[] = {{m_Dialog->m_AmendButton, wxID_OK},
                                               {m_Dialog->m_CancelButton, wxID_CANCEL}};
    for (const auto& [button, code] : cases)
    {
        SCOPED_TRACE(button->GetLabel().utf8_string());
        m_Dialog->SetReturnCode(0);
        m_Dialog->Show();
        order_layout_test::Click(button);
        EXPECT_FALSE(m_Dialog->IsShown());
        EXPECT_EQ(m_Dialog->GetReturnCode(), code);
    }
}
} // namespace amend_dlg_ui_test
