/*
 * Fits one shared filter bar to two kinds of window. For each kind, one function names the parts
 * the bar is to be built of and another shows, hides and presets its controls; the date-range pair
 * starts from the stock pair and adds to it.
 */
#include "panels/market/StockPanelBar.h"

#include <initializer_list>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "ui/BoardPanel.h"
#include "ui/CustomButton.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/core/ExchangeDateTime.h"

void PrepareStockPanelBar(BoardPanel& bar, bool negotiatedToggle)
{
    bar.m_stockCombo->Show();
    bar.m_stockCombo->Enable();
    bar.m_boardAll->Hide();
    bar.m_boardRG->Show();
    bar.m_boardNG->Show(negotiatedToggle);
    bar.m_boardTN->Show();
    // A bar may be built without the controls these windows never show.
    for (wxWindow* hidden : std::initializer_list<wxWindow*>{
             bar.m_accountCombo, bar.m_startDatePicker, bar.m_endDatePicker, bar.m_fdChoice, bar.m_goButton})
    {
        if (hidden != nullptr)
            hidden->Hide();
    }
    bar.m_exportButton->Hide();
    // The search for the row is not recursive, so m_stockModeSizer must be a direct item of the
    // bar's own sizer.
    bar.GetSizer()->Show(bar.m_stockModeSizer, false);
    bar.m_oneStockRadio->SetValue(true);
    bar.m_allStocksRadio->SetValue(false);
    bar.SetBoard(1);
    bar.Layout();
}

void PrepareDateRangeBar(BoardPanel& bar)
{
    // Has to come first: it hides the date pickers, "Go" and the export button, which are shown
    // again below.
    PrepareStockPanelBar(bar, true);
    const wxDateTime today = ExchangeToday();
    // No null test here: the bar must have been built with at least DateRangeBarParts.
    for (wxDatePickerCtrl* picker : {bar.m_startDatePicker, bar.m_endDatePicker})
    {
        picker->SetValue(today);
        picker->Show();
    }
    // Setting a picker's value sends no date event, so the stored dates are set by hand.
    bar.m_startDate = today;
    bar.m_endDate = today;
    bar.m_goButton->Show();
    bar.m_exportButton->Show();
    bar.Layout();
}

BoardPanelParts StockPanelBarParts()
{
    BoardPanelParts parts = BoardPanelParts::None();
    parts.stock = true;
    return parts;
}

BoardPanelParts DateRangeBarParts()
{
    BoardPanelParts parts = StockPanelBarParts();
    parts.dates = true;
    parts.go = true;
    return parts;
}
