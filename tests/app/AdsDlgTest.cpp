// The promotional dialog: its first picture, the rotation through the popup
// banners on each tick of its timer, and clicks that open only web links.
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/weakref.h>

#include "app/AdsDlg.h"
#include "app/OpenModalDialogs.h"
#include "engine/display/Display.h"
#include "tests/app/TestPictures.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/TempWorkDir.h"
#include "ui/ModalPrompt.h"
#include "ui/core/WebLink.h"

namespace
{
const wxColour Grey(128, 128, 128);

/// The dialog with its picture and timer open to the tests.
class Ads : public AdsDlg
{
public:
    using AdsDlg::AdsDlg;
    using AdsDlgUI::m_Banner;
    using AdsDlgUI::m_Timer;

    /// The colour in the middle of the picture shown.
    wxColour Shown() const
    {
        const wxImage image = m_Banner->GetBitmap().ConvertToImage();
        if (!image.IsOk())
            return wxNullColour;
        const int x = image.GetWidth() / 2;
        const int y = image.GetHeight() / 2;
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    void Tick()
    {
        wxTimerEvent event(m_Timer);
        ProcessWindowEvent(event);
    }
    void Click()
    {
        wxMouseEvent event(wxEVT_LEFT_UP);
        event.SetEventObject(m_Banner);
        m_Banner->ProcessWindowEvent(event);
    }
};

class AdsDlgTest : public ::testing::Test
{
protected:
    AdsDlgTest()
    {
        WriteSolidPng("banner/Margin.png", wxSize(625, 521), Grey);
        const std::vector<std::pair<wxColour, std::string>> popups = {
            {Red, "https://www.tickora.example/promo"},
            {Green, "file:///etc/passwd"},
            {Blue, "https://x.example/2"}};
        for (std::size_t i = 0; i < popups.size(); ++i)
        {
            BannerItem banner;
            banner.ImageFile = "banner/p" + std::to_string(i) + ".png";
            banner.Target = popups[i].second;
            // Smaller than the dialog's picture: it is scaled up to fill it.
            WriteSolidPng(banner.ImageFile, wxSize(100, 80), popups[i].first);
            m_Display.GetPopupBanners()[static_cast<int>(i)] = banner;
        }
        m_Dialog = new Ads(m_Display);
    }
    ~AdsDlgTest() override
    {
        m_Dialog->Destroy();
        PumpEvents();
    }

