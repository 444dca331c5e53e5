/*
 * Loads a stock's company profile into a notebook of rich-text tabs, beside a page for its
 * ownership. Picking a stock calls FetchProfile, which starts the profile request and has the
 * ownership page load its own data. OnTimer receives the profile's reply, turns errors into a
 * message box and otherwise has CompanyProfileText parse it and drive RichTextProfileWriter, which
 * puts the text into the tabs.
 */
#include "panels/research/CompanyProfile.h"

#include <fmt/format.h>
#include <wx/aui/auibook.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>

#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "panels/research/CorpActionUI.h"
#include "panels/research/FinancePanelColours.h"
#include "panels/research/StockOwnership.h"
#include "panels/research/core/CompanyProfileText.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"

namespace
{
/// Writes the profile into the notebook's text tabs, each found by its title.
class RichTextProfileWriter : public CompanyProfileWriter
{
public:
    RichTextProfileWriter(const CompanyProfile& panel, const wxColour& colour)
        : m_Panel(panel), m_Colour(colour)
    {
    }

    // Opens one tab; SetFont and Write then act on it until End. If no tab bears the title, m_Text
    // stays null and those calls do nothing, so a missing tab does not stop the others from being
    // written.
    void Begin(std::string_view tab, int spacingAfter, int fontSize, bool bold) override
    {
        m_Text = m_Panel.GetTabText(wxGetTranslation(wxString::FromUTF8(tab.data(), tab.size())));
        if (m_Text == nullptr)
            return;
        m_Text->Clear();
        // Keeps the generated text out of the control's undo history.
        m_Text->BeginSuppressUndo();
        m_Text->BeginParagraphSpacing(0, spacingAfter);
        if (m_Colour.IsOk())
            m_Text->BeginTextColour(m_Colour);
        BeginFont(fontSize, bold);
    }

    // The old font is closed before the new one opens, so the control's style stack does not grow
    // with each change.
    void SetFont(int fontSize, bool bold) override
    {
        if (m_Text == nullptr)
            return;
        EndFont();
        BeginFont(fontSize, bold);
    }

    void Write(std::string_view text) override
    {
        if (m_Text != nullptr)
            m_Text->WriteText(wxString::FromUTF8(text.data(), text.size()));
    }

    void End() override
    {
        if (m_Text == nullptr)
            return;
        // The styles form a stack in the control, so they are closed in the reverse order of
        // Begin: font, colour, then paragraph spacing.
        EndFont();
        if (m_Colour.IsOk())
            m_Text->EndTextColour();
        m_Text->EndParagraphSpacing();
        m_Text->EndSuppressUndo();
        // Back to null, so a stray Write after End changes no tab.
        m_Text = nullptr;
    }

private:
    void BeginFont(int fontSize, bool bold)
    {
        m_Bold = bold;
        m_Text->BeginFontSize(fontSize);
        if (bold)
            m_Text->BeginBold();
    }

    void EndFont()
    {
        // Bold was opened after the size, so it closes first. m_Bold records what BeginFont really
        // opened, which keeps the pairs matched.
        if (m_Bold)
            m_Text->EndBold();
        m_Text->EndFontSize();
    }

    const CompanyProfile& m_Panel;
    // Constant, so Begin and End reach the same answer from IsOk and the colour is closed exactly
    // when it was opened.
    const wxColour m_Colour;
    wxRichTextCtrl* m_Text = nullptr;
    bool m_Bold = false;
};
} // namespace

CompanyProfile::CompanyProfile(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                               const Servers& servers, const Session& session, const std::locale& numbers,
                               const wxFont* displayFont, wxWindowID /*id*/, const wxPoint& pos,
                               const wxSize& size)
    : CompanyProfileUI(parent, reference, accounts, wxID_ANY, pos, size), m_Servers(servers),
      m_Session(session), m_Numbers(numbers)
{
    WindowType = 25;
    m_StockCombo->SetDataTable(&reference.GetStockListTable());
    // The titles are translated here and again when a tab is looked up, so the translation has to
    // stay the same for the life of the panel or the tabs are no longer found.
    for (const std::string_view tab : CompanyProfileText::kTabs)
    {
        auto* page = new CorpActionUI(m_Notebook, wxID_ANY, wxDefaultPosition, wxSize(500, 300));
        if (displayFont != nullptr && displayFont->IsOk())
            page->m_RichText->SetFont(*displayFont);
        m_Notebook->AddPage(page, wxGetTranslation(wxString::FromUTF8(tab.data(), tab.size())), false);
    }
    m_Ownership = new StockOwnership(m_Notebook, "ownership", numbers);
    // The true selects this page, so the panel opens on ownership and not on a text tab.
    m_Notebook->AddPage(m_Ownership, wxGetTranslation(kOwnershipTab), true);
    Bind(EVT_TIKOPRO_COMBO, &CompanyProfile::OnStockSelected, this, StockPickerId);
    Layout();
}

