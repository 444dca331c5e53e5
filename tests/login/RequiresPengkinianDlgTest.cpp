// The customer data-update prompt: what each way out returns and opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/stattext.h>

#include "login/RequiresPengkinianDlg.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/core/WebLink.h"

namespace requires_pengkinian_dlg_test
{
// Opens the dialog up for the tests: the using lines inherit its constructors and make the two
// labels publicly accessible.
class Probe : public RequiresPengkinianDlg
{
public:
    using RequiresPengkinianDlg::RequiresPengkinianDlg;
    using RequiresPengkinianDlgUI::m_Message;
    using RequiresPengkinianDlgUI::m_Note;

    // Clicks a button by sending its event directly, without mouse or focus. The handlers have run
    // when this returns. An unknown id, or one that is not a button, gives a null pointer and a
    // failed assertion.
    void Press(int id)
    {
        auto* button = wxDynamicCast(FindWindow(id), wxButton);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        // A real click names its button as the source, so the made-up event does the same for
        // handlers that ask for it.
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }
};

const std::string kPage = "https://site.example/pengkinian";

// Collects the links that the dialog opens, in order, in place of a browser. The launcher holds a
// pointer to this object, so the object must not be copied or moved.
struct Opened
{
    // Declared before the launcher, and so destroyed after it: the launcher never outlives the
    // list it writes to.
    std::vector<std::string> links;
    WebLink::ScopedLauncher launcher{[this](const std::string& url)
                                     {
                                         links.push_back(url);
                                         return true;
                                     }};
};

TEST(RequiresPengkinianDlgTest, LayoutShowsThePromptTexts)
{
    auto* dialog = new Probe(nullptr, kPage, "TOK", "SID");
    dialog->Show();
    PumpEvents();
    EXPECT_EQ(dialog->GetTitle(), "");
    EXPECT_EQ(dialog->m_Message->GetLabel(), "Sudah saatnya Anda melakukan \nPengkinian Data");
    // The ids 1000 and 1001 are the ones the next test presses.
    EXPECT_EQ(wxDynamicCast(dialog->FindWindow(1000), wxButton)->GetLabel(), "Lakukan Sekarang");
    EXPECT_EQ(wxDynamicCast(dialog->FindWindow(1001), wxButton)->GetLabel(), "Tidak Ada Perubahan Data");
    EXPECT_EQ(dialog->m_Note->GetFont().GetPointSize(), 7);
    EXPECT_TRUE(
        dialog->m_Note->GetLabel().StartsWith("* Jika sewaktu-waktu ada perubahan data \nSilakan Akses"));
    dialog->Move(40, 40);
    dialog->Raise();
    PumpEvents(10);
    const std::string path = SaveScreenshot(dialog, "data-update-dialog");
    EXPECT_TRUE(wxImage(path, wxBITMAP_TYPE_PNG).IsOk()) << path;
    dialog->Destroy();
    PumpEvents();
}

TEST(RequiresPengkinianDlgTest, EachWayOutReturnsAndOpensWhatItShould)
{
    // Token and session id are percent-encoded in the link: a blank becomes %20, & becomes %26 and
    // + becomes %2B. Left as it is, the & in "PGK 1&x" would begin a new parameter. An empty token
    // drops the parameter altogether, while the word true is passed on like any other token.
    const struct
    {
        const char* what;
        const char* token;
        int press; // 0: the close box
        int code;
        std::vector<std::string> links;
    } cases[] = {
        {"update now with a token",
         "PGK 1&x",
         1000,
         wxID_CANCEL,
         {kPage + "?token=PGK%201%26x&session=S%2BID&source=5"}},
        {"update now, asked without a token",
         "true",
         1000,
         wxID_CANCEL,
         {kPage + "?token=true&session=S%2BID&source=5"}},
        {"update now, no token", "", 1000, wxID_CANCEL, {kPage + "?session=S%2BID&source=5"}},
        {"no changes", "PGK", 1001, wxID_OK, {}},
        {"close box", "PGK", 0, wxID_CANCEL, {}},
    };
    for (const auto& c : cases)
    {
        // Made anew for each case and before the dialog, so the list starts empty and the launcher
        // is in place before a button is pressed.
        Opened opened;
        auto* dialog = new Probe(nullptr, kPage, c.token, "S+ID");
        dialog->Show();
        PumpEvents();
        // The value -1 is neither wxID_OK nor wxID_CANCEL, so the code checked below must have
        // been set by the way out under test.
        dialog->SetReturnCode(-1);
        if (c.press != 0)
            dialog->Press(c.press);
        else
            dialog->Close();
        PumpEvents();
        EXPECT_EQ(dialog->GetReturnCode(), c.code) << c.what;
        EXPECT_EQ(opened.links, c.links) << c.what;
        dialog->Destroy();
        PumpEvents();
    }
}
} // namespace requires_pengkinian_dlg_test
