// The watch-list window on a real display against the simulated broker:
// one subscription per listed code, the lists it saves, opens and deletes,
// the rows it shows, and what it leaves behind when it goes.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/MarketColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "engine/watchlists/WatchLists.h"
#include "panels/market/PersonalQuoteGridTableDT.h"
#include "panels/market/PersonalQuoteNameDlg.h"
#include "panels/market/PersonalQuotes.h"
#include "panels/market/core/PersonalQuoteTexts.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/GuiThreadAnswer.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WindowManager.h"
#include "ui/CustomGrid.h"
#include "ui/MenuPopup.h"

namespace personal_quotes_test
{
using Codes = std::vector<std::string>;

/// A quote row as the stream writes it: code, board, last price and volume.
void AddQuote(DataTable& table, const std::string& code, const std::string& board, float last, double volume)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetString(QuoteColumn::Id, code + "." + board);
    row->SetString(QuoteColumn::Code, code);
    row->SetString(QuoteColumn::Board, board);
    row->SetFloat(QuoteColumn::Close, last);
    row->SetFloat(QuoteColumn::Previous, last);
    row->SetDouble(QuoteColumn::Volume, volume);
    table.CommitRow();
}

class PersonalQuotesTest : public LoginSimFixture
{
protected:
    PersonalQuotesTest()
    {
        login3thread worker;
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        // The stock list the login loads, with the simulated broker's codes.
        {
            DataTable& stocks = m_Engine.GetReference().GetStockListTable();
            DataTable::ScopedLock lock(stocks);
            for (const char* code : {"BBCA", "BBRI", "BMRI", "BBNI", "TLKM", "EXCL", "ISAT", "EMAS", "ASII"})
            {
                stocks.BeginRow()->SetString(StockListColumn::Code, code);
                stocks.CommitRow();
            }
        }
        DataTable& quotes = m_Engine.GetMarket().GetStockQuoteTable().Table;
        AddQuote(quotes, "BBCA", "RG", 10025, 3500000);
        AddQuote(quotes, "TLKM", "RG", 3410, 0);
        AddQuote(quotes, "BBCA", "TN", 10000, 100);
        AddQuote(quotes, "EMAS", "TN", 500, 100);
        MakeFrame();
    }

