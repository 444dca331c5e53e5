/*
 * Builds a static notice once, in the constructor: a picture on the left, a title and a text on
 * the right, with nested sizers placing them. Nothing changes afterwards, and a picture that
 * cannot be loaded leaves the texts in place.
 */
#include "products/erepo/ERepoAccountInProcessUI.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace
{
wxBitmap LoadNoticePicture()
{
    wxImage picture;
    // Tested first because LoadFile logs an error for a missing file. The type is detected by the
    // image handlers the program has registered, so the PNG handler must be among them.
    if (wxFileName::FileExists(ERepoAccountInProcessUI::PictureFile))
        picture.LoadFile(ERepoAccountInProcessUI::PictureFile, wxBITMAP_TYPE_ANY);
    // Also covers a file that exists but cannot be decoded; the control is then created with an
    // empty bitmap.
    return picture.IsOk() ? wxBitmap(picture) : wxBitmap();
}
} // namespace

ERepoAccountInProcessUI::ERepoAccountInProcessUI(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos,
                                                 const wxSize& size, long /*style*/, const wxString& name)
    : CustomPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_Picture = new wxStaticBitmap(this, wxID_ANY, LoadNoticePicture());
    row->Add(m_Picture, 0, wxALL, 5);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    m_Title = new wxStaticText(this, wxID_ANY, "YOUR ACCOUNT IS IN PROCESS...");
    texts->Add(m_Title, 0, wxALL, 5);
    m_Notice = new wxStaticText(
        this, wxID_ANY,
        "Permohonan penarikan dana ini akan diproses apabila saldo di Rekening Dana Nasabah mencukupi. "
        "Permohonan \n"
        "penarikan dana harus diterima selambat-lambatnya pukul 12:00 WIB pada satu hari kerja sebelumnya "
        "(T-1) dan \n"
        "akan dijalankan setelah Customer Service berhasil melakukan konfirmasi sebelum tanggal penarikan "
        "dana.\n",
        wxDefaultPosition, wxSize(318, 87));
    texts->Add(m_Notice, 1, wxALL, 5);
    row->Add(texts, 1, wxEXPAND, 0);
    column->Add(row, 1, wxEXPAND, 0);
    SetSizer(column);
    Layout();
    // Fit sizes the panel to its contents, so the size given to the constructor does not last.
    column->Fit(this);
}
