// Every kind of grid on a workspace page crowded with other windows, its
// rows filled with the widest figures a busy day brings, at the widths of
// the commonest screens and in a pane narrowed after a wide start: what the
// grid's painting draws in each cell, label and summary box (as its own text
// layout laid it out, told through the grid's text probe) is the whole value
// or carries its overflow mark, lies inside its box, and no two summary
// boxes overlap. A grid fitted to its page shows its figures whole and
// scrolls sideways with a bar where they do not fit.
#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "engine/stream/StreamConnection.h"
#include "orders/ETFOrderListDlg.h"
#include "orders/EtfOrderServices.h"
#include "panels/market/SelectedQuote.h"
#include "tables/ColumnSchema.h"
#include "tables/DataTable.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "ui/BoardPanel.h"
#include "ui/CustomButton.h"
#include "ui/CustomFixed.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridCellRenderer.h"
#include "ui/CustomGridTableDT.h"
#include "ui/CustomPanel.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/UltimateGrid.h"
#include "ui/UltimateScrollBar.h"
#include "ui/core/CellTextFit.h"
#include "workspace/IFMWorkspacePanel.h"

namespace crowded_page_figures_test
{
using namespace std::chrono_literals;

constexpr const char* kRegular = "0011D0001";
/// demo08's ETF account.
constexpr const char* kEtfAccount = "0088E010";

/// A kind of grid: the window that shows it, opened on the page as its
/// creator opens it (with `param`), or the ETF order list for PanelKind::Count.
struct GridKind
{
    const char* name;
    PanelKind kind;
    const char* param;
    /// What the customer does before the window shows rows; may be null.
    void (*prepare)(wxWindow& window) = nullptr;
    /// The name of its picture at 1366 x 768, with the broker's own figures; none for null.
    const char* screenshot = nullptr;
};

/// A real click on the filter bar's "Go": the broker ranking fetches the day's figures.
void ClickGo(wxWindow& window)
{
    const std::vector<BoardPanel*> bars = PanelsOf<BoardPanel>(window);
    ASSERT_FALSE(bars.empty());
    const wxRect go = bars.front()->m_goButton->GetScreenRect();
    ClickOnScreen(go.GetPosition() + go.GetSize() / 2);
}

std::ostream& operator<<(std::ostream& out, const GridKind& kind)
{
    return out << kind.name;
}

/// What a busy day writes into each type of number cell, by row: amounts of
/// trillions of rupiah, either sign; prices of the dearest stocks and the
/// composite; counts beyond a million.
void PutWide(DataRow& row, int column, short type, int n)
{
    static const double amounts[] = {2549903761500.0, 1174868471600.0,  -32083305150.0,
                                     7344986933300.0, 13439200000000.0, -1380200103100.0};
    static const float prices[] = {52075.0F, 7236.76F, 1217.2222F, 26025.0F};
    static const int counts[] = {9876543, 1234567, 2147483, 7654321};
    switch (type)
    {
    case ColumnType::Double:
        row.SetDouble(column, amounts[n % 6]);
        break;
    case ColumnType::Float:
        row.SetFloat(column, prices[n % 4]);
        break;
    case ColumnType::Int:
        row.SetInt(column, counts[n % 4]);
        break;
    case ColumnType::Int64:
        row.SetInt64(column, static_cast<std::int64_t>(amounts[n % 6]));
        break;
    default:
        break;
    }
}

/// Fills every number cell `grid` shows (its rows' key aside) with wide
/// figures; a grid without rows gets a few, named at length.
void FillWide(CustomGrid& grid)
{
    if (grid.GetGridTable() == nullptr)
        return;
    GridRowView& view = grid.GetGridTable()->GetRowView();
    DataTable* table = view.GetDataTable();
    if (table == nullptr)
        return;
    std::set<int> columns;
    for (int c = 0; c < view.GetColumnCount(); ++c)
        if (const GridColumn* column = view.GetColumn(c); column != nullptr && column->dataColumn >= 0)
            columns.insert(column->dataColumn);
    DataTable::ScopedLock lock(*table);
    const ColumnSchema& schema = table->GetSchema();
    const int key = table->GetKeyColumn();
    for (int r = 0; r < table->GetRowCount(); ++r)
        for (const int column : columns)
            if (column != key && column < schema.GetColumnCount())
                PutWide(*table->GetRow(r), column, schema.GetType(column), r);
    for (int n = table->GetRowCount(); n < 4; ++n)
    {
        DataRow* row = table->BeginRow();
        for (int column = 0; column < schema.GetColumnCount(); ++column)
        {
            const short type = schema.GetType(column);
            if (column == key && type == ColumnType::Text)
            {
                std::string code = "W";
                code += std::to_string(n);
                row->SetString(column, code);
            }
            else if (column == key)
                PutWide(*row, column, type, 900 + n);
            else if (type == ColumnType::Text)
                row->SetString(column, "PT Bank Rakyat Indonesia (Persero) Tbk. Seri B");
            else
                PutWide(*row, column, type, n);
        }
        table->CommitRow();
    }
    table->IncrementVersion();
}

/// Whether `shown` is what a cell holding `whole` may show: the whole text, a
/// figure's overflow mark (or as much of it as fits), or a start of any other
/// text with the ellipsis after it.
bool ShowsWholeOrMarked(const wxString& whole, const wxString& shown)
{
    if (shown == whole)
        return true;
    if (!shown.empty() && shown.find_first_not_of('#') == wxString::npos)
        return ShowsOnlyWhole(whole);
    wxString start;
    return shown.EndsWith(kTextEllipsis, &start) && !ShowsOnlyWhole(whole) && whole.StartsWith(start);
}

class CrowdedPageFiguresTest : public SimBrokerTest, public ::testing::WithParamInterface<GridKind>
{
protected:
    void SetUp() override
    {
        TIKOProClass& engine = m_Host.m_Engine;
        // Figures in the Indonesian format, where a cut one still looks whole.
        engine.GetDisplay().SetNumberLocale(DotLocale());
        if (IsEtfList())
        {
            // demo08 holds the ETF account, from its own device.
            ASSERT_EQ(LogInOnSim(engine, m_Sim, "demo08", "Tickora#08",
                                 "d2c4e6f8-0a1b-4c3d-8e5f-a7b9c1d3e5f7", 20s),
                      1);
            ASSERT_EQ(engine.LoadAccList(), 1);
            ASSERT_EQ(engine.StorePin(kEtfAccount, "975310"), 1);
            ASSERT_GT(engine.InitETFList2(), 0);
        }
        else
        {
            ASSERT_TRUE(LogInWithAccountsOnSim(engine, m_Sim, "demo01", "Tickora#01"));
            // The lists the program loads at its start: the stocks' shares and the brokers' names.
            ASSERT_EQ(engine.InitStockList(), 1);
            ASSERT_EQ(engine.InitBrokerList(), 1);
            engine.SetCurrentAccount(kRegular);
            engine.GetAccounts().SetPinValid(kRegular, 1);
        }
        engine.GetStream().SetServer("127.0.0.1", std::to_string(m_Sim.StreamPort()));
        ASSERT_TRUE(engine.StartThread());
        ASSERT_TRUE(PumpUntil([&] { return engine.GetStream().IsConnected(); }, 30s));
    }

