/*
 * Makes, paints, fills and checks the controls that fund dialogs have in common, as free functions
 * that keep no state between calls. A dialog builds its rows from the Make and Add functions and
 * owns the result through the parent window. It fills its account choice with FillAccounts and
 * must keep the returned numbers, because ChosenAccount later matches them to the choice by
 * position. A confirm click goes through ConfirmShownValue, which tells the customer why a value
 * is refused through Tell.
 */
#include "products/funds/FundDialogParts.h"

#include <utility>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colour.h>
#include <wx/event.h>
#include <wx/filefn.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "products/funds/core/FundAccountEntries.h"
#include "products/funds/core/FundLogoType.h"
#include "products/funds/core/FundOrderMath.h"
#include "products/funds/core/FundTerms.h"
#include "ui/ModalPrompt.h"

namespace
{
const wxColour kFundDialogBackground(0, 0, 0);
const wxColour kFundDialogText(240, 240, 240);
const wxColour kFundReturnUp(0, 255, 0);
const wxColour kFundReturnDown(255, 0, 0);
const wxColour kFundReturnFlat(255, 255, 0);
/// Wide enough for a clause to read in a few lines, tall enough for several.
const wxSize kFundTermsSize(520, 160);

// FromContent leaves the switch and ends as wxBITMAP_TYPE_ANY, with which wxImage tries its
// handlers until one recognises the data.
wxBitmapType FundLogoBitmapType(FundLogoType type)
{
    switch (type)
    {
    case FundLogoType::Bmp:
        return wxBITMAP_TYPE_BMP;
    case FundLogoType::Png:
        return wxBITMAP_TYPE_PNG;
    case FundLogoType::Jpeg:
        return wxBITMAP_TYPE_JPEG;
    case FundLogoType::FromContent:
        break;
    }
    return wxBITMAP_TYPE_ANY;
}
} // namespace

namespace FundDialogParts
{
wxStaticText* MakeText(wxWindow* parent, const char* label, long style)
{
    auto* text = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(label), wxDefaultPosition,
                                  wxDefaultSize, style);
    // A negative width turns wrapping off, so only line breaks inside the label start a new line.
    text->Wrap(-1);
    return text;
}

void AddRow(wxSizer& into, wxWindow* caption, wxWindow* value, int valueProportion, bool centred)
{
    // In a horizontal sizer the centring flag acts on the vertical axis; without it both controls
    // sit at the top of the row.
    const int flag = wxALL | (centred ? wxALIGN_CENTER_VERTICAL : 0);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The proportions share out the row's width: with valueProportion 2 the caption gets about a
    // third, with 0 the value keeps its own width and the caption takes the rest.
    row->Add(caption, 1, flag, kBorder);
    row->Add(value, valueProportion, flag, kBorder);
    into.Add(row, 0, wxEXPAND, 0);
}

void AddTextRow(wxSizer& into, wxWindow* parent, const char* caption, const char* value, int valueProportion,
                wxStaticText*& captionText, wxStaticText*& valueText, bool centred)
{
    // Both texts belong to `parent`; the two references only let the caller reach them again.
    captionText = MakeText(parent, caption);
    valueText = MakeText(parent, value, wxALIGN_RIGHT);
    AddRow(into, captionText, valueText, valueProportion, centred);
}

wxStaticText* MakeNameText(wxWindow* parent)
{
    wxStaticText* name = MakeText(parent, "");
    name->SetFont(wxFont(18, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    return name;
}

wxString AgreementLabel(const char* verb)
{
    return wxString::FromUTF8(
        std::string("Saya menyetujui ") + verb +
        " reksa dana di halaman ini dan telah membaca dan \n"
        "menyetujui seluruh isi Prospektus dan keterangan ringkas serta memahami risiko \n"
        "atas keputusan investasi yang saya buat. Baca selengkapnya");
}

wxRichTextCtrl* MakeTermsView(wxWindow* parent)
{
    return new wxRichTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, kFundTermsSize,
                              wxRE_MULTILINE | wxRE_READONLY | wxBORDER_NONE | wxHSCROLL | wxVSCROLL |
                                  wxWANTS_CHARS);
}

bool LoadLogo(wxStaticBitmap& logo, const std::string& path)
{
    if (path.empty())
        return false;
    const wxString file = wxString::FromUTF8(path);
    wxImage image;
    {
        // A logo that is missing or not an image is no error for the
        // customer: without this the toolkit would show its log box.
        const wxLogNull quiet;
        if (!wxFileExists(file) || !image.LoadFile(file, FundLogoBitmapType(FundLogoTypeOf(path))) ||
            !image.IsOk())
            return false;
    }
    // Rescale does not keep the aspect ratio: a 256 x 64 picture is halved across and doubled
    // down.
    image.Rescale(kLogoSide, kLogoSide, wxIMAGE_QUALITY_HIGH);
    logo.SetBitmap(wxBitmap(image));
    // The control caches its best size, so it is dropped for the next layout to measure the new
    // bitmap.
    logo.InvalidateBestSize();
    return true;
}

void WriteTerms(wxRichTextCtrl& terms)
{
    terms.Clear();
    // Keeps the program's own text out of the undo history; it has to be paired with
    // EndSuppressUndo.
    terms.BeginSuppressUndo();
    const std::vector<std::string> lines = FundTermsLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        // The break goes before each line but the first, so three lines take two breaks and no
        // empty paragraph is left at the end.
        if (i > 0)
            terms.Newline();
        terms.WriteText(wxString::FromUTF8(lines[i]));
    }
    terms.EndSuppressUndo();
    // Writing leaves the caret behind the last line; the view is brought back to the top for
    // reading.
    terms.SetInsertionPoint(0);
    terms.ShowPosition(0);
}

