#pragma once

#include <locale>
#include <string>

#include <wx/colour.h>

#include "panels/research/CompanyProfileUI.h"
#include "transport/thread_request.h"
#include "ui/PolledRequest.h"

class CorpActionUI;
class Servers;
class Session;
class StockOwnership;
class TIKOProComboEvent;
class wxFont;
class wxRichTextCtrl;

/// "Company Profile" (window type 25): the profile of the stock picked,
/// written as text into the tabs "Profile", "IPO", "Stock Holders",
/// "Directors" and "Commissioners", and the holders of 1 % or more of it
/// in the tab "Stock Ownership 1 Pct", which is the one shown when the
/// panel opens. Each pick asks the profile service (without the session's
/// cookies) and reloads the holders (with them); a pick while either is
/// out drops the former one, so a former stock never shows under the new
/// one. A reply that cannot be read keeps the tabs as they were: a
/// failed transfer, another status than 200 or a body that is no JSON says
/// so once in a message; an empty body or one without a usable "data"
/// says nothing. The panel saves no state. The concerns outlive the
/// panel. GUI thread only.
class CompanyProfile : public CompanyProfileUI
{
public:
    static constexpr int kPollMilliseconds = 250;
    static constexpr const char* kOwnershipTab = "Stock Ownership 1 Pct";

    /// `displayFont` (may be null) is the font of the five text tabs; `id`
    /// is not used.
    CompanyProfile(wxWindow* parent, ReferenceData& reference, Accounts& accounts, const Servers& servers,
                   const Session& session, const std::locale& numbers, const wxFont* displayFont,
                   wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);
    ~CompanyProfile() override;

    /// The tab art, the panel's and the text tabs' backgrounds now; the
    /// text colour from the next profile written on.
    void ApplyTheme(const std::string& theme) override;

    /// Asks for the profile and the holders of `stock`, dropping what is out.
    void FetchProfile(const wxString& stock);
    /// The profile's reply has not yet been read.
    bool IsFetching() const { return m_Fetch.IsBusy(); }

    StockOwnership& GetOwnership() const { return *m_Ownership; }
    /// The text control of the tab titled `title`, or null.
    wxRichTextCtrl* GetTabText(const wxString& title) const;
    /// The colour the next profile is written in (unset before any theme).
    const wxColour& GetTextColour() const { return m_TextColour; }

protected:
    void OnStockSelected(TIKOProComboEvent& event);
    /// The profile's reply: the five tabs rewritten from it, or a message.
    void OnTimer(int status, const std::string& body);

private:
    const Servers& m_Servers;
    const Session& m_Session;
    const std::locale& m_Numbers;
    wxColour m_TextColour;
    StockOwnership* m_Ownership = nullptr; // a page of the notebook
    PolledRequest<thread_wrapper::getrequest_thread> m_Fetch{kPollMilliseconds};
};