    void TearDown() override
    {
        if (m_Window != nullptr && m_Window->IsTopLevel())
            m_Window->Destroy();
        PumpEvents();
        m_Host.m_Engine.StopThread();
    }

    static bool IsEtfList() { return GetParam().kind == PanelKind::Count; }

    /// Opens the kind's window on the page; null when none came.
    wxWindow* Open(const GridKind& kind)
    {
        if (kind.kind != PanelKind::Count)
            return m_Crowd.Open<CustomPanel>(kind.kind, wxString::FromUTF8(kind.param));
        TIKOProClass& engine = m_Host.m_Engine;
        // A primary order of the day, with its batch and its shares.
        EXPECT_EQ(engine.EtfNewOrder(kEtfAccount, "5", "0", "0", "3", "XIIT"), 1);
        const EtfOrderServices services{
            engine.GetSubscriptions(), engine.GetReference(), engine.GetAccounts(),      engine.GetServers(),
            engine.GetSession(),       engine.GetReplies(),   engine.GetRequestJoiner(), DotLocale()};
        auto* list = new ETFOrderListDlg(&m_Crowd.Page(), services);
        EXPECT_TRUE(ShowOnScreen(*list));
        // Over the page, as large as a laptop's screen.
        list->SetSize(wxRect(0, 0, 1366, 768));
        PumpEvents();
        // The account picked, as the picker tells its parent; then the
        // primary's row clicked for its batch, the batch's for its shares.
        list->m_AccountCombo->SetValue(kEtfAccount);
        QueueTIKOProComboEvent(*list->m_AccountCombo, 1);
        for (const auto& [grid, id] : {std::pair{ETFOrderListDlg::OrderGrid, "E810001"},
                                       std::pair{ETFOrderListDlg::BatchGrid, "B810001"}})
        {
            CustomGrid& cells = *list->GetGrid(grid);
            int row = -1;
            EXPECT_TRUE(PumpUntil(
                [&]
                {
                    list->RefreshGrids();
                    row = -1;
                    for (int r = 0; r < cells.GetNumberRows(); ++r)
                        if (cells.GetCellValue(r, 1) == id)
                            row = r;
                    return row >= 0;
                }))
                << id;
            // On a column right of the frozen ones, which take a click as a selection only.
            if (row >= 0)
                ClickOnScreen(CellOnScreen(cells, row, cells.FixCol + 1, cells.FixCol));
        }
        PumpUntil(
            [&]
            {
                list->RefreshGrids();
                return list->GetGrid(ETFOrderListDlg::UnderlyingGrid)->GetNumberRows() > 0;
            });
        return list;
    }

