#pragma once

#include <map>

#include <wx/animate.h>

class TIKOProClass;

/// The banner load before the login dialog is shown: downloads the engine's
/// banner list and every picture that is not yet in the folder "banner" (each
/// on a worker thread it waits for), fills the engine's three banner maps, and
/// loads the GIF animation of every ticker banner added into
/// `tickerAnimations` under the banner's key. A picture that does not load
/// adds no entry; nothing is reported. GUI thread only, before the engine
/// thread starts (the maps are written without a lock).
///
/// The animations are of the generic kind, for ScaledAnimationCtrl.
void LoadBanners(TIKOProClass& engine, std::map<int, wxAnimation>& tickerAnimations);
