// The company profile panel on a real display against the simulated
// market-data host: a picked stock's profile written into its tabs and its
// holders in the ownership grid, what each request carries, a pick during a
// held holders' load, the failures and a skin change.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>

#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "panels/research/CompanyProfile.h"
#include "panels/research/StockOwnership.h"
#include "tables/DataTable.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "ui/CustomGrid.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"

namespace company_profile_test
{
// One pick sends a request to each of these. SetUp hands the engine the profile's path; the
// holders' path is here to find, hold and release that request in the simulator.
constexpr const char* kProfilePath = "/api/v1/corporate/profile";
constexpr const char* kHoldersPath = "/api/v1/corporate/stockholder-aggregate";

/// A logged-in engine pointed at the test's simulator, its stock list known
/// to the picker, and a frame holding one panel.
class CompanyProfileTest : public LoginSimFixture
{
protected:
    void SetUp() override
    {
        // The login comes first because the holders' request has to carry the session's cookies,
        // which the first test checks.
        login3thread worker;
        ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        m_Engine.GetServers().SetCompanyProfileUrl(m_Sim.Url(kProfilePath));
        DataTable& stocks = m_Engine.GetReference().GetStockListTable();
        // The picker can select just these two codes. Both have a name here, which matters for
        // GOTO, whose profile is shown without one.
        for (const auto& [code, name] : std::vector<std::pair<std::string, std::string>>{
                 {"BBCA", "Bank Central Asia Tbk."}, {"GOTO", "GoTo Gojek Tokopedia Tbk."}})
        {
            DataTable::ScopedLock lock(stocks);
            DataRow* row = stocks.BeginRow();
            row->SetString(StockListColumn::Code, code);
            row->SetString(StockListColumn::Name, name);
            stocks.CommitRow();
        }
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Company Profile", wxPoint(20, 20), wxSize(900, 560));
        m_Frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_Panel =
            new CompanyProfile(m_Frame, m_Engine.GetReference(), m_Engine.GetAccounts(),
                               m_Engine.GetServers(), m_Engine.GetSession(), std::locale::classic(), nullptr);
        m_Panel->ApplyTheme("Default");
        m_Frame->GetSizer()->Add(m_Panel, 1, wxEXPAND);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents(10);
    }

    void TearDown() override
    {
        // gtest runs TearDown even when SetUp stopped early, and a failed login stops it before
        // the frame is made.
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
    }

    /// `code` picked as the user does: the picker's row and its event.
    void Pick(const wxString& code)
    {
        // A code the picker does not list fails here, before an event is sent. The assertion
        // leaves Pick alone; the calling test runs on.
        ASSERT_GE(m_Panel->m_StockCombo->SelectByText(code, false, true), 0);
        // The event goes straight to the panel and is handled before Pick returns, with the
        // picker's id and m_accepted set to 1 to pass for an accepted choice.
        TIKOProComboEvent picked(EVT_TIKOPRO_COMBO, CompanyProfileUI::StockPickerId);
        picked.m_accepted = 1;
        m_Panel->ProcessWindowEvent(picked);
    }

    /// Waits until neither request is out.
    bool Settled()
    {
        // Called right after Pick, so it relies on the pick's handler having marked its requests
        // as running; otherwise the wait would be over at once. It covers the requests, not the
        // grid's rebuild.
        return PumpUntil([&] { return !m_Panel->IsFetching() && !m_Panel->GetOwnership().IsLoading(); });
    }

    // An unknown tab title gives "(none)", so a wrong name shows up as a failed comparison and not
    // as a null pointer.
    std::string Text(const char* tab) const
    {
        const wxRichTextCtrl* text = m_Panel->GetTabText(tab);
        return text == nullptr ? "(none)" : text->GetValue().utf8_string();
    }

    // Column 1 holds the holder's name; the names come in the order the grid shows them.
    std::vector<std::string> HolderNames() const
    {
        CustomGrid* grid = m_Panel->GetOwnership().GetGrid();
        std::vector<std::string> names;
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            names.push_back(grid->GetCellValue(row, 1).utf8_string());
        return names;
    }

    // Compares the whole path, with the query kept apart in its own field, and keeps the order of
    // arrival.
    std::vector<SimRequest> ReceivedAt(const std::string& path) const
    {
        std::vector<SimRequest> received;
        for (const SimRequest& request : m_Sim.Received())
            if (request.path == path)
                received.push_back(request);
        return received;
    }

    // Goes by the tab's title, so the tests need no page numbers; a title that matches no page
    // leaves the selection as it was.
    void Select(const wxString& tab)
    {
        for (size_t page = 0; page < m_Panel->m_Notebook->GetPageCount(); ++page)
            if (m_Panel->m_Notebook->GetPageText(page) == tab)
                m_Panel->m_Notebook->SetSelection(page);
        PumpEvents(10);
    }

