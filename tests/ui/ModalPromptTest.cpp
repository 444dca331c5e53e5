#include <gtest/gtest.h>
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
