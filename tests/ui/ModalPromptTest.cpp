#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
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

TEST(ModalPrompt, AQuestionBeforeSendingHandsOnInsideItsAnswerWhileTheBoxIsStillUp)
{
    // The customer clicks the box's OK once it is on the screen.
    std::vector<std::size_t> boxesUpAtTheHandOn;
    wxTimer click;
    click.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   const std::vector<ShownMessageBox> shown = ShownMessageBoxes();
                   if (shown.empty() || shown.back().positive.IsEmpty())
                       return;
                   click.Stop();
                   CustomerInput::ClickAt(shown.back().positive.GetPosition() +
                                          shown.back().positive.GetSize() / 2);
               });
    click.Start(20);
    EXPECT_TRUE(ModalPrompt::AskBeforeSending("Are you sure?", "Execute Amend", wxOK | wxCANCEL, nullptr,
                                              [&]
                                              { boxesUpAtTheHandOn.push_back(ShownMessageBoxes().size()); }));
    click.Stop();
    EXPECT_EQ(boxesUpAtTheHandOn, (std::vector<std::size_t>{1}))
        << "once, with the question still on the screen";
    EXPECT_TRUE(ShownMessageBoxes().empty());

    // Answered by a test's handler: once on OK or Yes, never on a refusal.
    MessageBoxCapture capture;
    int handedOn = 0;
    const auto count = [&]
    {
        ++handedOn;
    };
    capture.QueueAnswer(wxCANCEL);
    EXPECT_FALSE(
        ModalPrompt::AskBeforeSending("Are you sure?", "Withdraw Order", wxOK | wxCANCEL, nullptr, count));
    capture.QueueAnswer(wxNO);
    EXPECT_FALSE(ModalPrompt::AskBeforeSending("Are you sure?", "Confirm", wxYES_NO, nullptr, count));
    EXPECT_EQ(handedOn, 0);
    capture.QueueAnswer(wxYES);
    EXPECT_TRUE(ModalPrompt::AskBeforeSending("Are you sure?", "Confirm", wxYES_NO, nullptr, count));
    EXPECT_TRUE(
        ModalPrompt::AskBeforeSending("Are you sure?", "Withdraw Order", wxOK | wxCANCEL, nullptr, count));
    EXPECT_EQ(handedOn, 2);
}
