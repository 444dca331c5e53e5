/*
 * Hands m_Handlers two callbacks: one records a message box, runs the hook and gives the oldest
 * queued answer, the other passes a dialog to m_Dialog.
 */
#include "tests/support/MessageBoxCapture.h"

#include <wx/defs.h>
#include <wx/dialog.h>

MessageBoxCapture::MessageBoxCapture()
    : m_Handlers(
          [this](const wxString& text, const wxString& caption, long style, wxWindow* parent)
          {
              m_Messages.push_back({text.utf8_string(), caption.utf8_string(), style, parent});
              if (m_WhileShown)
              {
                  // A copy: the hook may show boxes of its own.
                  const Message shown = m_Messages.back();
                  m_WhileShown(shown);
              }
              // Looked at after the hook, so an answer the hook queues can still serve this box.
              if (m_Answers.empty())
                  return static_cast<int>(wxOK);
              const int answer = m_Answers.front();
              m_Answers.pop_front();
              return answer;
          },
          [this](wxDialog& dialog) { return m_Dialog ? m_Dialog(dialog) : static_cast<int>(wxID_CANCEL); })
{
}
