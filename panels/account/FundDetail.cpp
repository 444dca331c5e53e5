/*
 * Fills the base layout's notebook with one list per fund kind and stores each list under its
 * kind's numeric value. The selected page number is used as an index into the same array, so page
 * order and kind values must agree.
 */
#include "panels/account/FundDetail.h"

#include <wx/aui/auibook.h>

#include "panels/account/FundHistory.h"
#include "panels/account/PortfolioPageLook.h"
#include "ui/CustomAuiNoteBook.h"

FundDetail::FundDetail(wxWindow* parent, const std::locale& numbers, const wxDateTime& today, wxWindowID id,
                       const wxPoint& pos, const wxSize& size)
    : ComponentUI4(parent, id, pos, size), m_Notebook(m_notebook)
{
    for (const FundKind kind : kFundKinds)
    {
        auto* list = new FundHistory(m_Notebook, numbers, today);
        m_Lists[static_cast<std::size_t>(kind)] = list;
        m_Notebook->AddPage(list, wxGetTranslation(FundPageTitle(kind)), false);
    }
}

FundHistory& FundDetail::GetSelectedList() const
{
    const int selected = m_Notebook->GetSelection();
    // No selection (-1) or an index past the end falls back to the first list: with three lists, 2
    // gives the third, 3 the first.
    return *m_Lists[selected > 0 && selected < static_cast<int>(m_Lists.size())
                        ? static_cast<std::size_t>(selected)
                        : 0];
}

void FundDetail::ApplyTheme(const std::string& skin)
{
    PortfolioPageLook::Apply(*this, skin);
    CustomAuiNoteBook::ApplySkinTabArt(*m_Notebook, skin);
    for (FundHistory* list : m_Lists)
        list->ApplyTheme(skin);
    Refresh();
}
