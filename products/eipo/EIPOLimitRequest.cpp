/*
 * Fetches an account's e-IPO limit and acts on the reply. Ask fills the single request object and
 * starts it with a callback; the callback lets EIPOOrderRules::ReadCustLimit judge the reply, and
 * its outcome picks a message, a handler, both or nothing.
 */
#include "products/eipo/EIPOLimitRequest.h"

#include <utility>

#include <wx/msgdlg.h>

#include "products/eipo/core/EIPOOrderRules.h"
#include "ui/ModalPrompt.h"

void EIPOLimitRequest::Ask(const Servers& servers, const Session& session, const std::string& account,
                           const char* label, double& bookLimit, double& outstanding, Handlers handlers)
{
    // A call made while a request is out is dropped whole; its account, references and handlers
    // are not kept.
    if (m_Request.IsBusy())
        return;
    thread_wrapper::EIPOCustLimitRequest& limit = m_Request.Prepare();
    thread_wrapper::PrepareEIPORequest(limit, limit, servers, session, "cuslimit");
    limit.m_AccountId = account;
    // The callback owns copies of the account and handlers, but holds the amounts by reference and
    // the label by pointer, so those must live until the reply.
    m_Request.Start(
        [account, label, &bookLimit, &outstanding, handlers = std::move(handlers)](int code,
                                                                                   const std::string& body)
        {
            const EIPOOrderRules::LimitReading reading =
                EIPOOrderRules::ReadCustLimit(code, body, account, bookLimit, outstanding, label);
            switch (reading.outcome)
            {
            case EIPOOrderRules::LimitOutcome::Unreadable:
                ModalPrompt::ShowMessage(reading.message, wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
                break;
            case EIPOOrderRules::LimitOutcome::Stored:
                handlers.stored();
                break;
            case EIPOOrderRules::LimitOutcome::OtherAccount:
                handlers.otherAccount();
                ModalPrompt::ShowMessage(reading.message, "Warning", wxOK | wxCENTRE, nullptr);
                break;
            case EIPOOrderRules::LimitOutcome::Ignored:
                break;
            }
        });
}
