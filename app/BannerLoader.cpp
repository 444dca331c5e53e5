/*
 * Runs one fetch step on a worker and finishes on the GUI thread: Start empties m_Fetched and
 * hands over the step, the step fills it, and OnFetched passes the entries to the display, loads
 * the ticker pictures and calls the callback last. No lock guards m_Fetched; that order keeps the
 * threads apart.
 */
#include "app/BannerLoader.h"

#include <utility>

#include <wx/filefn.h>
#include <wx/log.h>

#include "app/ScaledAnimationCtrl.h"
#include "app/core/BannerCache.h"
#include "engine/display/Display.h"

namespace
{
constexpr int PollMilliseconds = 100;
} // namespace

BannerLoader::BannerLoader(const Servers& servers, Display& display,
                           std::map<int, wxAnimation>& tickerAnimations)
    : m_Servers(servers), m_Display(display), m_TickerAnimations(tickerAnimations), m_Fetch(PollMilliseconds)
{
}

void BannerLoader::Start(std::function<void()> onLoaded)
{
    StepSequence& fetch = m_Fetch.Prepare();
    m_OnLoaded = std::move(onLoaded);
    m_Fetched.clear();
    fetch.SetSteps({{"banners", [this](const std::atomic<bool>& stop)
                     {
                         m_Fetched = FetchBanners(m_Servers, &stop);
                     }}});
    m_Fetch.Start([this](int, const std::string&) { OnFetched(); });
}

void BannerLoader::OnFetched()
{
    for (const int key : AddBanners(m_Display, std::exchange(m_Fetched, {})))
    {
        // The keys from AddBanners must be in the ticker map by now: at() throws for one that is
        // not.
        const wxString file = wxString::FromUTF8(m_Display.GetTickerBanners().at(key).ImageFile);
        // A missing or damaged picture only means a banner without animation.
        const wxLogNull quiet;
        wxAnimation animation = ScaledAnimationCtrl::CreateCompatibleAnimation();
        if (wxFileExists(file) && animation.LoadFile(file, wxANIMATION_TYPE_GIF) && animation.IsOk())
            m_TickerAnimations[key] = animation;
    }
    if (m_OnLoaded)
        m_OnLoaded();
}
