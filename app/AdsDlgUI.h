#pragma once

#include <wx/timer.h>

#include "ui/DialogBase.h"

class wxImage;
class wxMouseEvent;
class wxStaticBitmap;

/// Layout of the promotional dialog: one 625 x 521 picture, first
/// "banner/Margin.png", and the picture timer (id 1000, not started). Each
/// handler only lets the event go on; AdsDlg overrides them.
class AdsDlgUI : public DialogBase
{
public:
    /// Centred on `parent`, which it stays above, or on the screen without one.
    explicit AdsDlgUI(const wxString& title, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, wxWindow* parent = nullptr);
    ~AdsDlgUI() override;

    static constexpr int AdTimerId = 1000;

protected:
    /// Loads a picture of any image type without a word when it is missing or
    /// unreadable; false then.
    static bool LoadPicture(const wxString& file, wxImage& image);

    virtual void OnBannerLeftUp(wxMouseEvent& event);
    virtual void OnAdTimer(wxTimerEvent& event);

    wxStaticBitmap* m_Banner;
    wxTimer m_Timer;
};
