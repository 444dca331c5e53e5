#include "panels/market/StockQuoteUI.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include "ui/BoardPanel.h"
#include "ui/FlowSizer.h"
#include "ui/TIKOProBoardCombo.h"
#include "ui/TIKOProIndexCombo.h"
#include "ui/TIKOProSectorCombo.h"
#include "ui/TIKOProSubSectorCombo.h"
#include "ui/TIKOProWatchListCombo.h"
#include "ui/UltimateGrid.h"

namespace
{
/// Room for a picker's arrow and a few letters of its choice.
constexpr int MinPickerWidth = 60;
} // namespace

StockQuoteUI::StockQuoteUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts)
    : CustomPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_RefreshTimer(this, kRefreshTimerId), m_ClearMarksTimer(this, kClearMarksTimerId)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    // The pickers and the bar flow onto more rows in a narrow pane.
    auto* filters = new FlowSizer;
    m_TradeBoardPicker =
        new TIKOProBoardCombo(this, kTradeBoardPickerId, wxEmptyString, wxDefaultPosition, wxSize(146, 21));
    m_SectorPicker =
        new TIKOProSectorCombo(this, kSectorPickerId, wxEmptyString, wxDefaultPosition, wxSize(146, 21));
    m_SubSectorPicker = new TIKOProSubSectorCombo(this, kSubSectorPickerId, wxEmptyString, wxDefaultPosition,
                                                  wxSize(261, 21));
    m_IndexPicker =
        new TIKOProIndexCombo(this, kIndexPickerId, wxEmptyString, wxDefaultPosition, wxSize(146, 21));
    m_NotationsPicker = new TIKOProWatchListCombo(this, kNotationsPickerId, wxEmptyString, wxDefaultPosition,
                                                  wxSize(146, 21));
    // Only the board toggles and the export button of the bar are shown.
    m_BoardPanel = new BoardPanel(this, reference, accounts, BoardPanelParts::None());
    for (wxWindow* item :
         std::initializer_list<wxWindow*>{m_TradeBoardPicker, m_SectorPicker, m_SubSectorPicker,
                                          m_IndexPicker, m_NotationsPicker, m_BoardPanel})
        filters->Add(item, 1, wxEXPAND);
    // The pickers' first sizes are their widths with room to spare, not their
    // least: a narrow board shrinks them, never the board toggles beside them
    // ("NG" and "TN" were cut off at the main window's first width).
    for (wxWindow* picker : std::initializer_list<wxWindow*>{
             m_TradeBoardPicker, m_SectorPicker, m_SubSectorPicker, m_IndexPicker, m_NotationsPicker})
        picker->SetMinSize(wxSize(MinPickerWidth, picker->GetMinSize().y));
    main->Add(filters, 0, wxEXPAND);
    m_GridHost = new UltimateGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxWANTS_CHARS | wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL, "StockQuoteGrid");
    main->Add(m_GridHost, 1, wxEXPAND);
    SetSizer(main);
    Layout();

    m_Menu = std::make_unique<wxMenu>();
    m_Menu->Append(kOrderBookId, _("Order Book"));
    m_Menu->Append(kTradeBookId, _("Trade Book"));
    m_Menu->Append(kCompleteBookId, _("Complete Book"));

    Bind(wxEVT_ERASE_BACKGROUND, &StockQuoteUI::OnEraseBackground, this);
    Bind(wxEVT_SIZE, &StockQuoteUI::OnSize, this);
    Bind(wxEVT_TIMER, &StockQuoteUI::OnRefreshTimer, this, kRefreshTimerId);
    Bind(wxEVT_TIMER, &StockQuoteUI::OnClearMarksTimer, this, kClearMarksTimerId);
    Bind(wxEVT_MENU, &StockQuoteUI::OnOrderBook, this, kOrderBookId);
    Bind(wxEVT_MENU, &StockQuoteUI::OnTradeBook, this, kTradeBookId);
    Bind(wxEVT_MENU, &StockQuoteUI::OnCompleteBook, this, kCompleteBookId);
}

StockQuoteUI::~StockQuoteUI()
{
    m_RefreshTimer.Stop();
    m_ClearMarksTimer.Stop();
    Unbind(wxEVT_ERASE_BACKGROUND, &StockQuoteUI::OnEraseBackground, this);
    Unbind(wxEVT_SIZE, &StockQuoteUI::OnSize, this);
    Unbind(wxEVT_TIMER, &StockQuoteUI::OnRefreshTimer, this, kRefreshTimerId);
    Unbind(wxEVT_TIMER, &StockQuoteUI::OnClearMarksTimer, this, kClearMarksTimerId);
    Unbind(wxEVT_MENU, &StockQuoteUI::OnOrderBook, this, kOrderBookId);
    Unbind(wxEVT_MENU, &StockQuoteUI::OnTradeBook, this, kTradeBookId);
    Unbind(wxEVT_MENU, &StockQuoteUI::OnCompleteBook, this, kCompleteBookId);
}
