/*
 * Puts a trading PIN check in front of account changes and order sends. Both entry points start a
 * check with a callback; the callback shows any failure through ShowOutcome and goes on only when
 * the account is verified. ShowAnswer serves the later step, turning the server's reply into a
 * message for the user.
 */
#include "orders/HeldOrderGate.h"

#include <utility>

#include <wx/window.h>

#include "ui/ModalPrompt.h"

HeldOrderGate::HeldOrderGate(wxWindow* parent, const Servers& servers, const Session& session,
                             Accounts& accounts, int pollMilliseconds)
    : m_Parent(parent), m_Check(parent, servers, session, accounts, pollMilliseconds)
{
}

// True means the caller may go on. A cancelled prompt returns false without a message, since the
// user closed it knowingly.
bool HeldOrderGate::ShowOutcome(const TradingPinCheck::Result& result) const
{
    switch (result.outcome)
    {
    case TradingPinCheck::Outcome::Verified:
        return true;
    case TradingPinCheck::Outcome::Cancelled:
        return false;
    case TradingPinCheck::Outcome::OtherAccount:
        ModalPrompt::ShowMessage("Different Account", "Error", wxOK | wxICON_ERROR | wxCENTRE, m_Parent);
        return false;
    case TradingPinCheck::Outcome::Invalid:
        ModalPrompt::ShowMessage("Invalid Pin", "Pin Status", wxOK | wxCENTRE, m_Parent);
        return false;
    case TradingPinCheck::Outcome::Undecided:
    case TradingPinCheck::Outcome::Failed:
        // The text is UTF-8 and is converted explicitly, so it does not depend on the system
        // locale; an empty one falls back to a fixed text.
        ModalPrompt::ShowMessage(result.message.empty() ? wxString("Invalid Pin")
                                                        : wxString::FromUTF8(result.message),
                                 "Error", wxOK | wxCENTRE, m_Parent);
        return false;
    }
    // Reached only by a value outside the cases above, which then counts as not verified.
    return false;
}

void HeldOrderGate::CheckAccount(const std::string& account, OnVerified onVerified)
{
    m_Check.Verify(account,
                   [this, onVerified = std::move(onVerified)](const TradingPinCheck::Result& result)
                   {
                       if (ShowOutcome(result))
                           onVerified(result.account, result.answer != PinAnswer::Skipped);
                   });
}

// The account is applied before the send starts, so onSend already works with the verified one.
void HeldOrderGate::CheckForSend(const std::string& account, OnVerified onVerified,
                                 std::function<void()> onSend)
{
    m_Check.Verify(
        account,
        [this, onVerified = std::move(onVerified),
         onSend = std::move(onSend)](const TradingPinCheck::Result& result)
        {
            if (!ShowOutcome(result))
                return;
            onVerified(result.account, result.answer != PinAnswer::Skipped);
            // Any other answer, even with a verified outcome, applies the account but sends
            // nothing.
            if (result.answer == PinAnswer::Skipped || result.answer == PinAnswer::Ok)
                onSend();
        },
        TradingPinCheck::Mode::SameAccount);
}

// Returns the message it has shown, so the caller can act on the same result without reading the
// reply again.
OrderResultMessage HeldOrderGate::ShowAnswer(int status, const std::string& reply, bool syariah,
                                             wxWindow* parent)
{
    OrderResultMessage message =
        OrderResultFor(OrderResultCallers::GtcTrailingDialogs, status, reply, syariah);
    ModalPrompt::ShowMessage(wxString::FromUTF8(message.text), "Message", wxOK | wxCENTRE, parent);
    return message;
}