    void MakeFrame()
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Personal Quote", wxPoint(20, 20), wxSize(1200, 300));
        m_Frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_Frame->Show();
    }

    ~PersonalQuotesTest() override
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
    }

    PersonalQuotes* NewPanel()
    {
        auto* panel =
            new PersonalQuotes(m_Frame, m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                               m_Engine.GetReference(), m_Engine.GetAccounts(), m_Engine.GetWatchLists(),
                               m_Engine.GetServers(), m_Engine.GetSession(), CommaLocale());
        panel->ApplyTheme("Default");
        m_Frame->GetSizer()->Add(panel, 1, wxEXPAND);
        m_Frame->Layout();
        EXPECT_TRUE(PumpUntil([&] { return !panel->IsBusy(); }));
        return panel;
    }

    int Holds(const std::string& code)
    {
        return m_Engine.GetSubscriptions().QuoteKeyCount("SQ." + code + ".RG").value_or(0);
    }

    /// The codes in the grid's rows, after a rebuild that saw every change.
    static Codes Shown(PersonalQuotes& panel)
    {
        CustomGrid* grid = panel.GetGrid();
        grid->StartRefresh();
        EXPECT_TRUE(PumpUntil([&] { return !grid->IsRefreshBusy(); }));
        PumpEvents();
        Codes codes;
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            codes.push_back(grid->GetCellValue(row, 1).ToStdString());
        return codes;
    }

    static std::string FileText(const std::string& name)
    {
        std::ifstream in(std::filesystem::path("PQList") / (name + ".lst"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /// Answers the "List Name" dialog with `name`.
    static void AnswerName(MessageBoxCapture& prompts, const std::string& name, bool toServer = false)
    {
        prompts.OnDialog(
            [name, toServer](wxDialog& dialog)
            {
                auto& names = dynamic_cast<PersonalQuoteNameDlg&>(dialog);
                names.m_NameField->SetValue(name);
                names.m_SaveToServerBox->SetValue(toServer);
                names.TransferDataFromWindow();
                return static_cast<int>(wxID_OK);
            });
    }

    static void Click(wxWindow* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    /// Answers every pop-up menu by choosing `item`.
    class MenuPopupAnswer
    {
    public:
        explicit MenuPopupAnswer(int item)
            : m_Handler(
                  [item](wxWindow& window, wxMenu&, const wxPoint&)
                  {
                      wxCommandEvent chosen(wxEVT_MENU, item);
                      window.GetEventHandler()->ProcessEvent(chosen);
                  })
        {
        }

    private:
        MenuPopup::ScopedHandler m_Handler;
    };

    TempWorkDir m_WorkDir;
    wxFrame* m_Frame = nullptr;
};

TEST_F(PersonalQuotesTest, EachListedCodeHoldsOneRegularBoardSubscription)
{
    PersonalQuotes* panel = NewPanel();
    panel->AddStock("BBCA");
    panel->AddStock("BBCA");
    panel->AddStock("EMAS");
    EXPECT_EQ(Holds("BBCA"), 1);
    EXPECT_EQ(Holds("EMAS"), 1);
    EXPECT_EQ(panel->GetTable().GetCodeList(), "BBCA,EMAS");
    // EMAS trades only on the cash board: listed, but no row.
    EXPECT_EQ(Shown(*panel), Codes{"BBCA"});

    m_Frame->Destroy();
    m_Frame = nullptr;
    PumpEvents();
    EXPECT_EQ(Holds("BBCA"), 0);
    EXPECT_EQ(Holds("EMAS"), 0);
    EXPECT_EQ(m_Engine.GetSubscriptions().Registry().size(), 0u);
}

TEST_F(PersonalQuotesTest, SaveAsWritesTheFileAndANewPanelOpensIt)
{
    PersonalQuotes* panel = NewPanel();
    panel->AddStock("BBCA");
    panel->AddStock("TLKM");
    MessageBoxCapture prompts;
    AnswerName(prompts, "LQ");
    Click(panel->m_SaveAsButton);
    EXPECT_EQ(FileText("LQ"), "BBCA,TLKM\r\n");
    EXPECT_EQ(panel->m_ListName->GetLabelText(), "LQ");
    EXPECT_EQ(panel->GetParam().BeforeFirst('['), "LQ");

    PersonalQuotes* other = NewPanel();
    ASSERT_TRUE(other->SetParam("LQ[FixCol=3;]"));
    ASSERT_TRUE(PumpUntil([&] { return !other->IsBusy(); }));
    EXPECT_EQ(other->GetTable().GetCodes(), (Codes{"BBCA", "TLKM"}));
    EXPECT_EQ(Holds("BBCA"), 2);
    EXPECT_EQ(Shown(*other), (Codes{"BBCA", "TLKM"}));

    // A blank name and one that would leave the folder save nothing.
    AnswerName(prompts, "");
    Click(panel->m_SaveAsButton);
    AnswerName(prompts, "../LQ2");
    Click(panel->m_SaveAsButton);
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[0].text, "Blank Name!!");
    EXPECT_FALSE(std::filesystem::exists("LQ2.lst"));
    EXPECT_EQ(panel->m_ListName->GetLabelText(), "LQ");
}

TEST_F(PersonalQuotesTest, AServerOnlyListOpensWithTheServersStocks)
{
    PersonalQuotes* panel = NewPanel();
    EXPECT_EQ(m_Engine.GetWatchLists().GetNames(), (Codes{"Banks", "Telco"}));
    MessageBoxCapture prompts;
    prompts.OnDialog(
        [](wxDialog& dialog)
        {
            auto& choice = dynamic_cast<wxSingleChoiceDialog&>(dialog);
            EXPECT_EQ(choice.GetTitle(), "Load");
            choice.SetSelection(1);
            return static_cast<int>(wxID_OK);
        });
    Click(panel->m_OpenButton);
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsBusy(); }));
    EXPECT_EQ(panel->m_ListName->GetLabelText(), "Telco");
    EXPECT_EQ(panel->GetTable().GetCodes(), (Codes{"TLKM", "EXCL", "ISAT"}));
    EXPECT_EQ(Holds("ISAT"), 1);
}