    TempWorkDir m_WorkDir;
    Display m_Display;
    Ads* m_Dialog;
    std::vector<std::string> m_Opened;
    WebLink::ScopedLauncher m_Browser{[this](const std::string& url)
                                      {
                                          m_Opened.push_back(url);
                                          return true;
                                      }};
};

TEST_F(AdsDlgTest, ShowsMarginThenTheNextPopupBannerOnEachTick)
{
    EXPECT_EQ(m_Dialog->GetTitle(), "");
    EXPECT_EQ(m_Dialog->m_Banner->GetSize(), wxSize(625, 521));
    EXPECT_EQ(m_Dialog->Shown(), Grey) << "banner/Margin.png";
    std::vector<wxColour> shown;
    for (int tick = 0; tick < 4; ++tick)
    {
        m_Dialog->Tick();
        shown.push_back(m_Dialog->Shown());
    }
    EXPECT_EQ(shown, (std::vector<wxColour>{Green, Blue, Red, Green})) << "banners 1, 2, 0, 1";
    EXPECT_EQ(m_Dialog->m_Banner->GetBitmap().GetSize(), wxSize(625, 521)) << "scaled to the picture's place";

    // A picture that is gone leaves the one before it.
    std::filesystem::remove("banner/p2.png");
    m_Dialog->Tick();
    EXPECT_EQ(m_Dialog->Shown(), Green);
}

TEST_F(AdsDlgTest, AClickOpensTheCurrentBannersLinkOnlyWhenItIsAWebLink)
{
    m_Dialog->Click();
    EXPECT_EQ(m_Opened, std::vector<std::string>{"https://www.tickora.example/promo"})
        << "banner 0 before a tick";
    m_Dialog->Tick();
    m_Dialog->Click();
    EXPECT_EQ(m_Opened.size(), 1u) << "banner 1 links to a local file";
    m_Dialog->Tick();
    m_Dialog->Click();
    EXPECT_EQ(m_Opened.back(), "https://x.example/2");
}

TEST_F(AdsDlgTest, TheStartedTimerRotatesTheBanners)
{
    EXPECT_EQ(m_Dialog->m_Timer.GetId(), 1000);
    // Long enough for the picture of each turn to be drawn even under a
    // sanitizer: a period shorter than a turn's work leaves the event loop
    // nothing but timer events.
    m_Dialog->StartAdTimer(400);
    EXPECT_TRUE(m_Dialog->m_Timer.IsRunning());
    EXPECT_FALSE(m_Dialog->m_Timer.IsOneShot());
    m_Dialog->Show();
    EXPECT_TRUE(PumpUntil([this] { return m_Dialog->Shown() == Green; }, std::chrono::seconds(30)));
}

/// Esc as the user presses it in the dialog.
void PressEscape(wxDialog& dialog)
{
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(escape);
}

TEST_F(AdsDlgTest, EscClosesTheModalDialog)
{
    // A screen without a window manager draws no close box: Esc is the way out.
    m_Dialog->CallAfter(
        [this]
        {
            PressEscape(*m_Dialog);
            if (m_Dialog->IsModal())
                m_Dialog->EndModal(wxID_OK); // Esc did nothing
        });
    EXPECT_EQ(m_Dialog->ShowModal(), wxID_CANCEL);
}

TEST_F(AdsDlgTest, ShownOverTheMainWindowWithoutAModalLoopAndGoneOnEsc)
{
    const OpenModalDialogs modals;
    auto* main = new wxFrame(nullptr, wxID_ANY, "main");
    main->Show();
    const wxWeakRef<AdsDlg> shown = AdsDlg::ShowOver(m_Display, *main, modals);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->IsShown());
    EXPECT_FALSE(shown->IsModal()) << "nothing else waits for it";
    EXPECT_EQ(shown->GetParent(), main) << "it stays above the main window";
    PressEscape(*shown);
    EXPECT_TRUE(PumpUntil([&shown] { return !shown; })) << "closed and gone";

    // One left open goes with its main window.
    const wxWeakRef<AdsDlg> left = AdsDlg::ShowOver(m_Display, *main, modals);
    main->Destroy();
    EXPECT_TRUE(PumpUntil([&left] { return !left; }));
}

/// A main window that asks questions.
class AdsOverMainTest : public AdsDlgTest
{
protected:
    AdsOverMainTest()
    {
        m_Main = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(20, 20), wxSize(900, 700));
        EXPECT_TRUE(ShowOnScreen(*m_Main));
    }
    ~AdsOverMainTest() override
    {
        m_Main->Destroy();
        PumpEvents();
    }

    OpenModalDialogs m_Modals;
    wxFrame* m_Main = nullptr;
};

TEST_F(AdsOverMainTest, AnOpenQuestionIsAnsweredBeforeThePromotionShows)
{
    // A page's message box, then a PIN prompt, still open when the start
    // pages are done: the promotion waits for each.
    wxWeakRef<AdsDlg> ads;
    bool shownWhileAsked = false;
    m_Main->CallAfter(
        [&]
        {
            ads = AdsDlg::ShowOver(m_Display, *m_Main, m_Modals);
            PumpEvents();
            shownWhileAsked = ads && ads->IsShown();
            m_Main->CallAfter([] { ModalPrompt::EndInnermostMessage(); });
        });
    ModalPrompt::ShowMessage(
        "mine.kxw: the windows of account 0011D0001 were not opened; the account is not yours.", "Message",
        wxOK | wxCENTRE, m_Main);
    EXPECT_FALSE(shownWhileAsked) << "not over the message box";
    ASSERT_TRUE(ads);

    wxDialog prompt(m_Main, wxID_ANY, "Input PIN");
    prompt.CallAfter(
        [&]
        {
            PumpEvents();
            shownWhileAsked = ads && ads->IsShown();
            prompt.EndModal(wxID_OK);
        });
    ModalPrompt::ShowModal(prompt);
    EXPECT_FALSE(shownWhileAsked) << "not over the PIN prompt";
    EXPECT_TRUE(PumpUntil([&ads] { return ads && ads->IsShown(); })) << "shown once nothing is asked";
}
} // namespace
