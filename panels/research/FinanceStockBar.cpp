/*
 * Switches a shared filter bar to picking a single stock by presetting, showing and hiding the
 * bar's own controls, then lays it out once at the end.
 */
#include "panels/research/FinanceStockBar.h"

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

void PrepareFinanceStockBar(BoardPanel& bar, bool goAndExport)
{
    for (wxWindow* hidden : std::initializer_list<wxWindow*>{
             bar.m_boardAll, bar.m_boardRG, bar.m_boardNG, bar.m_boardTN, bar.m_accountCombo,
             bar.m_startDatePicker, bar.m_endDatePicker, bar.m_fdChoice})
        hidden->Hide();
    bar.GetSizer()->Show(bar.m_stockModeSizer, false);
    // SetValue sends no wx event, so presetting these radios runs no click handler.
    bar.m_allStocksRadio->SetValue(false);
    bar.m_oneStockRadio->SetValue(true);
    bar.m_stockCombo->Show();
    bar.m_stockCombo->Enable();
    bar.m_goButton->Show(goAndExport);
    bar.m_exportButton->Show(goAndExport);
    // Showing or hiding a window does not move its neighbours; this closes the gaps.
    bar.Layout();
}
