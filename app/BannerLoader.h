#pragma once

#include <functional>
#include <map>
#include <vector>

#include <wx/animate.h>

#include "app/core/BannerList.h"
#include "ui/PolledRequest.h"
#include "ui/core/StepSequence.h"

class Display;
class Servers;

/// The start-up's banner load, off the GUI thread: the banner list and every
/// picture not yet in the folder "banner" are fetched on the loader's worker
/// (FetchBanners) whenever the storage host answers, so the login dialog
/// shows at once however slow it is. When they are in, on the GUI thread,
/// the banners go into `display`'s three maps (AddBanners), the GIF of every
/// ticker banner added goes into `tickerAnimations` under its key (a picture
/// that does not load adds no entry; nothing is reported), and `onLoaded`
/// runs so that the windows already shown take them up.
///
/// Destroying the loader cancels a load still out (its transfer ends at
/// once) and joins its worker; nothing then reaches the maps. The concerns
/// and the map outlive the loader. GUI thread only. The animations are of
/// the generic kind, for ScaledAnimationCtrl.
class BannerLoader
{
public:
    BannerLoader(const Servers& servers, Display& display, std::map<int, wxAnimation>& tickerAnimations);

    /// Starts the load (a load still out is dropped first).
    void Start(std::function<void()> onLoaded);
    /// True from Start() until the banners are in (or the load was dropped).
    bool IsLoading() const { return m_Fetch.IsBusy(); }

private:
    void OnFetched();

    const Servers& m_Servers;
    Display& m_Display;
    std::map<int, wxAnimation>& m_TickerAnimations;
    std::function<void()> m_OnLoaded;
    /// Written by the worker's step, read on the GUI thread after it ended.
    std::vector<BannerEntry> m_Fetched;
    /// Last: it cancels and joins its worker before what the step writes goes.
    PolledRequest<StepSequence> m_Fetch;
};
