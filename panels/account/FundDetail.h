#pragma once

#include <array>
#include <locale>
#include <string>

#include <wx/datetime.h>

#include "panels/account/core/FundHistory.h"
#include "ui/ComponentUI4.h"

class FundHistory;

/// The "Fund Activity" page of the portfolio panel: a notebook of the lists
/// "Deposit", "Withdrawal" and "Dividend" (pages 0 to 2, in FundKind order).
/// GUI thread only.
class FundDetail : public ComponentUI4
{
public:
    /// Each list's year picker runs up to `today`'s year.
    FundDetail(wxWindow* parent, const std::locale& numbers, const wxDateTime& today,
               wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);

    virtual void ApplyTheme(const std::string& skin);

    FundHistory& GetList(FundKind kind) const { return *m_Lists[static_cast<std::size_t>(kind)]; }
    /// The list on the selected sub-page.
    FundHistory& GetSelectedList() const;

    wxAuiNotebook* m_Notebook = nullptr;

private:
    std::array<FundHistory*, kFundKinds.size()> m_Lists{};
};
