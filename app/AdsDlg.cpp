#include "app/AdsDlg.h"

#include <wx/image.h>
#include <wx/statbmp.h>

#include "engine/display/Display.h"
#include "ui/core/WebLink.h"

AdsDlg::AdsDlg(const Display& display, const wxString& title, wxWindow* parent)
    : AdsDlgUI(title, wxDefaultPosition, wxDefaultSize, parent), m_Banners(display.GetPopupBanners())
{
}

AdsDlg* AdsDlg::ShowOver(const Display& display, wxWindow& parent)
{
    auto* ads = new AdsDlg(display, wxEmptyString, &parent);
    ads->StartAdTimer(5000);
    ads->Show();
    ads->Raise();
    return ads;
}

void AdsDlg::OnDismiss()
{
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
