#include "app/BannerLoader.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include "app/ScaledAnimationCtrl.h"
#include "app/core/BannerCache.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"

void LoadBanners(TIKOProClass& engine, std::map<int, wxAnimation>& tickerAnimations)
{
    for (const int key : LoadBannerMaps(engine))
    {
        const wxString file = wxString::FromUTF8(engine.GetDisplay().GetTickerBanners().at(key).ImageFile);
        // A missing or damaged picture only means a banner without animation.
        const wxLogNull quiet;
        wxAnimation animation = ScaledAnimationCtrl::CreateCompatibleAnimation();
        if (wxFileExists(file) && animation.LoadFile(file, wxANIMATION_TYPE_GIF) && animation.IsOk())
            tickerAnimations[key] = animation;
    }
}