    /// The window's grids that show on the screen now.
    static std::vector<CustomGrid*> ShownGrids(wxWindow& window)
    {
        std::vector<CustomGrid*> grids;
        for (CustomGrid* grid : PanelsOf<CustomGrid>(window))
            if (grid->IsShownOnScreen() && grid->GetGridTable() != nullptr)
                grids.push_back(grid);
        return grids;
    }

    /// Repaints every part of `grid` at once.
    static void RepaintWhole(CustomGrid& grid)
    {
        grid.RefreshWithOverlays();
        for (wxWindow* window :
             {static_cast<wxWindow*>(grid.GetGridWindow()),
              static_cast<wxWindow*>(grid.GetGridColLabelWindow()),
              static_cast<wxWindow*>(grid.GetFixedHeader()), static_cast<wxWindow*>(grid.GetFixedCells()),
              static_cast<wxWindow*>(grid.GetSummaryBar())})
        {
            window->Refresh();
            window->Update();
        }
    }

    /// Lets every grid commit its rows and fit what it painted, until the widths stay.
    static void Settle(const std::vector<CustomGrid*>& grids)
    {
        const auto widths = [&]
        {
            std::vector<int> all;
            for (const CustomGrid* grid : grids)
                for (int c = 0; c < grid->GetNumberCols(); ++c)
                    all.push_back(grid->GetColSize(c));
            return all;
        };
        for (int round = 0; round < 8; ++round)
        {
            PumpUntil(
                [&] {
                    return std::none_of(grids.begin(), grids.end(),
                                        [](CustomGrid* g) { return g->IsRefreshBusy(); });
                },
                10s);
            const std::vector<int> before = widths();
            for (CustomGrid* grid : grids)
                RepaintWhole(*grid);
            PumpEvents(5);
            if (widths() == before)
                return;
        }
    }

