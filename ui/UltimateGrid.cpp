#include "ui/UltimateGrid.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

#include "ui/CustomGrid.h"
#include "ui/UltimateScrollBar.h"

namespace
{
/// The colour blended 20% toward white, as lightness 120 gives it.
wxColour LightenedThumb(const wxColour& track)
{
    const auto lighten = [](unsigned char c)
    {
        return static_cast<unsigned char>(255 - 0.8 * (255 - c));
    };
    return wxColour(lighten(track.Red()), lighten(track.Green()), lighten(track.Blue()));
}
} // namespace

UltimateGrid::UltimateGrid(wxWindow* parent, wxWindowID /*id*/, const wxPoint& /*pos*/,
                           const wxSize& /*size*/, long style, const wxString& /*name*/)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      m_syncTimer(this)
{
    SetMinSize(wxSize(10, 10));
    m_Sizer = new wxFlexGridSizer(2, 2, 0, 0);
    m_Sizer->AddGrowableRow(0);
    m_Sizer->AddGrowableCol(0);

    m_grid = new CustomGrid(this, wxID_ANY, wxPoint(0, 0), wxSize(10, 10), style);
    m_grid->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    m_hScrollBar = new UltimateScrollBar(this, wxWindow::NewControlId(), wxDefaultPosition, wxSize(10, 13),
                                         wxHORIZONTAL);
    m_vScrollBar =
        new UltimateScrollBar(this, wxWindow::NewControlId(), wxDefaultPosition, wxSize(13, 10), wxVERTICAL);
    SetScrollBarColours(wxColour(48, 48, 48), wxColour(24, 24, 24));

    m_Sizer->Add(m_grid, 1, wxEXPAND);
    m_Sizer->Add(m_vScrollBar, 0, wxEXPAND);
    m_Sizer->Add(m_hScrollBar, 0, wxEXPAND);
    m_hScrollBar->Hide();
    m_vScrollBar->Hide();
    SetSizer(m_Sizer);

    Bind(wxEVT_SIZE, &UltimateGrid::OnSize, this);
    Bind(wxEVT_PAINT, &UltimateGrid::OnPaint, this);
    for (const auto& type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP,
                             wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
                             wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        Bind(type, &UltimateGrid::OnScroll, this);
    Bind(wxEVT_MOUSEWHEEL, &UltimateGrid::OnMouseWheel, this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { UpdateScrollBars(); }, m_syncTimer.GetId());

    // Bound after the grid's own handlers, so these run first and pass on.
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        m_grid->Bind(type, &UltimateGrid::OnGridActivity, this);
    // The grid takes the wheel itself and scrolls without a native scroll event.
    m_grid->Bind(wxEVT_MOUSEWHEEL, &UltimateGrid::OnGridActivity, this);
    // A grid fitted to its page sets its widths after this panel's size
    // event, or when its figures widen them: its range changes then.
    m_grid->Bind(wxEVT_SIZE, &UltimateGrid::OnGridActivity, this);
    m_grid->Bind(EVT_CUSTOMGRID_COLUMNS_FITTED, &UltimateGrid::OnGridActivity, this);
    m_grid->GetGridWindow()->Bind(wxEVT_KEY_DOWN, &UltimateGrid::OnGridActivity, this);
    m_grid->Bind(wxEVT_KEY_DOWN, &UltimateGrid::OnGridActivity, this);

    m_syncTimer.StartOnce(1);
}

UltimateGrid::~UltimateGrid()
{
    m_syncTimer.Stop();
}

void UltimateGrid::OnGridActivity(wxEvent& event)
{
    event.Skip();
    m_syncTimer.StartOnce(1);
}

void UltimateGrid::UpdateScrollBars()
{
    ScrollBarModel& horizontal = m_hScrollBar->GetModel();
    ScrollBarModel& vertical = m_vScrollBar->GetModel();
    // Decided by the previous sync's state: a bar follows one sync late.
    // The panel is laid out only when a bar comes or goes: each layout sizes
    // the grid anew, and the toolkit repaints every cell in sight for it,
    // which a panel syncing its bars every tick paid for each tick.
    // A grid fitted to its page scrolls sideways only where the fit held
    // columns at their labels' and figures' widths: its range counts a
    // margin the fit leaves out.
    const bool sideways =
        m_grid->FitToPage ? m_grid->ColumnsOverrunPage() : horizontal.visibilityPage < horizontal.range;
    bool shownOrHidden = m_hScrollBar->Show(sideways);
    shownOrHidden = m_vScrollBar->Show(vertical.visibilityPage < vertical.range) || shownOrHidden;
    if (shownOrHidden)
        Layout();

    int x = 0;
    int y = 0;
    m_grid->GetViewStart(&x, &y);
    // A bar whose state changed draws it anew.
    const auto sync = [](UltimateScrollBar& bar, ScrollBarModel& model, int position, int page, int range)
    {
        const bool changed = model.position != position || model.thumbSize != page || model.range != range ||
                             model.visibilityPage != page;
        model.position = position;
        model.thumbSize = page;
        model.range = range;
        model.visibilityPage = page;
        if (changed)
            bar.Refresh();
    };
    sync(*m_hScrollBar, horizontal, x, m_grid->GetScrollPageSize(wxHORIZONTAL),
         m_grid->GetScrollLines(wxHORIZONTAL));
    sync(*m_vScrollBar, vertical, y, m_grid->GetScrollPageSize(wxVERTICAL),
         m_grid->GetScrollLines(wxVERTICAL));
}

void UltimateGrid::ShowScrollBar(int orientation, bool show)
{
    if (orientation == wxHORIZONTAL)
        m_hScrollBar->Show(show);
    else if (orientation == wxVERTICAL)
        m_vScrollBar->Show(show);
    else
        return;
    Layout();
}

void UltimateGrid::ApplyTheme(const std::string& theme)
{
    m_grid->ApplyTheme(theme);
    if (theme == "Dark")
        SetScrollBarColours(wxColour(48, 48, 48), LightenedThumb(wxColour(48, 48, 48)));
    else if (theme == "Material")
        SetScrollBarColours(wxColour(0, 92, 161), wxColour(248, 156, 62));
    else
        SetScrollBarColours(wxColour(128, 128, 128), LightenedThumb(wxColour(128, 128, 128)));
}

void UltimateGrid::SetScrollBarColours(const wxColour& track, const wxColour& thumb)
{
    for (UltimateScrollBar* bar : {m_hScrollBar, m_vScrollBar})
    {
        bar->SetTrackColour(track);
        bar->SetThumbColour(thumb);
    }
}

void UltimateGrid::OnSize(wxSizeEvent& event)
{
    event.Skip();
    UpdateScrollBars();
}

void UltimateGrid::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
}

void UltimateGrid::OnMouseWheel(wxMouseEvent& event)
{
    UpdateScrollBars();
    event.Skip();
}

void UltimateGrid::OnScroll(wxScrollEvent& event)
{
    event.Skip();
    int x = 0;
    int y = 0;
    m_grid->GetViewStart(&x, &y);
    if (event.GetId() == m_hScrollBar->GetId())
    {
        m_grid->Scroll(event.GetPosition(), y);
        m_hScrollBar->Refresh();
    }
    else if (event.GetId() == m_vScrollBar->GetId())
    {
        m_grid->Scroll(x, event.GetPosition());
        m_vScrollBar->Refresh();
    }
    else
    {
        return;
    }
    // A programmatic scroll raises no native scroll event: the overlays
    // follow here, the frozen cells the rows and the summary boxes the columns.
    m_grid->LayoutFixedColumns();
    m_grid->LayoutSummaryBar();
}
