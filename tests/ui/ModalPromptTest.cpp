#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>

#include "tests/support/MessageBoxCapture.h"
#include "ui/ModalPrompt.h"

TEST(ModalPrompt, MessagesAndDialogsGoThroughTheCapture)
{
    MessageBoxCapture capture;
    capture.QueueAnswer(wxNO);
    EXPECT_EQ(ModalPrompt::ShowMessage("Quit?", "Warning!!!", wxYES_NO), wxNO);
    EXPECT_EQ(ModalPrompt::ShowMessage("Done", "Information"), wxOK);
    ASSERT_EQ(capture.Messages().size(), 2u);
    EXPECT_EQ(capture.Messages()[0].caption, "Warning!!!");
    EXPECT_EQ(capture.Messages()[1].text, "Done");

    wxDialog dialog(nullptr, wxID_ANY, "Modal");
    capture.OnDialog(
        [](wxDialog& d)
        {
            EXPECT_EQ(d.GetTitle(), "Modal");
            return static_cast<int>(wxID_OK);
        });
    EXPECT_EQ(ModalPrompt::ShowModal(dialog), wxID_OK);
}

TEST(ModalPrompt, TheInnermostMessageBoxEndsAsIfClosed)
{
    EXPECT_FALSE(ModalPrompt::EndInnermostMessage()) << "none is shown";
    // The inner box opens from the outer one's loop; each end closes one.
    std::vector<int> ended;
    wxTheApp->CallAfter(
        [&]
        {
            wxTheApp->CallAfter([&] { ended.push_back(ModalPrompt::EndInnermostMessage() ? 1 : 0); });
            ended.push_back(ModalPrompt::ShowMessage("Inner", "Settings", wxOK | wxICON_ERROR));
            ended.push_back(ModalPrompt::EndInnermostMessage() ? 1 : 0);
        });
    EXPECT_EQ(ModalPrompt::ShowMessage("Are you sure?", "Quit?", wxYES_NO), wxCANCEL);
    EXPECT_EQ(ended, (std::vector<int>{1, wxCANCEL, 1}));
    EXPECT_FALSE(ModalPrompt::EndInnermostMessage());
}
