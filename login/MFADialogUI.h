#pragma once

#include <wx/timer.h>

#include "ui/DialogBase.h"

class wxButton;
class wxCheckBox;
class wxCommandEvent;
class wxPanel;
class wxRichTextCtrl;
class wxSimplebook;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;
class wxTextUrlEvent;
class wxTimerEvent;

/// Layout of the second-factor dialog: three pages (device registration,
/// delivery choice, code entry) above a full-width "Cancel", and the resend
/// countdown's timer. Each handler only lets the event go on; MFADialog
/// overrides them.
class MFADialogUI : public DialogBase
{
public:
    explicit MFADialogUI(wxWindow* parent);
    ~MFADialogUI() override;

protected:
    virtual void OnNextClick(wxCommandEvent& event);
    virtual void OnHelpTextUrl(wxTextUrlEvent& event);
    virtual void OnSmsClick(wxCommandEvent& event);
    virtual void OnWhatsAppClick(wxCommandEvent& event);
    virtual void OnCodeSentTextUrl(wxTextUrlEvent& event);
    virtual void OnOtpEnter(wxCommandEvent& event);
    virtual void OnSubmitClick(wxCommandEvent& event);
    virtual void OnResendClick(wxCommandEvent& event);
    virtual void OnCancelClick(wxCommandEvent& event);
    virtual void OnCountdownTimer(wxTimerEvent& event);

    /// Adds (`bind`) or removes the binding of Enter in the OTP field to
    /// OnOtpEnter that the layout makes: one handler, never two.
    void BindOtpEnter(bool bind);

    wxSimplebook* m_Book;

    // Page 0: device registration.
    wxStaticText* m_RegisterTitle;
    wxRichTextCtrl* m_ReasonText;
    wxStaticText* m_DeviceModelLabel;
    wxStaticText* m_OsVersionLabel;
    wxStaticText* m_DeviceNameLabel;
    wxPanel* m_TrustPanel;
    wxCheckBox* m_TrustCheck;
    wxButton* m_NextButton;

    // Page 1: delivery method.
    wxRichTextCtrl* m_HelpText;
    wxStaticBitmap* m_SmsBitmap;
    wxButton* m_SmsButton;
    wxStaticBitmap* m_WhatsAppBitmap;
    wxButton* m_WhatsAppButton;
    wxStaticBitmap* m_AuthenticatorAppBitmap;
    wxButton* m_AuthenticatorAppButton;

    // Page 2: verification.
    wxRichTextCtrl* m_CodeSentText;
    wxTextCtrl* m_OtpField;
    wxButton* m_SubmitButton;
    wxStaticText* m_CountdownLabel;
    wxButton* m_ResendButton;

    wxButton* m_CancelButton;

    wxTimer m_CountdownTimer;
};
