#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ui/ModalPrompt.h"

/// Records every message box and answers it from a script (default wxOK), and
/// answers modal dialogs through a callback. Install one per test.
class MessageBoxCapture
{
public:
    struct Message
    {
        std::string text;
        std::string caption;
        long style = 0;
        /// The window the box was shown over; null for none.
        wxWindow* parent = nullptr;
    };

    MessageBoxCapture();

    /// The next message box answers with this (wxYES, wxNO, wxOK, wxCANCEL).
    void QueueAnswer(int answer) { m_Answers.push_back(answer); }
    /// Modal dialogs are handed to this; the default ends them with wxID_CANCEL.
    void OnDialog(ModalPrompt::DialogHandler handler) { m_Dialog = std::move(handler); }

    const std::vector<Message>& Messages() const { return m_Messages; }

private:
    std::vector<Message> m_Messages;
    std::deque<int> m_Answers;
    ModalPrompt::DialogHandler m_Dialog;
    ModalPrompt::ScopedHandlers m_Handlers;
};