CompanyProfile::~CompanyProfile()
{
    // The completion captures `this`, so the request is dropped before the panel's members go.
    m_Fetch.Cancel();
    Unbind(EVT_TIKOPRO_COMBO, &CompanyProfile::OnStockSelected, this, StockPickerId);
}

// Compares with the translated title. A page that is not a CorpActionUI is passed over, and null
// means no text tab has that title, which callers have to check.
wxRichTextCtrl* CompanyProfile::GetTabText(const wxString& title) const
{
    for (size_t page = 0; page < m_Notebook->GetPageCount(); ++page)
        if (m_Notebook->GetPageText(page) == title)
            if (auto* text = dynamic_cast<CorpActionUI*>(m_Notebook->GetPage(page)))
                return text->m_RichText;
    return nullptr;
}

void CompanyProfile::OnStockSelected(TIKOProComboEvent& /*event*/)
{
    FetchProfile(m_StockCombo->GetValue());
    Refresh();
}

void CompanyProfile::FetchProfile(const wxString& stock)
{
    const std::string code = stock.utf8_string();
    // Both requests are built from this one copy of the settings, so they go to the same service
    // address even if the settings change in between.
    const ServerSettings servers = m_Servers.Get();
    const TransferSettings transfer = m_Servers.GetTransfer();
    // A new Prepare drops a reply still out: the tabs never show a former stock.
    thread_wrapper::getrequest_thread& worker = m_Fetch.Prepare();
    worker.m_Url = CompanyProfileText::ProfileUrl(servers.m_CompanyProfileUrl, code);
    // The profile service is public: the session's cookies stay with the hosts that need them.
    worker.m_Cookies.clear();
    worker.m_Transfer = transfer;
    m_Fetch.Start([this](int status, const std::string& body) { OnTimer(status, body); });
    m_Ownership->Load(CompanyProfileText::StockHolderUrl(servers.m_CompanyProfileUrl, code),
                      m_Session.GetCookies(), transfer);
}

void CompanyProfile::OnTimer(int status, const std::string& body)
{
    // A failed transfer hands its error text in place of a body: it is said
    // as such, never read as JSON.
    if (status != 200)
    {
        // Status 1 marks a transfer that failed, with the error text as its body. Other codes are
        // shown as numbers: 404 gives "Company Profile: status 404".
        const std::string what = status == 1 ? body : fmt::format("status {}", status);
        ModalPrompt::ShowMessage(wxString::FromUTF8("Company Profile: " + what), wxMessageBoxCaptionStr,
                                 wxOK | wxCENTRE);
        return;
    }
    const CompanyProfileReply reply = CompanyProfileText::Read(body, m_Numbers);
    if (reply.outcome == CompanyProfileReply::Outcome::NotJson)
    {
        ModalPrompt::ShowMessage(wxString::Format("Company Profile: %d", reply.parseError),
                                 wxMessageBoxCaptionStr, wxOK | wxCENTRE);
        return;
    }
    // An outcome that is neither NotJson nor Read ends here without a message, and the tabs keep
    // what they show.
    if (reply.outcome != CompanyProfileReply::Outcome::Read)
        return;
    RichTextProfileWriter writer(*this, m_TextColour);
    CompanyProfileText::Write(reply.model, writer);
}

void CompanyProfile::ApplyTheme(const std::string& theme)
{
    CustomAuiNoteBook::ApplySkinTabArt(*m_Notebook, theme);
    // This comes before the colours are read back below, so the text pages and m_TextColour follow
    // the new theme.
    SetFinanceColours(*this, theme);
    const wxColour background = GetBackgroundColour();
    for (size_t page = 0; page < m_Notebook->GetPageCount(); ++page)
    {
        wxWindow* window = m_Notebook->GetPage(page);
        if (m_Notebook->GetPageText(page) == wxGetTranslation(kOwnershipTab))
            m_Ownership->ApplyTheme(theme);
        else if (auto* text = dynamic_cast<CorpActionUI*>(window))
            text->m_RichText->SetBackgroundColour(background);
    }
    // Only stored for the next profile written: text already in the tabs was given its colour when
    // it was written, and nothing here rewrites it.
    m_TextColour = GetForegroundColour();
    Refresh();
}
