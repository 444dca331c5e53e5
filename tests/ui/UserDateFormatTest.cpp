// The date pickers under an Indonesian date locale: the filter bar's range
// (Stock Summary, Profit & Loss) and a request date (Cash Withdraw) write and
// read "25/12/2026", typed key by key, while numbers and the C library keep
// their own formats.
#include <clocale>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/numformatter.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uilocale.h>

#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceData.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/ScopedEnv.h"
#include "ui/BoardPanel.h"
#include "ui/UserDateFormat.h"

namespace user_date_format_test
{
/// The text field of a picker.
wxTextCtrl* TextOfPicker(const wxWindow& picker)
{
    for (wxWindow* window : Descendants(picker))
        if (auto* text = dynamic_cast<wxTextCtrl*>(window))
            return text;
    return nullptr;
}

/// A desktop in the C locale, its dates Indonesian (as scripts/run.sh runs it).
class UserDateFormatTest : public ::testing::Test
{
protected:
    ~UserDateFormatTest() override
    {
        if (m_Frame)
            m_Frame->Destroy();
        PumpEvents();
        // The toolkit's locale back as a program starts in it.
        wxUILocale::UseLocaleName("C");
    }

    ScopedEnv m_All{"LC_ALL", nullptr};
    ScopedEnv m_Lang{"LANG", "C.UTF-8"};
    ScopedEnv m_Numbers{"LC_NUMERIC", "id_ID.UTF-8"};
    ScopedEnv m_Dates{"LC_TIME", "id_ID.UTF-8"};
    ReferenceData m_Reference;
    Accounts m_Accounts;
    wxFrame* m_Frame = nullptr;
};

TEST_F(UserDateFormatTest, PickersWriteAndReadTheUsersDatesAndNothingElseChanges)
{
    const std::string library = std::setlocale(LC_ALL, nullptr);
    UseUserDateFormat();

    m_Frame = new wxFrame(nullptr, wxID_ANY, "dates", wxPoint(30, 30), wxSize(900, 200));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* bar = new BoardPanel(m_Frame, m_Reference, m_Accounts);
    const wxDateTime christmas(25, wxDateTime::Dec, 2026);
    bar->m_startDatePicker->Show();
    bar->m_startDatePicker->SetValue(christmas);
    auto* request =
        new wxDatePickerCtrl(m_Frame, wxID_ANY, christmas, wxDefaultPosition, wxSize(200, -1), wxDP_DROPDOWN);
    sizer->Add(bar, 0, wxEXPAND);
    sizer->Add(request, 0);
    m_Frame->SetSizer(sizer);
    ASSERT_TRUE(ShowOnScreen(*m_Frame));
    m_Frame->Layout();
    PumpEvents();

    wxTextCtrl* range = TextOfPicker(*bar->m_startDatePicker);
    wxTextCtrl* requestText = TextOfPicker(*request);
    ASSERT_NE(range, nullptr);
    ASSERT_NE(requestText, nullptr);
    EXPECT_EQ(range->GetValue(), "25/12/2026");
    EXPECT_EQ(requestText->GetValue(), "25/12/26");

    // Typed as the picker writes it, the day comes first.
    ASSERT_TRUE(CustomerInput::Type(*range, "03/12/2026"));
    CustomerInput::Press(WXK_TAB);
    PumpEvents();
    EXPECT_EQ(bar->m_startDatePicker->GetValue().FormatISODate(), "2026-12-03");

    // Only the pickers' dates changed: the number filters' separators, the
    // C library's locale and the environment are as they were.
    EXPECT_EQ(wxNumberFormatter::GetDecimalSeparator(), '.');
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), library);
    EXPECT_EQ(std::to_string(1.5), "1.500000");
    EXPECT_STREQ(std::getenv("LC_NUMERIC"), "id_ID.UTF-8");
    EXPECT_STREQ(std::getenv("LANG"), "C.UTF-8");
    EXPECT_EQ(std::getenv("LC_ALL"), nullptr);
}
} // namespace user_date_format_test
