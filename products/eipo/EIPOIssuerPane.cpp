/*
 * Creates the controls of an issuer sheet and later fills them from one EIPOIssuer. The
 * constructor puts them into two sizers, a header and a grid of two columns, which the owning
 * dialog places through Header and Rows. The small helpers add cells to that grid strictly from
 * left to right, so the order of calls is the layout. Fill changes contents only; fitting the
 * window to them is left to the caller.
 */
#include "products/eipo/EIPOIssuerPane.h"

#include <wx/artprov.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "products/eipo/core/EIPOOrderRules.h"
#include "ui/core/MessageBounds.h"
#include "ui/core/NumberText.h"

namespace
{
constexpr int kIssuerGap = 5;
constexpr int kDocumentIconSize = 32;
constexpr const char* kDocumentIcon = "PDF-01.png";

// Adds exactly one grid cell. A value cell has to follow, or every later label and value would
// shift by a column.
wxStaticText* AddLabel(wxWindow* parent, wxSizer* rows, const char* text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    label->SetFont(label->GetFont().Bold());
    rows->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, kIssuerGap);
    return label;
}

wxStaticText* AddValue(wxWindow* parent, wxSizer* rows, const char* label, const char* text = "")
{
    AddLabel(parent, rows, label);
    auto* value = new wxStaticText(parent, wxID_ANY, text);
    rows->Add(value, 0, wxALL | wxALIGN_CENTER_VERTICAL, kIssuerGap);
    return value;
}

/// A read-only text that looks like a label but wraps long lines.
wxTextCtrl* AddWrappedText(wxWindow* parent, wxSizer* rows, const char* label)
{
    AddLabel(parent, rows, label);
    auto* text =
        new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(240, 48),
                       wxTE_MULTILINE | wxTE_READONLY | wxBORDER_NONE | wxTE_WORDWRAP | wxTE_NO_VSCROLL);
    // Read-only still lets a text box take the focus; disabling it keeps it out of the tab order,
    // as a label is.
    text->Enable(false);
    // The dialog's face colour in place of a text field's, so the box blends in.
    text->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    rows->Add(text, 0, wxALL | wxEXPAND, kIssuerGap);
    return text;
}

// Detect leaves the switch and becomes "any", which makes wxImage find the format from the file
// itself. With no default case, a compiler can warn when a new kind is not handled.
wxBitmapType BitmapType(EIPOOrderRules::ImageKind kind)
{
    switch (kind)
    {
    case EIPOOrderRules::ImageKind::Bmp:
        return wxBITMAP_TYPE_BMP;
    case EIPOOrderRules::ImageKind::Png:
        return wxBITMAP_TYPE_PNG;
    case EIPOOrderRules::ImageKind::Jpeg:
        return wxBITMAP_TYPE_JPEG;
    case EIPOOrderRules::ImageKind::Detect:
        break;
    }
    return wxBITMAP_TYPE_ANY;
}

/// The image scaled to `size` square pixels; an invalid bitmap when it does not load.
wxBitmap LoadScaled(const wxString& path, wxBitmapType type, int size)
{
    wxImage image;
    // The loader's own complaint would pop up a log window over the dialog.
    wxLogNull quiet;
    // The checks run in this order and stop at the first failure, so a missing file is never
    // handed to the loader.
    if (!wxFileExists(path) || !image.LoadFile(path, type) || !image.IsOk())
        return wxNullBitmap;
    // Both sides become `size` whatever the proportions were: a 200 by 100 image at 72 comes out
    // 72 by 72.
    return wxBitmap(image.Rescale(size, size, wxIMAGE_QUALITY_HIGH));
}
} // namespace

