#pragma once

#include <wx/timer.h>

#include "ui/DialogBase.h"

class TIKOProAccountCombo;
class wxButton;
class wxStaticText;
class wxTextCtrl;

/// Layout of the trading-PIN prompt: "Account:" with the account picker
/// (window 1000), "PIN:" with a masked field that reports Enter, and the
/// buttons "OK" and "Cancel" (wxID_CANCEL) side by side; one watch timer.
/// Every event goes to a virtual handler that by default skips it.
class InputPinDlgUI : public DialogBase
{
public:
    enum
    {
        ID_ACCOUNT = 1000,
    };

    InputPinDlgUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = "Input PIN",
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    ~InputPinDlgUI() override;

    // Callers read and write these.
    TIKOProAccountCombo* m_AccountCombo = nullptr;
    wxTextCtrl* m_PinText = nullptr;

protected:
    virtual void OnPinEnter(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOkClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnWatchTimer(wxTimerEvent& event) { event.Skip(); }

    wxStaticText* m_AccountLabel = nullptr;
    wxStaticText* m_PinLabel = nullptr;
    wxButton* m_OkButton = nullptr;
    wxButton* m_CancelButton = nullptr;
    wxTimer m_WatchTimer;

private:
    void BindHandlers(bool bind);
};
