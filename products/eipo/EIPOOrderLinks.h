#pragma once

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include "products/eipo/EIPOIssuerPane.h"
#include "products/eipo/EIPOOrderForm.h"

// The handlers both e-IPO order layouts bind, from one list, so each
// layout's destructor unbinds exactly what its constructor bound.

/// Binds (or unbinds) `dialog`'s shared handlers to its form, pane and Submit.
template <class Layout>
void LinkEIPOOrderHandlers(Layout* dialog, bool bind)
{
    const auto link = [bind, dialog](wxEvtHandler* source, const auto& type, auto method)
    {
        if (bind)
            source->Bind(type, method, dialog);
        else
            source->Unbind(type, method, dialog);
    };
    EIPOOrderForm& form = dialog->m_Form;
    link(form.m_Volume, wxEVT_KILL_FOCUS, &Layout::OnVolumeKillFocus);
    link(form.m_Help[EIPOOrderForm::Affiliated], wxEVT_BUTTON, &Layout::OnAffiliatedHelp);
    link(form.m_Help[EIPOOrderForm::BeneficialOwner], wxEVT_BUTTON, &Layout::OnBeneficialOwnerHelp);
    link(form.m_Help[EIPOOrderForm::Employee], wxEVT_BUTTON, &Layout::OnEmployeeHelp);
    link(form.m_TermsButton, wxEVT_BUTTON, &Layout::OnTermsAndConditions);
    EIPOIssuerPane& pane = dialog->m_Issuer;
    link(pane.m_Documents[0], wxEVT_LEFT_DCLICK, &Layout::OnProspectusDClick);
    link(pane.m_Documents[1], wxEVT_LEFT_DCLICK, &Layout::OnSummaryProspectusDClick);
    link(pane.m_Documents[2], wxEVT_LEFT_DCLICK, &Layout::OnAdditionalInfoDClick);
    link(pane.m_Documents[3], wxEVT_LEFT_DCLICK, &Layout::OnFinalInfoDClick);
    link(dialog->m_SubmitButton, wxEVT_BUTTON, &Layout::OnSubmit);
}
