/*
 * Lays out the data-update prompt as a single column of message, two buttons and a note, and sends
 * the button clicks to virtual handlers. The constructor binds them once the controls exist, and
 * the destructor unbinds them while the controls still live. What a click means is decided by the
 * derived class.
 */
#include "login/RequiresPengkinianDlgUI.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int DataUpdateGap = 5;
} // namespace

RequiresPengkinianDlgUI::RequiresPengkinianDlgUI(wxWindow* parent, wxWindowID id, const wxString& title,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_Message = new wxStaticText(this, wxID_ANY, "Sudah saatnya Anda melakukan \nPengkinian Data",
                                 wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    column->Add(m_Message, 0, wxEXPAND | wxALL, DataUpdateGap);
    m_UpdateNowButton = new wxButton(this, UpdateNowId, "Lakukan Sekarang");
    column->Add(m_UpdateNowButton, 0, wxEXPAND | wxALL, DataUpdateGap);
    m_NoChangeButton = new wxButton(this, NoChangeId, "Tidak Ada Perubahan Data");
    column->Add(m_NoChangeButton, 0, wxEXPAND | wxALL, DataUpdateGap);
    m_Note =
        new wxStaticText(this, wxID_ANY,
                         "* Jika sewaktu-waktu ada perubahan data \nSilakan Akses Menu Account > Pengkinian "
                         "Data\n* Pesan ini akan muncul berkala sampai Anda \nmelakukan konfirmasi terkait "
                         "status pengkinian data Anda.\n",
                         wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    // The font is a copy, so it has to be set back on the note. This is done before the fit, so
    // that the dialog is measured with the small text.
    wxFont small = m_Note->GetFont();
    small.SetPointSize(7);
    m_Note->SetFont(small);
    column->Add(m_Note, 0, wxEXPAND | wxALL, DataUpdateGap);
    // Fits the dialog to the column, whatever `size` was passed.
    SetSizerAndFit(column);
    Centre();

    m_UpdateNowButton->Bind(wxEVT_BUTTON, &RequiresPengkinianDlgUI::OnUpdateNowClick, this);
    m_NoChangeButton->Bind(wxEVT_BUTTON, &RequiresPengkinianDlgUI::OnNoChangeClick, this);
}

RequiresPengkinianDlgUI::~RequiresPengkinianDlgUI()
{
    // Must mirror the Bind calls exactly, or the connection stays.
    m_UpdateNowButton->Unbind(wxEVT_BUTTON, &RequiresPengkinianDlgUI::OnUpdateNowClick, this);
    m_NoChangeButton->Unbind(wxEVT_BUTTON, &RequiresPengkinianDlgUI::OnNoChangeClick, this);
}
