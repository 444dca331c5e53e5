/*
 * Puts three settlement days' dates and amounts into the labels built by the base class, and
 * colours them by skin. UpdateValues sets the texts and gives each amount its own colour, while
 * ApplyTheme colours the page, titles and dates. Neither keeps a copy of the data: the labels are
 * the only state.
 */
#include "panels/account/ReceivablePayablePanel.h"

#include <wx/stattext.h>

#include "panels/account/PortfolioPageLook.h"

void ReceivablePayablePanel::UpdateValues(
    const std::array<std::optional<SettlementDay>, kSettlementDays>& days)
{
    // Both arrays follow the order of `days`, so index 1 fills m_T1Date and m_T1Value.
    const std::array<wxStaticText*, kSettlementDays> dates{m_T0Date, m_T1Date, m_T2Date};
    const std::array<wxStaticText*, kSettlementDays> values{m_T0Value, m_T1Value, m_T2Value};
    for (std::size_t day = 0; day < days.size(); ++day)
    {
        if (!days[day])
        {
            dates[day]->SetLabel(wxEmptyString);
            values[day]->SetLabel(wxEmptyString);
            continue;
        }
        dates[day]->SetLabel(wxString::FromUTF8(days[day]->date));
        values[day]->SetLabel(wxString::FromUTF8(days[day]->value.text));
        values[day]->SetForegroundColour(PortfolioPageLook::Colour(days[day]->value.colour));
    }
    // The new texts differ in width from the old, so the columns are laid out again.
    Layout();
    Refresh();
}

void ReceivablePayablePanel::ApplyTheme(const std::string& skin)
{
    const PortfolioLook look = PortfolioLookOf(skin);
    const wxColour background = PortfolioPageLook::Colour(look.background);
    const wxColour foreground = PortfolioPageLook::Colour(look.foreground);
    SetBackgroundColour(background);
    SetForegroundColour(foreground);
    for (wxStaticText* text : {m_T0Title, m_T0Date, m_T1Title, m_T1Date, m_T2Title, m_T2Date})
    {
        text->SetBackgroundColour(background);
        text->SetForegroundColour(foreground);
    }
    // The amounts take only the background, as their text colour carries the sign.
    for (wxStaticText* value : {m_T0Value, m_T1Value, m_T2Value})
        value->SetBackgroundColour(background);
    if (look.tradeDayYellow)
        m_T0Value->SetForegroundColour(PortfolioPageLook::Colour(kHeaderZero));
    Refresh();
}
