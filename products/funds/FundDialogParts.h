#pragma once

#include <functional>
#include <initializer_list>
#include <locale>
#include <string>
#include <vector>

#include <wx/string.h>

struct FundAccountEntry;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxRichTextCtrl;
class wxSizer;
class wxStaticBitmap;
class wxStaticText;
class wxWindow;

/// What the fund subscription, redemption and information dialogs share.
/// GUI thread only.
namespace FundDialogParts
{
/// The side of a fund logo as the dialogs show it, in pixels.
inline constexpr int kLogoSide = 128;
/// The space around the dialogs' controls, in pixels.
inline constexpr int kBorder = 2;

/// A static text that does not wrap; `style` adds alignment flags.
wxStaticText* MakeText(wxWindow* parent, const char* label, long style = 0);
/// A row of `caption` and `value` (proportions 1 and `valueProportion`,
/// border 2, vertically centred unless `centred` is false), added to
/// `into` with proportion 0, expanding.
void AddRow(wxSizer& into, wxWindow* caption, wxWindow* value, int valueProportion, bool centred = true);
/// A caption and a right-aligned value (MakeText), made and added as AddRow adds them.
void AddTextRow(wxSizer& into, wxWindow* parent, const char* caption, const char* value, int valueProportion,
                wxStaticText*& captionText, wxStaticText*& valueText, bool centred = true);
/// The fund's name as the dialogs show it: empty, 18 pt bold, the default family.
wxStaticText* MakeNameText(wxWindow* parent);
/// The agreement box's label of an order: `verb` is "pembelian" or
/// "penjualan"; three lines, the first two ending in a blank.
wxString AgreementLabel(const char* verb);
/// The terms view of an order dialog: read-only, borderless, scrolled both
/// ways, taking its own keys.
wxRichTextCtrl* MakeTermsView(wxWindow* parent);

/// Shows the logo at `path` in `logo`, read as the path names its format
/// (FundLogoTypeOf) and scaled to exactly 128 x 128 with high quality.
/// A missing or undecodable file leaves `logo` as it was and reports
/// nothing (the toolkit's log is silenced around the load); "" loads
/// nothing. True when a logo is shown.
bool LoadLogo(wxStaticBitmap& logo, const std::string& path);
/// Writes the fund transaction terms (FundTermsLines), one paragraph a line.
void WriteTerms(wxRichTextCtrl& terms);
/// The agreement box changed: `confirm` is enabled exactly while it is ticked.
void FollowAgreement(wxButton& confirm, const wxCommandEvent& tick);
/// Puts the entries' labels into `choice` and chooses the first; none
/// chosen when there are none. Returns the entries' account numbers, one
/// per entry.
std::vector<std::string> FillAccounts(wxChoice& choice, const std::vector<FundAccountEntry>& entries);
/// The account number of the entry `choice` has chosen (`numbers` as
/// FillAccounts returned them); null when none is chosen.
const std::string* ChosenAccount(const wxChoice& choice, const std::vector<std::string>& numbers);
/// The dialogs' scheme: `dialog` on black, `texts` in (240, 240, 240).
void PaintDialog(wxWindow& dialog, std::initializer_list<wxWindow*> texts);
/// A text of the dialogs' scheme: (240, 240, 240).
void PaintText(wxWindow& text);
/// `text` shows the return and takes its trend's colour: green above 0, red
/// below, yellow at 0.
void ShowReturn(wxStaticText& text, const std::locale& numbers, double percent);
/// The yellow of a return at 0.
void PaintFlatReturn(wxWindow& text);
/// The confirm button's checks of an order dialog's typed value: the
/// agreement ticked ("Silakan centang ..." otherwise), the value the field
/// stands for (`fieldValue`) above 0 (`refusal` otherwise), and `normalise`
/// (which shows what the rule makes of it) leaving it as it was. True when
/// the value may be confirmed; it is then in `confirmed`. A value the rule
/// changed is shown and nothing is said.
bool ConfirmShownValue(const wxCheckBox& agreement, const std::function<double()>& fieldValue,
                       const std::function<bool()>& normalise, const char* refusal, double& confirmed);
/// A message box of the dialogs: the default caption, OK, no parent, centred.
void Tell(const char* message);
} // namespace FundDialogParts