    // Both windows belong to wx: destroying the frame deletes the panel with it, so the panel is
    // not deleted on its own.
    wxFrame* m_Frame = nullptr;
    CompanyProfile* m_Panel = nullptr;
};

TEST_F(CompanyProfileTest, APickedStocksProfileFillsTheTabsAndItsHoldersTheGrid)
{
    wxAuiNotebook& notebook = *m_Panel->m_Notebook;
    // Fatal on purpose, since the loop below reads six pages by index.
    ASSERT_EQ(notebook.GetPageCount(), 6U);
    const std::vector<std::string> tabs = {"Profile",   "IPO",           "Stock Holders",
                                           "Directors", "Commissioners", "Stock Ownership 1 Pct"};
    for (size_t page = 0; page < tabs.size(); ++page)
        EXPECT_EQ(notebook.GetPageText(page), tabs[page]);
    EXPECT_EQ(notebook.GetSelection(), 5) << "the panel opens on the ownership tab, empty";
    EXPECT_EQ(m_Panel->GetOwnership().GetGrid()->GetNumberRows(), 0);
    EXPECT_EQ(m_Panel->WindowType, 25);

    Pick("BBCA");
    ASSERT_TRUE(Settled());
    // Settled() has seen the requests end, but the rows appear after the grid's own rebuild, so
    // they are waited for separately.
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->GetOwnership().GetGrid()->GetNumberRows() == 3; }));
    // The whole text is compared, tabs included. The labels are followed by runs of different
    // length, so a change to a label or to its run of tabs fails here.
    EXPECT_EQ(
        Text("Profile"),
        "BBCA Bank Central Asia Tbk\n"
        "Alamat:\t\t\t\tMenara BCA, Grand Indonesia, Jl. M.H. Thamrin No. 1, Jakarta 10310\n"
        "Website:\t\t\t\twww.bbca.co.id\nPhone:\t\t\t\t(021) 5520738\nFax:\t\t\t\t\t(021) 5032070\n"
        "Email:\t\t\t\t\tcorsec@bbca.co.id\nExchange Administration:\t\tPT Raya Saham Registra\n"
        "Representative:\t\t\tCorporate Secretary\nNPWP:\t\t\t\t01.444.147.0-054.000\n"
        "Annual Dividend:\t\t\t270.00\nSector:\t\t\t\tFinancials\nSubsector:\t\t\t\tBanks\n"
        "General Information:\nBank Central Asia Tbk adalah perusahaan tercatat di Bursa Efek Indonesia "
        "dengan kode saham BBCA.\n");
    // Looks for one complete entry, the blank line that closes it included, and leaves open what
    // stands before and after it.
    EXPECT_NE(Text("Directors").find("Name:\t\t\t\tJahja Setiaatmadja\nRole:\t\t\t\t\tPresiden Direktur\n\n"),
              std::string::npos);
    EXPECT_EQ(HolderNames(), (std::vector<std::string>{"PT Dwimuria Investama Andalan", "Robert Budi Hartono",
                                                       "Bambang Hartono"}));

    // The profile goes without the session's cookies, the holders with them.
    const std::vector<SimRequest> profiles = ReceivedAt(kProfilePath);
    const std::vector<SimRequest> holders = ReceivedAt(kHoldersPath);
    // One pick must send exactly one request of each kind; the checks below also read element 0.
    ASSERT_EQ(profiles.size(), 1U);
    ASSERT_EQ(holders.size(), 1U);
    EXPECT_EQ(profiles[0].query, "stock=BBCA");
    EXPECT_EQ(profiles[0].Header("Cookie"), "");
    EXPECT_EQ(holders[0].query, "code=BBCA");
    EXPECT_NE(holders[0].Header("Cookie"), "");

    Select("Profile");
    SaveScreenshot(m_Frame, "company-profile");
    Select("Stock Ownership 1 Pct");
    SaveScreenshot(m_Frame, "company-profile-ownership");
}

TEST_F(CompanyProfileTest, AStockPickedDuringAHeldHoldersLoadShowsOnlyItsOwnHolders)
{
    // Has to be set before the pick, as it catches the next request on this path: GOTO's holders
    // are held back while its profile goes through.
    m_Sim.HoldNext(kHoldersPath);
    Pick("GOTO");
    // Waits until GOTO's holders request has really reached the simulator and its profile is done,
    // so the next pick falls into a load that is still open.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kHoldersPath) == 1 && !m_Panel->IsFetching(); }));
    // The stock list does have a name for GOTO, so the name in the first line is not taken from
    // there.
    EXPECT_EQ(Text("Profile").rfind("GOTOAlamat:\t\t\t\t", 0), 0U)
        << "no name: the first line follows the stock";
    // Settled() has to succeed while GOTO's reply is still held: the newer pick must not wait for
    // the older load.
    Pick("BBCA");
    ASSERT_TRUE(Settled());
    // GOTO's answer is let go after BBCA's load has ended, the order in which a late reply could
    // overwrite the newer holders.
    m_Sim.Release(kHoldersPath);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kHoldersPath) == 0; }));
    // The grid shows its table's rows once its rebuild's commit is through,
    // which a loaded machine delivers late.
    const std::vector<std::string> bbca{"PT Dwimuria Investama Andalan", "Robert Budi Hartono",
                                        "Bambang Hartono"};
    // The result is ignored on purpose: if the time runs out, the check below fails and prints the
    // names that were in the grid.
    PumpUntil(
        [&]
        {
            m_Panel->GetOwnership().RefreshNow();
            return HolderNames() == bbca;
        });
    EXPECT_EQ(HolderNames(), bbca);
    EXPECT_EQ(Text("Profile").rfind("BBCA Bank Central Asia Tbk\n", 0), 0U);
}

