/*
 * Builds and reads the order column that the e-IPO order dialogs share. The constructor makes the
 * account row, the dialog adds its own rows in display order, and Arrange then creates the
 * declarations and the Submit button and places everything beside the issuer pane. Answers and
 * help buttons exist only after Arrange, so IsYes and ShowHelp must come later; the total likewise
 * needs both the volume and the total row. The question number is the shared key: it indexes the
 * texts, the help buttons and the answers.
 */
#include "products/eipo/EIPOOrderForm.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/richtooltip.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "products/eipo/EIPOIssuerPane.h"
#include "products/eipo/core/EIPOOrderRules.h"

namespace
{
constexpr int kGap = 5;

// The notes' first two points, which both dialogs show.
#define EIPO_NOTES_1_2                                                                                       \
    "Notes:\n"                                                                                               \
    "1. If the same e-IPO stock order is placed through both TIKO and the e-IPO BEI website, \n"             \
    "the order on the e-IPO BEI website will be canceled.\n"                                                 \
    "2. Funds must be available in the RDN (Rekening Dana Nasabah) under the account used for e-IPO "        \
    "ordering \n"                                                                                            \
    "no later than 10:00 AM WIB on the last day of the offering period."

struct QuestionText
{
    const char* question;
    const char* helpTitle;
    const char* helpMessage;
};

// Indexed by EIPOOrderForm::Question, so the rows must stay in that enum's order. Questions with
// help come first: the loop in BuildDeclarations gives a button to indexes below kHelpCount, and
// the last row has no help texts to show.
constexpr QuestionText kQuestions[] = {
    {"Is the applicant an affiliated party?", "An affiliated party is",
     "a.directors, commisioners, employees, or parties who own 20 % (twenty percent) or \n"
     "  more of the shares of a Securities Company acting as Underwriters\n"
     "  or Securities selling agents in connection with a Public Offering;\n"
     "b.directors, commisionersand / or major shareholders of the Issuer; or\n"
     "c.Affiliates of parties as referred to in letter a) and letter b), \n"
     "which are not parties placing orders for the benefit of third parties."},
    {"Is Other party / other investor the beneficial owner?", "Beneficial Owner:",
     "The investor makes an agreement with any other party, to purchase securities in a public offering in "
     "any way\n"
     ", directly or indirectly, which result in any other party / other investor being a beneficial owner."},
    {"Is the applicant an employee of the Issuer?", "Employee",
     "Employee not including commissioners, directors and Substantial Shareholders of the Issuer."},
    {"Has the applicant read the Prospectus?", nullptr, nullptr},
};

constexpr const char* kAgreeBefore =
    "By submitting my Initial Public Offering order through the TIKO application, \n"
    "I confirm that I have carefully reviewed and agreed to the ";
constexpr const char* kAgreeAfter =
    "I also acknowledge that I have provided accurate information, data, and instructions based on the "
    "current circumstances.\n"
    "I fully accept, comprehend, and assume complete responsibility for all the matters conveyed to me.";
} // namespace

// The shared points are a macro because only string literals join at compile time; a const char*
// constant could not be extended this way.
const char* const EIPOOrderForm::OfferingNotes = EIPO_NOTES_1_2;
// The added point starts with a line break, as the shared text ends without one.
const char* const EIPOOrderForm::BookBuildingNotes = EIPO_NOTES_1_2
    "\n3. The limit is calculated based on the equity after applying the haircut and subtracting the "
    "value of active IPO orders from it.";
#undef EIPO_NOTES_1_2

EIPOOrderForm::EIPOOrderForm(wxWindow* parent, const char* notes) : m_Parent(parent), m_NotesText(notes)
{
    m_Fields = new wxFlexGridSizer(2, 0, 0);
    // The value column takes the spare width, so the labels keep their natural size.
    m_Fields->AddGrowableCol(1, 1);
    m_AccountValue = AddValueRow("Account", "");
}