EIPOIssuerPane::EIPOIssuerPane(wxWindow* parent, const std::array<const char*, kDocumentCount>& iconTips)
{
    // The program loads every image handler at start; a window built
    // without the program (a test, a tool) still reads the usual logos.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr)
        wxImage::AddHandler(new wxJPEGHandler);
    m_Logo = new wxStaticBitmap(parent, wxID_ANY, wxNullBitmap);
    m_Name = new wxStaticText(parent, wxID_ANY, wxEmptyString);
    // GetFont gives a copy, so the changed font has no effect until SetFont hands it back.
    wxFont nameFont = m_Name->GetFont().Bold();
    nameFont.SetPointSize(24);
    m_Name->SetFont(nameFont);
    m_Header = new wxBoxSizer(wxHORIZONTAL);
    m_Header->Add(m_Logo, 0, wxALL | wxALIGN_CENTER_VERTICAL, kIssuerGap);
    m_Header->Add(m_Name, 1, wxALL | wxALIGN_CENTER_VERTICAL, kIssuerGap);

    // Two columns and as many rows as the cells need. The second column, index 1, takes the spare
    // width, so the values grow and the labels do not.
    auto* rows = new wxFlexGridSizer(2, 0, 0);
    rows->AddGrowableCol(1, 1);
    m_Rows = rows;
    m_TickerCode = AddValue(parent, rows, "Ticker Code");
    wxFont codeFont = m_TickerCode->GetFont().Bold();
    codeFont.SetPointSize(16);
    m_TickerCode->SetFont(codeFont);
    m_Sector = AddWrappedText(parent, rows, "Sector");
    m_Business = AddWrappedText(parent, rows, "Business");
    m_StockOffered = AddValue(parent, rows, "Stock Offered(lots)", "0");
    m_Status = AddValue(parent, rows, "Status");
    m_Price = AddValue(parent, rows, "Price");
    m_Warrants = AddValue(parent, rows, "Warrants");
    wxStaticText* prospectus = AddLabel(parent, rows, "Prospectus");
    // AddLabel has already placed this label with the usual alignment. Detach takes it out of the
    // grid without destroying it, and adding it again at once returns it to the same cell, now
    // right-aligned.
    rows->Detach(prospectus);
    rows->Add(prospectus, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, kIssuerGap);
    auto* icons = new wxBoxSizer(wxHORIZONTAL);
    for (std::size_t i = 0; i < m_Documents.size(); ++i)
    {
        // A placeholder picture, which stays if Fill cannot load the document icon.
        m_Documents[i] =
            new wxStaticBitmap(parent, wxID_ANY, wxArtProvider::GetBitmap(wxART_MISSING_IMAGE, wxART_OTHER));
        m_Documents[i]->SetToolTip(iconTips[i]);
        icons->Add(m_Documents[i], 0, wxALL, 2);
    }
    // The border of 3 and each icon's own 2 add up to the 5 that the other cells have.
    rows->Add(icons, 0, wxALL, kIssuerGap - 2);
    m_Underwriters = AddWrappedText(parent, rows, "Underwriters");
}

// Expects one issuer per pane: nothing here enables an icon again or restores its tooltip, and an
// empty logoFile leaves the logo as it was.
void EIPOIssuerPane::Fill(const EIPOIssuer& issuer, int logoSize, const std::locale& numbers)
{
    if (!issuer.logoFile.empty())
    {
        const wxBitmap logo =
            LoadScaled(wxString::FromUTF8(issuer.logoFile),
                       BitmapType(EIPOOrderRules::LogoImageKind(issuer.logoFile)), logoSize);
        m_Logo->SetBitmap(logo);
    }
    // Loaded once and shared by all the icons; if it fails, the bitmap is invalid and the loop
    // leaves their pictures alone.
    const wxBitmap document = LoadScaled(kDocumentIcon, wxBITMAP_TYPE_ANY, kDocumentIconSize);
    for (std::size_t i = 0; i < m_Documents.size(); ++i)
    {
        if (issuer.links[i].empty())
        {
            m_Documents[i]->Enable(false);
            m_Documents[i]->SetToolTip("Not Available");
        }
        if (document.IsOk())
            m_Documents[i]->SetBitmap(document);
    }
    // Every text here is the e-IPO service's, of any length: a label keeps
    // to one line (the status to a few), a wrapped box to what it can hold.
    m_TickerCode->SetLabelText(BoundedUtf8(issuer.code, kStatusLineBounds));
    // SetLabelText shows an ampersand as it is. SetLabel would take it for a shortcut mark, and a
    // name such as "A & B" would lose it.
    m_Name->SetLabelText(BoundedUtf8(issuer.name, kStatusLineBounds));
    m_Business->SetValue(BoundedUtf8(issuer.business, kMessageBoxBounds));
    m_Sector->SetValue(BoundedUtf8(issuer.sector, kMessageBoxBounds));
    m_Price->SetLabelText(BoundedUtf8(issuer.priceText, kStatusLineBounds));
    // The cast to double is exact up to 2^53, so lot counts below that show without rounding.
    m_StockOffered->SetLabelText(FormatNumber(numbers, 0, static_cast<double>(issuer.offeredLots)));
    m_Status->SetLabelText(BoundedUtf8(issuer.statusText, kMessageBoxBounds));
    m_Underwriters->SetValue(BoundedUtf8(issuer.underwriters, kMessageBoxBounds));
    m_Warrants->SetLabelText(EIPOOrderRules::WarrantText(issuer.warrantRatio, issuer.stockRatio));
}
