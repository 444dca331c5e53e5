/*
 * Prepares a logged-in engine with two accounts for tests of the withdrawal panels, before a
 * derived SetUp runs. Dialogs and message boxes opened afterwards go through the capture, which
 * records the messages and gives the answers, so an answer has to be set up before the action that
 * asks for it.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "engine/accounts/Accounts.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/PinPromptAnswer.h"
#include "ui/InputPinDlg.h"

/// demo01 logged in on the test's simulator, its two first accounts listed,
/// and the PIN prompts and message boxes answered by the test.
class WithdrawalGuiFixture : public LoginSimFixture
{
protected:
    static constexpr const char* Regular = "0011D0001";
    static constexpr const char* Syariah = "0011S0002";
    static constexpr const char* Pin = "246810";

    WithdrawalGuiFixture()
    {
        login3thread worker;
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        m_Engine.GetAccounts().ReadAccountList(
            "[\"0011D0001\",\"R\",\"0011D0001 - BUDI SANTOSO\",\"budi.santoso@example.co.id\"]\n"
            "[\"0011S0002\",\"S\",\"0011S0002 - BUDI SANTOSO (SYARIAH)\",\"budi.santoso@example.co.id\"]\n");
        m_Engine.SetCurrentAccount(Regular);
    }

    /// Every later PIN prompt gets `pin` and Enter.
    void AnswerPins(const std::string& pin)
    {
        // The PIN is captured by value because the handler outlives this call. A dialog of another
        // type makes the reference cast throw std::bad_cast.
        m_Capture.OnDialog([pin](wxDialog& dialog)
                           { return AnswerPinPrompt(dynamic_cast<InputPinDlg&>(dialog), pin); });
    }

    std::size_t Sent(const std::string& name) const { return m_Sim.Received(name).size(); }

    bool MessagesShown(std::size_t count)
    {
        // At least this many, so boxes from earlier steps count too.
        return PumpUntil([&] { return m_Capture.Messages().size() >= count; });
    }
    // Needs at least one message; back() of an empty list is undefined.
    const MessageBoxCapture::Message& LastMessage() const { return m_Capture.Messages().back(); }

    MessageBoxCapture m_Capture;
};
