#pragma once

#include "ui/DialogBase.h"

class wxButton;
class wxStaticText;

/// The customer data-update prompt: a centred message, "Lakukan Sekarang"
/// (id 1000), "Tidak Ada Perubahan Data" (id 1001) and a small centred note.
/// The buttons go to virtual handlers that by default skip the event; the
/// close box ends the dialog with wxID_CANCEL (DialogBase).
class RequiresPengkinianDlgUI : public DialogBase
{
public:
    static constexpr int UpdateNowId = 1000;
    static constexpr int NoChangeId = 1001;

    RequiresPengkinianDlgUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    ~RequiresPengkinianDlgUI() override;

protected:
    virtual void OnUpdateNowClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNoChangeClick(wxCommandEvent& event) { event.Skip(); }

    wxStaticText* m_Message = nullptr;
    wxButton* m_UpdateNowButton = nullptr;
    wxButton* m_NoChangeButton = nullptr;
    wxStaticText* m_Note = nullptr;
};