TEST_F(PersonalQuotesTest, DeleteStockAndClearListReleaseTheirSubscriptions)
{
    PersonalQuotes* panel = NewPanel();
    for (const char* code : {"BBCA", "TLKM", "EMAS"})
        panel->AddStock(code);
    ASSERT_EQ(Shown(*panel), (Codes{"BBCA", "TLKM"}));

    MenuPopupAnswer menu(PersonalQuotesUI::DeleteStockId);
    wxGridEvent click(panel->GetGrid()->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, panel->GetGrid(), 1, 1);
    panel->GetGrid()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(panel->GetTable().GetCodes(), (Codes{"BBCA", "EMAS"}));
    EXPECT_EQ(Holds("TLKM"), 0);
    EXPECT_EQ(Shown(*panel), Codes{"BBCA"});

    Click(panel->m_ClearButton);
    EXPECT_TRUE(panel->GetTable().GetCodes().empty());
    EXPECT_EQ(Holds("BBCA") + Holds("EMAS"), 0);
    EXPECT_TRUE(Shown(*panel).empty());
}

TEST_F(PersonalQuotesTest, SortingByVolumeLeavesOutTheUntraded)
{
    PersonalQuotes* panel = NewPanel();
    panel->AddStock("BBCA");
    panel->AddStock("TLKM");
    EXPECT_EQ(Shown(*panel).size(), 2u);
    panel->SetListName("Banks & Telco");
    PumpEvents(10);
    SaveScreenshot(m_Frame, "personal-quotes");
    panel->GetGrid()->SetSort(15, false);
    EXPECT_EQ(Shown(*panel), Codes{"BBCA"});
}

TEST_F(PersonalQuotesTest, DeletingTheShownListLeavesItsRows)
{
    PersonalQuotes* panel = NewPanel();
    panel->AddStock("BBCA");
    MessageBoxCapture prompts;
    AnswerName(prompts, "Mine");
    Click(panel->m_SaveAsButton);
    prompts.OnDialog(
        [](wxDialog& dialog)
        {
            auto& choice = dynamic_cast<wxSingleChoiceDialog&>(dialog);
            choice.SetSelection(choice.GetSelection());
            return static_cast<int>(wxID_OK);
        });
    Click(panel->m_DeleteButton);
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsBusy(); }));
    EXPECT_FALSE(std::filesystem::exists("PQList/Mine.lst"));
    EXPECT_EQ(panel->m_ListName->GetLabelText(), "Mine");
    EXPECT_EQ(panel->GetTable().GetCodes(), Codes{"BBCA"});
    EXPECT_EQ(m_Engine.GetWatchLists().GetNames(), (Codes{"Banks", "Telco"}));
}

// A list file that is no text is refused; the panel then has no list name,
// so the next "Save List" asks for one instead of writing the empty list
// over the file.
TEST_F(PersonalQuotesTest, ARefusedListFileIsNeverWrittenOver)
{
    // A spreadsheet's binary saved under the list's name: no text at all.
    constexpr char kBinary[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00"
                               "BBCA,TLKM\xC3\x28";
    const std::string bytes(kBinary, sizeof kBinary - 1);
    std::filesystem::create_directories("PQList");
    std::ofstream(std::filesystem::path("PQList") / "Broken.lst", std::ios::binary) << bytes;
    PersonalQuotes* panel = NewPanel();
    MessageBoxCapture prompts;
    // Saved on a page, opened again with it.
    ASSERT_TRUE(panel->SetParam("Broken[]"));
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsBusy(); }));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].text.find("is not text in UTF-8 or UTF-16"), std::string::npos);
    EXPECT_EQ(panel->m_ListName->GetLabelText(), "");
    EXPECT_EQ(panel->GetParam().BeforeFirst('['), "");

    // The customer picks a stock and saves: asked for a name, cancelled.
    panel->AddStock("BBCA");
    int asked = 0;
    prompts.OnDialog(
        [&](wxDialog& dialog)
        {
            asked += dynamic_cast<PersonalQuoteNameDlg*>(&dialog) != nullptr;
            return static_cast<int>(wxID_CANCEL);
        });
    Click(panel->m_SaveButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(FileText("Broken"), bytes);
}