// Creates the controls as well as the sizer, so a second call would make duplicates and redirect
// the members to them. Arrange makes the one call.
wxSizer* EIPOOrderForm::BuildDeclarations()
{
    wxWindow* parent = m_Parent;
    auto* questions = new wxFlexGridSizer(3, 0, 0);
    questions->AddGrowableCol(0, 1);
    for (int i = 0; i < QuestionCount; ++i)
    {
        questions->Add(new wxStaticText(parent, wxID_ANY, kQuestions[i].question), 0,
                       wxALL | wxALIGN_CENTER_VERTICAL, kGap);
        if (i < kHelpCount)
        {
            m_Help[i] =
                new wxBitmapButton(parent, wxID_ANY, wxArtProvider::GetBitmap(wxART_HELP, wxART_BUTTON),
                                   wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
            questions->Add(m_Help[i], 0, wxALL | wxALIGN_CENTER_VERTICAL, kGap);
        }
        else
        {
            // Fills the help column. The grid places cells strictly in sequence, three to a row:
            // for the fourth question, the text is cell 9, this spacer cell 10 and the choice cell
            // 11, counted from 0. Without it, the choice would slide into the help column.
            questions->AddSpacer(0);
        }
        const wxString answers[] = {"No", "Yes"};
        // No answer is selected at first, so the customer has to pick one for it to show.
        m_Answers[i] = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, answers);
        questions->Add(m_Answers[i], 0, wxALL | wxALIGN_CENTER_VERTICAL, kGap);
    }

    m_Notes = new wxStaticText(parent, wxID_ANY, m_NotesText);
    m_Agree = new wxCheckBox(parent, wxID_ANY, wxEmptyString);
    m_TermsButton = new wxButton(parent, wxID_ANY, "TERMS AND CONDITIONS");
    auto* terms = new wxBoxSizer(wxVERTICAL);
    terms->Add(new wxStaticText(parent, wxID_ANY, kAgreeBefore), 0, wxALL, kGap);
    terms->Add(m_TermsButton, 0, wxALL, kGap);
    terms->Add(new wxStaticText(parent, wxID_ANY, kAgreeAfter), 0, wxALL, kGap);
    auto* agreement = new wxBoxSizer(wxHORIZONTAL);
    agreement->Add(m_Agree, 0, wxALL, kGap);
    agreement->Add(terms, 1, wxEXPAND);

    auto* declarations = new wxBoxSizer(wxVERTICAL);
    declarations->Add(questions, 0, wxEXPAND);
    declarations->Add(m_Notes, 0, wxALL, kGap);
    declarations->Add(agreement, 0, wxEXPAND);
    return declarations;
}

void EIPOOrderForm::AddRow(wxWindow* label, wxWindow* control)
{
    m_Fields->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, kGap);
    m_Fields->Add(control, 0, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, kGap);
}

// Returns the value's control, not the label's, so that the caller can change the text later.
wxStaticText* EIPOOrderForm::AddValueRow(const char* label, const char* value)
{
    auto* text = new wxStaticText(m_Parent, wxID_ANY, value);
    AddRow(new wxStaticText(m_Parent, wxID_ANY, label), text);
    return text;
}

void EIPOOrderForm::AddVolumeRow(const char* label)
{
    m_Volume = new wxTextCtrl(m_Parent, wxID_ANY, "0");
    AddRow(new wxStaticText(m_Parent, wxID_ANY, label), m_Volume);
}

void EIPOOrderForm::AddTotalRow()
{
    m_Total = AddValueRow("Total (Rp)", "0");
}

bool EIPOOrderForm::IsYes(Question question) const
{
    // Compares with the text put into the choice by BuildDeclarations, so the two must change
    // together. An unanswered question gives an empty string and therefore counts as not yes.
    return m_Answers[question]->GetStringSelection() == "Yes";
}

double EIPOOrderForm::UpdateTotal(double price, const std::locale& numbers)
{
    return ShowTotal(*m_Volume, *m_Total, price, numbers);
}

double EIPOOrderForm::ShowTotal(wxTextCtrl& volume, wxStaticText& total, double price,
                                const std::locale& numbers)
{
    // The text is read once, and both the rewritten volume and the total come from that reading,
    // so the two shown values agree.
    const EIPOOrderRules::Volume read = EIPOOrderRules::ReadVolume(volume.GetValue().utf8_string(), numbers);
    // ChangeValue sends no text event, unlike SetValue, so this rewrite cannot set off a handler
    // for edits.
    volume.ChangeValue(wxString::FromUTF8(read.text));
    total.SetLabelText(EIPOOrderRules::TotalText(price, read.lots, numbers));
    return read.lots;
}

wxButton* EIPOOrderForm::Arrange(wxWindow* dialog, const EIPOIssuerPane& pane)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_Fields, 0, wxEXPAND);
    // The dialog's own rows must all be in m_Fields by now, because the size is fitted below.
    column->Add(BuildDeclarations(), 0, wxEXPAND);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    // Proportions 2 and 1: of 900 pixels to share, this column gets 600 and the pane 300, unless a
    // minimum size needs more.
    body->Add(column, 2, wxEXPAND | wxALL, kGap);
    body->Add(pane.Rows(), 1, wxEXPAND | wxALL, kGap);
    auto* submit = new wxButton(dialog, wxID_ANY, "Submit");
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(pane.Header(), 0, wxEXPAND | wxALL, kGap);
    // The only part with a vertical proportion, so it takes the extra height while header and
    // button keep theirs.
    top->Add(body, 1, wxEXPAND);
    top->Add(submit, 0, wxEXPAND | wxALL, kGap);
    // The dialog now owns this sizer and, through it, the nested ones, which is why none is
    // deleted here.
    dialog->SetSizer(top);
    top->Fit(dialog);
    dialog->Layout();
    dialog->Centre(wxBOTH);
    return submit;
}

void EIPOOrderForm::ShowHelp(Question question) const
{
    // The question must be one with a help button, since the others have neither texts nor a
    // button to point at. The tip may be a local object: wxWidgets keeps the shown popup alive
    // after it is gone.
    wxRichToolTip tip(kQuestions[question].helpTitle, kQuestions[question].helpMessage);
    tip.ShowFor(m_Help[question]);
}