    /// What the customer reads in every grid of `window` now, checked.
    void ExpectNoFigureCut(wxWindow& window, const std::string& step)
    {
        SCOPED_TRACE(step);
        const std::vector<CustomGrid*> grids = ShownGrids(window);
        ASSERT_FALSE(grids.empty());
        // As the windows' own timers do after their tables change.
        for (CustomGrid* grid : grids)
        {
            FillWide(*grid);
            grid->StartRefresh();
        }
        Settle(grids);
        int cells = 0;
        for (CustomGrid* grid : grids)
        {
            std::vector<DrawnGridText> drawn;
            grid->SetTextProbe([&](const DrawnGridText& text) { drawn.push_back(text); });
            RepaintWhole(*grid);
            grid->SetTextProbe({});
            const std::string name = grid->GetGridTable()->GetColLabelValue(0).utf8_string() + "... grid";
            // A window painted twice tells of its texts twice: each cell and box counts once.
            std::map<std::tuple<const wxWindow*, int, int, int>, DrawnGridText> latest;
            for (const DrawnGridText& text : drawn)
                latest[{text.window, static_cast<int>(text.part), text.row,
                        text.part == DrawnGridText::Part::Label ? text.box.x : text.col}] = text;
            std::set<std::pair<int, int>> seen;
            std::vector<wxRect> boxes;
            for (const auto& [where, text] : latest)
            {
                const std::string what =
                    name + ": \"" + text.text.utf8_string() + "\" for \"" + text.whole.utf8_string() + "\"";
                EXPECT_TRUE(ShowsWholeOrMarked(text.whole, text.text)) << what;
                EXPECT_GE(text.drawn.x, text.box.x) << what << " starts before its box";
                EXPECT_LE(text.drawn.GetRight(), text.box.GetRight()) << what << " ends past its box";
                // A cell the edge of the cells' view cuts fits its figure into the part in sight.
                const bool cutByTheView =
                    text.part == DrawnGridText::Part::Cell && text.window == grid->GetGridWindow() &&
                    (text.box.x < 0 || text.box.GetRight() >= grid->GetGridWindow()->GetClientSize().x);
                if (grid->FitToPage && ShowsOnlyWhole(text.whole) &&
                    text.part != DrawnGridText::Part::Label && !cutByTheView)
                {
                    EXPECT_EQ(text.text, text.whole) << what << ": a fitted column keeps its figures' width";
                }
                if (text.window == grid->GetGridWindow() && text.text == text.whole &&
                    ShowsOnlyWhole(text.whole))
                {
                    EXPECT_GE(text.drawn.x, 0) << what << " starts before the view";
                    EXPECT_LE(text.drawn.GetRight(), grid->GetGridWindow()->GetClientSize().x - 1)
                        << what << " ends past the view";
                }
                if (text.part == DrawnGridText::Part::Cell)
                    seen.emplace(text.row, text.col);
                if (text.part == DrawnGridText::Part::Summary)
                    boxes.push_back(text.box);
            }
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].Intersects(boxes[j])) << name << ": two summary boxes overlap";
            // Every text cell in sight was drawn through the grid's painting.
            int first = 0;
            int last = -1;
            // What of the cells shows: the cell window less the summary bar lying over it.
            wxRect client(grid->GetGridWindow()->GetClientSize());
            if (const CustomFixed* bar = grid->GetSummaryBar(); bar != nullptr && bar->IsShown())
                client.SetBottom(std::min(client.GetBottom(),
                                          bar->GetPosition().y - grid->GetGridWindow()->GetPosition().y - 1));
            if (grid->GetVisibleRowRange(first, last))
                for (int row = first; row <= last; ++row)
                    for (int col = 0; col < grid->GetNumberCols(); ++col)
                    {
                        wxRect rect = grid->CellToRect(row, col);
                        rect.SetPosition(grid->CalcScrolledPosition(rect.GetPosition()));
                        if (grid->GetColSize(col) <= 0 || !rect.Intersects(client) ||
                            grid->GetCellValue(row, col).empty())
                            continue;
                        wxGridCellRenderer* renderer = grid->GetCellRenderer(row, col);
                        const bool text = dynamic_cast<CustomGridCellRenderer*>(renderer) != nullptr;
                        renderer->DecRef();
                        if (!text)
                            continue;
                        ++cells;
                        EXPECT_EQ(seen.count({row, col}), 1u)
                            << name << ": cell " << row << "," << col << " was not drawn as a text";
                    }
            // Where the columns are wider than the grid, it scrolls sideways with a bar.
            if (auto* host = dynamic_cast<UltimateGrid*>(grid->GetParent());
                host != nullptr && grid->FitToPage && grid->ColumnsOverrunPage())
            {
                EXPECT_TRUE(PumpUntil([&] { return host->GetHorizontalBar()->IsShown(); }, 5s))
                    << name << ": no bar to scroll sideways";
            }
        }
        EXPECT_GT(cells, 0) << "a grid in sight shows rows";

        // A quote box's figures: whole in their labels, or with an ellipsis
        // where digits are left out and the whole figure as the tooltip.
        for (SelectedQuote* quote : PanelsOf<SelectedQuote>(window))
            for (wxStaticText* label : PanelsOf<wxStaticText>(*quote))
            {
                if (!label->IsShownOnScreen() || label->GetLabel().empty())
                    continue;
                const wxRect text = LabelTextOnScreen(*label);
                const wxRect place = label->GetScreenRect();
                std::string what = "quote box \"";
                what += label->GetLabel().utf8_string();
                what += '"';
                EXPECT_GE(text.x, place.x) << what << " starts before its place";
                EXPECT_LE(text.GetRight(), place.GetRight()) << what << " ends past its place";
                if (LabelTextEllipsized(*label) && IsFigureText(label->GetLabel()))
                {
                    EXPECT_TRUE(PumpUntil([&] { return label->GetToolTipText() == label->GetLabel(); }, 5s))
                        << what << ": no tooltip with the whole figure";
                }
            }
    }

    PlainMainFormHost m_Host;
    CrowdedWorkspacePage m_Crowd{m_Host, m_Sim};
    MessageBoxCapture m_Capture;
    wxWindow* m_Window = nullptr;
};

