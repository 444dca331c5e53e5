#pragma once

#include <locale>
#include <map>

#include "engine/display/BannerItem.h"

/// What the windows show the session's data with: the user's number locale
/// and the broker's banners.
///
/// GUI thread only: the banners are filled on it (from what the banner
/// worker fetched) and read by the windows; the locale is set once, by the
/// engine's constructor. A grid's table takes a copy of the locale.
class Display
{
public:
    /// Takes the user's default locale (the classic one when the machine lacks it).
    Display();

    /// The user's default locale; the number formatter takes its grouping and decimal mark.
    const std::locale& GetNumberLocale() const { return m_NumberLocale; }
    /// Replaces the locale for the grids made from now on (tests build their own).
    void SetNumberLocale(const std::locale& locale) { m_NumberLocale = locale; }

    /// Banners by kind, keys 0, 1, ... in list order.
    std::map<int, BannerItem>& GetLoginBanners() { return m_LoginBanners; }
    std::map<int, BannerItem>& GetTickerBanners() { return m_TickerBanners; }
    std::map<int, BannerItem>& GetPopupBanners() { return m_PopupBanners; }
    const std::map<int, BannerItem>& GetLoginBanners() const { return m_LoginBanners; }
    const std::map<int, BannerItem>& GetTickerBanners() const { return m_TickerBanners; }
    const std::map<int, BannerItem>& GetPopupBanners() const { return m_PopupBanners; }

private:
    std::locale m_NumberLocale;
    std::map<int, BannerItem> m_LoginBanners;
    std::map<int, BannerItem> m_TickerBanners;
    std::map<int, BannerItem> m_PopupBanners;
};
