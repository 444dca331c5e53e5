#pragma once

#include <map>

#include "app/AdsDlgUI.h"
#include "engine/display/BannerItem.h"

class Display;

/// The promotional dialog shown once after the first login: it opens on
/// "banner/Margin.png" and each tick of its picture timer shows the next
/// popup banner of the engine (1, 2, ..., the last, then 0 again); a click
/// on the picture opens the current banner's link when it is a web link.
///
/// The application starts the timer (StartAdTimer(5000)), shows the dialog
/// modally through ModalPrompt and destroys it after. Reads the engine's
/// popup banners, which must not change while it lives. GUI thread only.
class AdsDlg : public AdsDlgUI
{
public:
    explicit AdsDlg(const Display& display, const wxString& title = wxEmptyString);

    /// Starts the picture timer, repeating every `milliseconds`.
    void StartAdTimer(int milliseconds);

protected:
    void OnBannerLeftUp(wxMouseEvent& event) override;
    void OnAdTimer(wxTimerEvent& event) override;

private:
    const std::map<int, BannerItem>& m_Banners;
    /// The key of the current popup banner.
    int m_Index = 0;
};
