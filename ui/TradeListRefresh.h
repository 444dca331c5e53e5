#pragma once

#include <wx/string.h>

/// What a trade-list panel (window type 19) offers the workspace page when
/// the main window has read a fresh trade list. Implemented by the panel
/// alongside `CustomPanel`. GUI thread only.
class TradeListRefresh
{
public:
    virtual ~TradeListRefresh() = default;
    /// The text its account picker shows ("code name").
    virtual wxString GetAccountText() const = 0;
    /// Makes `account` the panel's account and reloads it once,
    /// `intervalMs` later.
    virtual void ReloadAccount(const wxString& account, int intervalMs) = 0;
};