// A list of 20,000 codes, nearly all no stock: it loads off the GUI thread
// and is listed in one change, so the window keeps answering; only the
// stocks are subscribed, the others are named, and the list stops at its
// size, which the customer is told, the file left as it is.
TEST_F(PersonalQuotesTest, ATwentyThousandCodeListLoadsWithoutStallingTheWindow)
{
    std::string line;
    for (int i = 0; i < 20000; ++i)
    {
        if (i > 0)
            line += ',';
        // Appended piece by piece: g++ 12 at -O3 warns of an overflow in
        // "X" + std::to_string(...) that cannot happen.
        if (i == 0)
            line += "BBCA";
        else if (i == 700)
            line += "TLKM";
        else
            line += 'X' + std::to_string(100000 + i);
    }
    std::filesystem::create_directories("PQList");
    std::ofstream(std::filesystem::path("PQList") / "Huge.lst", std::ios::binary) << line << "\r\n";
    PersonalQuotes* panel = NewPanel();
    MessageBoxCapture prompts;

    GuiThreadAnswer watch;
    ASSERT_TRUE(panel->SetParam("Huge[]"));
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsBusy(); }));
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    watch.Stop();
    EXPECT_LT(watch.LongestWorkBetweenTicks(), std::chrono::milliseconds(200))
        << std::chrono::duration_cast<std::chrono::milliseconds>(watch.LongestWorkBetweenTicks()).count()
        << " ms";

    EXPECT_EQ(panel->GetTable().GetCodes().size(), PersonalQuoteGridTableDT::kMaxCodes);
    EXPECT_EQ(panel->GetTable().GetCodes().front(), "BBCA");
    EXPECT_EQ(panel->GetHeldKeys(), (Codes{"SQ.BBCA.RG", "SQ.TLKM.RG"}));
    EXPECT_EQ(m_Engine.GetSubscriptions().Registry().size(), 2u);
    EXPECT_EQ(Shown(*panel), (Codes{"BBCA", "TLKM"}));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    const std::string& told = prompts.Messages()[0].text;
    EXPECT_NE(told.find("names 1998 codes that are no listed stocks: X100001, X100002,"), std::string::npos)
        << told;
    EXPECT_NE(told.find("holds 20000 codes, more than the 2000 a list can hold"), std::string::npos) << told;
    // Cut to its size, the list is no copy of the file: no name to save it under.
    EXPECT_EQ(panel->m_ListName->GetLabelText(), "");
    EXPECT_EQ(FileText("Huge"), line + "\r\n");

    // A full list takes no more, and says why.
    panel->AddStock("ASII");
    EXPECT_EQ(Holds("ASII"), 0);
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[1].text, "A list holds at most 2000 stocks; ASII was not added.");
}