void FollowAgreement(wxButton& confirm, const wxCommandEvent& tick)
{
    confirm.Enable(tick.IsChecked());
}

// Stops at the first check that fails. With a balance of 500 and 800 typed, `normalise` shows 500
// and returns false; a second click finds 500 unchanged and confirms it. `confirmed` may already
// be written when the last check refuses, so it counts only when the result is true.
bool ConfirmShownValue(const wxCheckBox& agreement, const std::function<double()>& fieldValue,
                       const std::function<bool()>& normalise, const char* refusal, double& confirmed)
{
    if (!agreement.IsChecked())
    {
        Tell("Silakan centang untuk menyetujui syarat dan ketentuan yang berlaku");
        return false;
    }
    // The negated form also refuses NaN, for which every comparison is false.
    if (!(fieldValue() > 0))
    {
        Tell(refusal);
        return false;
    }
    // Only a value the field already shows is confirmed: one the rule
    // changes (raised to a minimum, cut to a balance or a holding) is shown first.
    if (!normalise())
        return false;
    // Read again after `normalise`, which has access to the field, so the number handed out is the
    // one standing there now.
    confirmed = fieldValue();
    if (!(confirmed > 0))
    {
        Tell(refusal);
        return false;
    }
    return true;
}

// Labels and numbers are added in one pass, so item 2 of the choice is element 2 of the result.
// That holds only for a choice that does not sort its items.
std::vector<std::string> FillAccounts(wxChoice& choice, const std::vector<FundAccountEntry>& entries)
{
    std::vector<std::string> numbers;
    choice.Clear();
    for (const FundAccountEntry& entry : entries)
    {
        choice.Append(wxString::FromUTF8(entry.label));
        numbers.push_back(entry.accountNo);
    }
    if (!entries.empty())
        choice.SetSelection(0);
    return numbers;
}

// The pointer leads into `numbers` and is valid only until that vector changes or goes away.
const std::string* ChosenAccount(const wxChoice& choice, const std::vector<std::string>& numbers)
{
    const int chosen = choice.GetSelection();
    // Nothing chosen is wxNOT_FOUND, which is -1. The sign is tested before the cast, which would
    // turn it into a huge index.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= numbers.size())
        return nullptr;
    return &numbers[static_cast<std::size_t>(chosen)];
}

void PaintDialog(wxWindow& dialog, std::initializer_list<wxWindow*> texts)
{
    dialog.SetBackgroundColour(kFundDialogBackground);
    for (wxWindow* text : texts)
        PaintText(*text);
}

void PaintText(wxWindow& text)
{
    text.SetForegroundColour(kFundDialogText);
}

void ShowReturn(wxStaticText& text, const std::locale& numbers, double percent)
{
    // SetLabelText shows an ampersand literally, where SetLabel would take it as a mnemonic mark.
    text.SetLabelText(wxString::FromUTF8(FundOrderMath::ReturnText(numbers, percent)));
    switch (FundOrderMath::TrendOf(percent))
    {
    case FundOrderMath::ReturnTrend::Up:
        text.SetForegroundColour(kFundReturnUp);
        break;
    case FundOrderMath::ReturnTrend::Down:
        text.SetForegroundColour(kFundReturnDown);
        break;
    case FundOrderMath::ReturnTrend::Flat:
        PaintFlatReturn(text);
        break;
    }
    // A new text can have another width, so the cached size must not be used by the next layout.
    text.InvalidateBestSize();
}

void PaintFlatReturn(wxWindow& text)
{
    text.SetForegroundColour(kFundReturnFlat);
}

void Tell(const char* message)
{
    ModalPrompt::ShowMessage(wxString::FromUTF8(message), wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
}
} // namespace FundDialogParts
