#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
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
    /// Runs while each message box is up, before it is answered: the world
    /// moving under a modal question (a reply arriving, a list reloading).
    void WhileShown(std::function<void(const Message&)> hook) { m_WhileShown = std::move(hook); }
    /// Modal dialogs are handed to this; the default ends them with wxID_CANCEL.
    void OnDialog(ModalPrompt::DialogHandler handler) { m_Dialog = std::move(handler); }

    const std::vector<Message>& Messages() const { return m_Messages; }

private:
    std::vector<Message> m_Messages;
    std::deque<int> m_Answers;
    std::function<void(const Message&)> m_WhileShown;
    ModalPrompt::DialogHandler m_Dialog;
    ModalPrompt::ScopedHandlers m_Handlers;
};