TEST_F(CompanyProfileTest, AFailedProfileSaysWhatFailedOnceAndKeepsTheTabs)
{
    Pick("BBCA");
    ASSERT_TRUE(Settled());
    // Kept as the reference for the cases below, and checked not to be empty, since two empty
    // texts would compare equal.
    const std::string shown = Text("Profile");
    ASSERT_FALSE(shown.empty());

    MessageBoxCapture prompts;
    // The first body is well-formed, yet the status decides and 500 is reported. A 200 that is not
    // JSON gives code 3. An empty body, an empty list and an object in place of the list pass
    // without a word. In no case may XXXX reach the tab.
    const struct
    {
        int status;
        const char* body;
        const char* message; // empty: nothing said
    } cases[] = {
        {500, R"({"data":[{"stock":"XXXX"}]})", "Company Profile: status 500"},
        {200, "<html>busy</html>", "Company Profile: 3"},
        {200, "", ""},
        {200, R"({"data":[]})", ""},
        {200, R"({"data":{"stock":"XXXX"}})", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.body);
        // The capture keeps the messages of the earlier cases, so each case is judged by the
        // growth of the count.
        const size_t before = prompts.Messages().size();
        // Set before the pick, because it replaces the reply to the next profile request; the
        // holders' request is answered as usual.
        m_Sim.NextReply(kProfilePath, c.status, c.body);
        Pick("BBCA");
        ASSERT_TRUE(Settled());
        if (c.message[0] == '\0')
            EXPECT_EQ(prompts.Messages().size(), before);
        else
        {
            // Exactly one more message: a failure told twice would give before + 2.
            ASSERT_EQ(prompts.Messages().size(), before + 1);
            EXPECT_EQ(prompts.Messages().back().text, c.message);
            EXPECT_EQ(prompts.Messages().back().caption, wxMessageBoxCaptionStr);
            EXPECT_EQ(prompts.Messages().back().style, wxOK | wxCENTRE);
        }
        EXPECT_EQ(Text("Profile"), shown);
    }

    // A transfer that fails names its own error, never a parse code.
    m_Sim.FailNextGet(kProfilePath);
    Pick("BBCA");
    ASSERT_TRUE(Settled());
    ASSERT_FALSE(prompts.Messages().empty());
    const std::string failed = prompts.Messages().back().text;
    // The wording after the prefix comes from the transfer, so the test asks that there is some
    // and that it does not begin with the parse code 3.
    EXPECT_EQ(failed.rfind("Company Profile: ", 0), 0U);
    EXPECT_GT(failed.size(), std::string("Company Profile: ").size());
    EXPECT_EQ(failed.find("Company Profile: 3"), std::string::npos);
    EXPECT_EQ(Text("Profile"), shown);
}

TEST_F(CompanyProfileTest, ASkinRecoloursTheBackgroundsAtOnceAndTheTextFromTheNextFetch)
{
    Pick("BBCA");
    ASSERT_TRUE(Settled());
    // These are the colours the panel must report under each skin. The last entry is the skin
    // SetUp applied, so the loop also checks the way back to it.
    const struct
    {
        const char* skin;
        wxColour background, text;
    } cases[] = {
        {"Dark", wxColour(0, 0, 0), wxColour(240, 240, 240)},
        {"Material", wxColour(0, 0, 0), wxColour(255, 255, 255)},
        {"Default", wxColour(16, 16, 16), wxColour(192, 192, 192)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.skin);
        m_Panel->ApplyTheme(c.skin);
        EXPECT_EQ(m_Panel->GetBackgroundColour(), c.background);
        EXPECT_EQ(m_Panel->GetTabText("IPO")->GetBackgroundColour(), c.background);
        // This is the colour for text yet to be written; the text already in the tabs is looked at
        // below.
        EXPECT_EQ(m_Panel->GetTextColour(), c.text);
    }

    // The tabs still hold the text fetched under "Default", the skin SetUp applied, which is why
    // its colour is expected to be 192 and not Dark's 240.
    m_Panel->ApplyTheme("Dark");
    wxRichTextCtrl& ipo = *m_Panel->GetTabText("IPO");
    wxRichTextAttr before;
    ASSERT_TRUE(ipo.GetStyle(1, before));
    EXPECT_EQ(before.GetTextColour(), wxColour(192, 192, 192)) << "written text keeps its colour";
    // Picking the same stock again fetches it anew and rewrites the tabs, this time in Dark's
    // colour.
    Pick("BBCA");
    ASSERT_TRUE(Settled());
    wxRichTextAttr after;
    ASSERT_TRUE(ipo.GetStyle(1, after));
    EXPECT_EQ(after.GetTextColour(), wxColour(240, 240, 240));
}
} // namespace company_profile_test
