#pragma once

#include <array>
#include <locale>

class EIPOIssuerPane;
class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxSizer;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

/// The order column the two e-IPO order dialogs share: the labelled fields
/// (the account, the volume, the total, and the rows each dialog adds
/// between them), the four declarations with their help, the notes and the
/// acknowledgement with "TERMS AND CONDITIONS". The controls are children of
/// the dialog; the form keeps pointers. GUI thread only.
class EIPOOrderForm
{
public:
    enum Question
    {
        Affiliated,
        BeneficialOwner,
        Employee,
        ReadProspectus,
        QuestionCount,
    };
    /// The questions with a help button.
    static constexpr int kHelpCount = 3;

    /// The notes of the offering dialog; the book-building one adds a third point.
    static const char* const OfferingNotes;
    static const char* const BookBuildingNotes;

    /// Builds the account row; the declarations with `notes` follow in Arrange.
    EIPOOrderForm(wxWindow* parent, const char* notes);

    /// Appends a field row.
    void AddRow(wxWindow* label, wxWindow* control);
    /// Appends a row of a label and a text beside it.
    wxStaticText* AddValueRow(const char* label, const char* value);
    /// Appends the volume row (a field holding "0").
    void AddVolumeRow(const char* label);
    /// Appends the "Total (Rp)" row.
    void AddTotalRow();

    /// Whether "Yes" is chosen (no choice is no "Yes").
    bool IsYes(Question question) const;
    /// Tidies the volume field (EIPOOrderRules::ReadVolume) and shows price x
    /// volume in the total; returns the volume in lots.
    double UpdateTotal(double price, const std::locale& numbers);
    /// The same for any volume field and total text (the amend dialogs').
    static double ShowTotal(wxTextCtrl& volume, wxStaticText& total, double price,
                            const std::locale& numbers);
    /// Lays `dialog` out: `pane`'s header, this column (the fields, then the
    /// questions, the notes and the acknowledgement) beside `pane`'s rows
    /// (two to one), then a "Submit" button across the bottom, which it returns.
    wxButton* Arrange(wxWindow* dialog, const EIPOIssuerPane& pane);

    /// Shows the help of a question with a help button beside its button.
    void ShowHelp(Question question) const;

    wxWindow* m_Parent;
    wxStaticText* m_AccountValue = nullptr;
    wxTextCtrl* m_Volume = nullptr;
    wxStaticText* m_Total = nullptr;
    std::array<wxChoice*, QuestionCount> m_Answers{};
    std::array<wxBitmapButton*, kHelpCount> m_Help{};
    wxStaticText* m_Notes = nullptr;
    wxCheckBox* m_Agree = nullptr;
    wxButton* m_TermsButton = nullptr;

private:
    wxSizer* BuildDeclarations();

    const char* m_NotesText;
    wxFlexGridSizer* m_Fields = nullptr;
};