// "Save List As...", a blank name refused, "Save List As..." again: the
// "List Name" dialog opens centred on its window every time, on a desktop
// with a window manager, through real clicks and keys.
TEST_F(PersonalQuotesTest, TheListNameDialogOpensCentredOnItsWindowEachTime)
{
    WindowManager desktop;
    // A frame shown before the manager ran is one it never placed, and a
    // dialog centred on it lands where the manager puts unplaced windows.
    m_Frame->Destroy();
    PumpEvents();
    MakeFrame();
    m_Frame->SetSize(360, 300, 900, 300);
    PersonalQuotes* panel = NewPanel();
    ASSERT_TRUE(ShowOnScreen(*m_Frame));
    panel->AddStock("BBCA");
    PumpEvents(5);

    const wxRect onScreen = panel->GetScreenRect();
    const wxPoint centre = onScreen.GetPosition() + onScreen.GetSize() / 2;
    const auto centred = [&](const WindowManager::Rect& dialog)
    {
        return std::abs(dialog.x + dialog.width / 2 - centre.x) <= 40 &&
               std::abs(dialog.y + dialog.height / 2 - centre.y) <= 40;
    };
    // Each dialog as the window manager placed it, noted once it has been up
    // half a second and either lies centred or has had 20 s to get there (a
    // loaded window manager carries out the dialog's move back from where it
    // mapped it late); then its "Ok" clicked with the name left blank, and the
    // refusal answered with Return.
    std::vector<WindowManager::Rect> opened;
    int ticksUp = 0;
    std::chrono::steady_clock::time_point upSince;
    bool noted = false;
    bool answering = false;
    int refusals = 0;
    wxTimer watch;
    watch.Bind(
        wxEVT_TIMER,
        [&](wxTimerEvent&)
        {
            if (!ShownMessageBoxes().empty())
            {
                if (!answering)
                    wxUIActionSimulator().Char(WXK_RETURN);
                answering = true;
                return;
            }
            if (answering)
                ++refusals;
            answering = false;
            PersonalQuoteNameDlg* dialog = nullptr;
            for (wxWindow* top : wxTopLevelWindows)
                if (auto* names = dynamic_cast<PersonalQuoteNameDlg*>(top); names && names->IsShownOnScreen())
                    dialog = names;
            if (dialog == nullptr)
            {
                ticksUp = 0;
                noted = false;
                return;
            }
            if (noted)
                return;
            if (++ticksUp == 1)
                upSince = std::chrono::steady_clock::now();
            if (ticksUp < 5)
                return;
            std::optional<WindowManager::Rect> placed;
            for (const WindowManager::Window& window : desktop.Windows(getpid()))
                if (window.title == "List Name")
                    placed = window.client;
            if (!placed ||
                (!centred(*placed) && std::chrono::steady_clock::now() - upSince < std::chrono::seconds(20)))
                return;
            opened.push_back(*placed);
            noted = true;
            const wxRect ok = dialog->FindWindow(PersonalQuoteNameDlg::OkId)->GetScreenRect();
            wxUIActionSimulator input;
            input.MouseMove(ok.GetPosition() + ok.GetSize() / 2);
            input.MouseClick();
        });
    watch.Start(100);
    for (int attempt = 1; attempt <= 3; ++attempt)
    {
        SCOPED_TRACE(attempt);
        CustomerInput::Click(*panel->m_SaveAsButton);
        ASSERT_TRUE(PumpUntil([&] { return refusals == attempt; }));
    }
    watch.Stop();

    ASSERT_EQ(opened.size(), 3u);
    for (const WindowManager::Rect& dialog : opened)
    {
        EXPECT_NEAR(dialog.x + dialog.width / 2, centre.x, 40) << dialog.x << "," << dialog.y;
        EXPECT_NEAR(dialog.y + dialog.height / 2, centre.y, 40) << dialog.x << "," << dialog.y;
    }
    EXPECT_FALSE(std::filesystem::exists("PQList/.lst"));
}

TEST(PersonalQuoteTextsTest, StatesExportsAndSheets)
{
    namespace T = PersonalQuoteTexts;
    struct Case
    {
        const char* text;
        const char* name;
        const char* settings;
        bool load;
    };
    const Case cases[] = {
        {"LQ[FixCol=3;]", "LQ", "FixCol=3;", true},
        {"[x]", "", "x", false},
        {"LQ", "LQ", "", false},
        {"LQ[]", "LQ", "", false},
    };
    for (const Case& c : cases)
    {
        const T::State state = T::ParseState(c.text);
        EXPECT_EQ(state.name, c.name) << c.text;
        EXPECT_EQ(state.settings, c.settings) << c.text;
        EXPECT_EQ(state.loadSettings, c.load) << c.text;
    }
    EXPECT_EQ(T::ExportName("LQ", 2026, 3, 5), "PersonalQuote_LQ_2026_0003_0005.xlsx");
    EXPECT_EQ(T::SheetName("LQ"), "LQ");
    EXPECT_EQ(T::SheetName("a:b*c?[d]'"), "a_b_c__d__");
    EXPECT_EQ(T::SheetName(std::string(40, 'x')).size(), 31u);
}
} // namespace personal_quotes_test