TEST_P(CrowdedPageFiguresTest, EveryFigureShowsWholeOrMarkedAtEveryWidth)
{
    m_Window = Open(GetParam());
    ASSERT_NE(m_Window, nullptr);
    if (GetParam().prepare != nullptr)
        GetParam().prepare(*m_Window);
    // Its rows from the simulated broker first, where it has any to give.
    PumpUntil(
        [&]
        {
            const std::vector<CustomGrid*> grids = ShownGrids(*m_Window);
            return std::any_of(grids.begin(), grids.end(),
                               [](CustomGrid* grid)
                               { return !grid->GetGridTable()->GetRowView().GetShownRows().empty(); });
        },
        10s);
    wxFrame& frame = m_Crowd.Frame();
    if (GetParam().screenshot != nullptr)
    {
        // The broker's own figures on a laptop's screen, every sum taken.
        frame.SetSize(wxRect(0, 0, 1366, 768));
        const std::vector<CustomGrid*> grids = ShownGrids(*m_Window);
        PumpUntil(
            [&]
            {
                for (CustomGrid* grid : grids)
                {
                    const GridRowView& rows = grid->GetGridTable()->GetRowView();
                    for (int c = 0; c < rows.GetColumnCount(); ++c)
                        if (rows.GetColumn(c)->summaryType != SummaryType::None &&
                            rows.GetSummaryValue(c) == 0)
                            return false;
                }
                return true;
            },
            20s);
        Settle(grids);
        SaveScreenshot(m_Window->IsTopLevel() ? m_Window : &frame, GetParam().screenshot);
    }
    // A wide start, the laptop's screen, then a pane narrowed to a third and
    // to a docked pane's width.
    for (const int width : {1600, 1366, 560, 300})
    {
        frame.SetSize(wxRect(0, 0, width, 768));
        if (m_Window->IsTopLevel())
            m_Window->SetSize(wxRect(0, 0, width, 768));
        PumpEvents(5);
        ExpectNoFigureCut(*m_Window, std::to_string(width) + " px");
    }
}

INSTANTIATE_TEST_SUITE_P(
    GridKinds, CrowdedPageFiguresTest,
    ::testing::Values(GridKind{"StockQuote", PanelKind::StockQuote, "", nullptr, "stock-quote-1366x768"},
                      GridKind{"BrokerRanking", PanelKind::BrokerQuotes, "", ClickGo,
                               "broker-ranking-1366x768"},
                      GridKind{"IndexQuotes", PanelKind::IndexQuotes, ""},
                      GridKind{"RunningTrade", PanelKind::RunningTrade, ""},
                      // Brought back from saved pages whose widths a wide screen left.
                      GridKind{"TransactionDetails", PanelKind::TransactionDetails,
                               "BBCA.RG{60:50}[FitToPage=1;Columns=(0:142:0|1:142:1|2:142:2|3:142:3|4:142:4|"
                               "5:142:5|6:142:6|7:142:7|8:142:8|9:142:9|10:142:10|11:142:11);][][]"},
                      GridKind{"CompleteBook", PanelKind::CompleteBook,
                               "BBCA.RG{50:50}[FitToPage=1;Columns=(0:284:0|1:284:1|2:284:2|3:284:3|4:284:4|"
                               "5:284:5);][][][0]"},
                      GridKind{"OrderList", PanelKind::OrderList, kRegular},
                      GridKind{"Portfolio", PanelKind::Portfolio, kRegular},
                      GridKind{"ConditionalOrderList", PanelKind::ConditionalOrderList, kRegular},
                      GridKind{"Funds", PanelKind::Reksadana, kRegular},
                      GridKind{"EIPO", PanelKind::EIPO, kRegular},
                      GridKind{"EtfOrderList", PanelKind::Count, "", nullptr, "etf-order-list-1366x768"}),
    [](const ::testing::TestParamInfo<GridKind>& kind) { return std::string(kind.param.name); });
} // namespace crowded_page_figures_test
