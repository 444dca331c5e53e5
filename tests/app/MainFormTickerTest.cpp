// The main window's ticker against the simulated broker: it fills from the
// feeds the window holds, keeps to the listed world indices and rupiah
// rates, redraws as the market moves, and shows the syariah lines.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "engine/session/Session.h"
#include "engine/session/SessionState.h"
#include "engine/stream/StreamConnection.h"
#include "panels/market/StockTicker.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"

namespace main_form_ticker_test
{

class Host : public PlainMainFormHost
{
public:
    bool IsSyariahUser() const override { return m_Syariah; }
    bool m_Syariah = false;
};

std::vector<std::string> Texts(const TickerPicture& picture)
{
    std::vector<std::string> texts;
    for (const TickerText& text : picture.Texts)
        texts.push_back(text.Text);
    return texts;
}

bool Shows(const TickerPicture& picture, const std::string& text)
{
    const std::vector<std::string> texts = Texts(picture);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class MainFormTickerTest : public SimBrokerTest
{
protected:
    MainFormTickerTest()
    {
        TIKOProClass& engine = m_Host.m_Engine;
        PrepareMainFormTest(engine, m_Sim, m_Dir.Path());
        engine.GetStream().SetServer("127.0.0.1", std::to_string(m_Sim.StreamPort()));
        engine.GetSession().Begin("budi.santoso", {}, "9F2C4A7E1B3D5F60718293A4B5C6D7E8");
        engine.GetSession().SetState(SessionState::LoggedIn);
    }

    /// Opens the main window on the live feeds and waits until its ticker
    /// has drawn every part; checks what the strips hold, that they redraw
    /// when the market moves, and saves a screenshot as `name`.
    void ShowLiveTicker(const std::string& name)
    {
        ASSERT_TRUE(m_Host.m_Engine.StartThread());
        auto* form = new MainForm(m_Host, nullptr, wxID_ANY, wxPoint(0, 0), wxSize(1280, 600));
        form->Show();
        StockTicker* ticker = form->GetTicker();
        ASSERT_NE(ticker, nullptr);
        EXPECT_EQ(ticker->GetSize().GetHeight(), 40);
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                return Shows(ticker->GetUpperPicture(), "USDIDR") &&
                       Shows(ticker->GetUpperPicture(), "N225") && Shows(ticker->GetLowerPicture(), "ISSI") &&
                       !ticker->GetLeftPicture().Texts.empty();
            },
            std::chrono::seconds(60)))
            << ::testing::PrintToString(Texts(ticker->GetUpperPicture()));

        // Only the nine world indices and the six rupiah pairs.
        for (const char* hidden : {"FTSE", "IXIC", "NK.FUT", "AUDIDR", "EURUSD"})
            EXPECT_FALSE(Shows(ticker->GetUpperPicture(), hidden)) << hidden;
        EXPECT_TRUE(Shows(ticker->GetLowerPicture(), "COMPOSITE"));
        EXPECT_TRUE(Shows(ticker->GetLowerPicture(), "TRADE"));

        // The market moves: the strips are drawn again with the new figures, and scroll.
        const std::vector<std::string> before = Texts(ticker->GetLowerPicture());
        const int offset = ticker->GetScroll().GetLowerOffset();
        EXPECT_TRUE(
            PumpUntil([&] { return Texts(ticker->GetLowerPicture()) != before; }, std::chrono::seconds(60)));
        EXPECT_TRUE(PumpUntil([&] { return ticker->GetScroll().GetLowerOffset() != offset; }));

        m_Syariah = Shows(ticker->GetLeftPicture(), "IHSG:") && Shows(ticker->GetLeftPicture(), "ISSI:");
        PumpEvents(10);
        SaveScreenshot(form, name);
        form->Destroy();
        PumpEvents();
    }

    TempWorkDir m_Dir;
    Host m_Host;
    bool m_Syariah = false;
};

TEST_F(MainFormTickerTest, ARegularUserSeesTheCompositeLargeAndTheMarketScroll)
{
    ShowLiveTicker("main-window-ticker");
    EXPECT_FALSE(m_Syariah);
}

TEST_F(MainFormTickerTest, ASyariahUserSeesTheCompositeAndIssiLines)
{
    m_Host.m_Syariah = true;
    ShowLiveTicker("ticker-syariah");
    EXPECT_TRUE(m_Syariah);
}

} // namespace main_form_ticker_test
