#include "app/AdsDlg.h"

#include <wx/image.h>
#include <wx/statbmp.h>

#include "app/OpenModalDialogs.h"
#include "engine/display/Display.h"
#include "ui/core/WebLink.h"

namespace
{
// How often a promotion that waits looks again whether a question is still open.
constexpr int ShowPollMilliseconds = 100;
} // namespace

AdsDlg::AdsDlg(const Display& display, const wxString& title, wxWindow* parent)
    : AdsDlgUI(title, wxDefaultPosition, wxDefaultSize, parent), m_Banners(display.GetPopupBanners())
{
    m_ShowTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowWhenNothingIsAsked(); });
}

AdsDlg::~AdsDlg()
{
    m_ShowTimer.Stop();
    StopFilteringKeys();
}

AdsDlg* AdsDlg::ShowOver(const Display& display, wxWindow& parent, const OpenModalDialogs& modals)
{
    auto* ads = new AdsDlg(display, wxEmptyString, &parent);
    ads->m_Modals = &modals;
    ads->StartAdTimer(5000);
    ads->ShowWhenNothingIsAsked();
    return ads;
}

bool AdsDlg::IsShownOver(const wxWindow& parent)
{
    for (const wxWindow* child : parent.GetChildren())
        if (dynamic_cast<const AdsDlg*>(child) != nullptr && child->IsShown())
            return true;
    return false;
}

void AdsDlg::ShowWhenNothingIsAsked()
{
    // Shown over an open question it took the focus the question needed,
    // and the question's modal loop kept Esc and clicks from it.
    if (m_Modals != nullptr && m_Modals->Any())
    {
        if (!m_ShowTimer.IsRunning())
            m_ShowTimer.Start(ShowPollMilliseconds);
        return;
    }
    m_ShowTimer.Stop();
    Show();
    Raise();
    if (!m_FilteringKeys)
    {
        wxEvtHandler::AddFilter(this);
        m_FilteringKeys = true;
    }
}

void AdsDlg::StopFilteringKeys()
{
    if (!m_FilteringKeys)
        return;
    wxEvtHandler::RemoveFilter(this);
    m_FilteringKeys = false;
}

int AdsDlg::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_CHAR_HOOK || !IsShown() || (m_Modals != nullptr && m_Modals->Any()))
        return Event_Skip;
    const auto& key = static_cast<const wxKeyEvent&>(event);
    if (key.GetKeyCode() != WXK_ESCAPE || key.HasAnyModifiers())
        return Event_Skip;
    // The customer looking at the promotion presses Esc wherever the focus
    // is: the main window, a page's window, the promotion itself.
    OnDismiss();
    return Event_Processed;
}

void AdsDlg::OnDismiss()
{
    StopFilteringKeys();
    // Nobody waits for one shown without a modal loop: it goes for good.
    if (IsModal())
        EndWith(wxID_CANCEL);
    else
        Destroy();
}

void AdsDlg::StartAdTimer(int milliseconds)
{
    m_Timer.Start(milliseconds, wxTIMER_CONTINUOUS);
}

void AdsDlg::OnBannerLeftUp(wxMouseEvent&)
{
    const auto banner = m_Banners.find(m_Index);
    if (banner != m_Banners.end())
        OpenWebLink(banner->second.Target);
}

void AdsDlg::OnAdTimer(wxTimerEvent&)
{
    ++m_Index;
    if (m_Index >= static_cast<int>(m_Banners.size()))
        m_Index = 0;

    const auto banner = m_Banners.find(m_Index);
    if (banner != m_Banners.end())
    {
        // A missing or unreadable picture leaves the previous one in place.
        wxImage image;
        if (LoadPicture(wxString::FromUTF8(banner->second.ImageFile), image))
        {
            const wxSize size = m_Banner->GetSize();
            m_Banner->SetBitmap(
                wxBitmap(image.Scale(size.GetWidth(), size.GetHeight(), wxIMAGE_QUALITY_NORMAL)));
        }
    }
    Refresh();
}
