/*
 * Presents a row view's columns, texts and colours to a wxGrid, upright or transposed. Attaching a
 * grid gives each column one attribute; a cell asked for later gets its style from the row view
 * and a copy of that column attribute in the style's colours. The copies asked for with kind Any
 * are kept in m_Looks with hand-counted references, and are dropped when the column's attribute,
 * the default cell font or the attached grid changes. A read starts from a cell position or from a
 * GridCellSource, and both ways end in CellText and AttrInLook.
 */
#include "ui/CustomGridTableDT.h"

#include <algorithm>
#include <utility>

#include "ui/BoolGridCellRenderer.h"
#include "ui/ButtonGridCellRenderer.h"
#include "ui/CustomGridCellRenderer.h"
#include "ui/CustomGridMaterialProvider.h"
#include "ui/GridCellPainting.h"
#include "ui/SpecialGridCellRenderer.h"
#include "ui/core/GridViewState.h"

namespace
{
wxColour ToColour(int longForm)
{
    // wxColour takes the lowest byte as red: 255 is pure red, 0xFF0000 pure blue. The step through
    // unsigned int keeps a negative value from being sign-extended where long is wider than int.
    return wxColour(static_cast<unsigned long>(static_cast<unsigned int>(longForm)));
}
} // namespace

CustomGridTableDT::CustomGridTableDT(const std::locale& numbers, int reserve)
    : CustomGridTableDT(numbers, std::make_unique<GridRowView>(reserve))
{
}

CustomGridTableDT::CustomGridTableDT(const std::locale& numbers, std::unique_ptr<GridRowView> rows)
    : CustomGridTable(std::move(rows))
{
    GetRowView().SetNumberLocale(numbers);
    InstallProvider();
}

CustomGridTableDT::~CustomGridTableDT()
{
    // The references in m_Looks are raw pointers: destroying the vector alone would leak them.
    ForgetCellAttrs();
}

void CustomGridTableDT::InstallProvider()
{
    m_Provider = new CustomGridMaterialProvider;
    // The base deletes the provider with the table; m_Provider stays a plain pointer for the calls
    // below, which need it set first.
    SetAttrProvider(m_Provider);
    m_Provider->SetEnabled(true);
    ApplyDefaultHeaderColours();
    m_Provider->SetSort(GetRowView().GetSortColumn(), GetRowView().IsAscending());
}

void CustomGridTableDT::ApplyDefaultHeaderColours()
{
    m_Provider->SetHeaderColours(wxColour(160, 160, 160), wxColour(0, 0, 0));
}

void CustomGridTableDT::ApplyDarkHeaderColours()
{
    m_Provider->SetHeaderColours(wxColour(32, 32, 32), wxColour(255, 255, 255));
}

void CustomGridTableDT::ApplyMaterialHeaderColours()
{
    m_Provider->SetHeaderColours(wxColour(255, 255, 255), wxColour(0, 0, 0));
}

void CustomGridTableDT::SetSortColumn(int column, bool ascending)
{
    CustomGridTable::SetSortColumn(column, ascending);
    m_Provider->SetSort(column, ascending);
}

int CustomGridTableDT::ShownLength() const
{
    // A detached table, or a grid that is no GridViewState, counts no summary row: 10 shown rows
    // give 10, and 11 only while a summary is shown.
    const auto* state = dynamic_cast<const GridViewState*>(GetView());
    const int summaryRow = state != nullptr && state->IsSummaryShown() ? 1 : 0;
    return static_cast<int>(GetRowView().GetShownRows().size()) + summaryRow;
}

int CustomGridTableDT::GetNumberRows()
{
    return GetRowView().IsTransposed() ? GetRowView().GetColumnCount() : ShownLength();
}

int CustomGridTableDT::GetNumberCols()
{
    return GetRowView().IsTransposed() ? ShownLength() : GetRowView().GetColumnCount();
}

bool CustomGridTableDT::IsEmptyCell(int row, int /*col*/)
{
    // Unlike ShownLength, this limit leaves the summary row out: with 10 shown rows, not
    // transposed, row 9 gives true and the summary row, index 10, false.
    const GridRowView& rows = GetRowView();
    const int limit =
        rows.IsTransposed() ? rows.GetColumnCount() : static_cast<int>(rows.GetShownRows().size());
    return row < limit;
}

namespace
{
wxString CellText(const std::string& text)
{
    // Every cell painted asks for its text: most are short plain ASCII, which
    // reads the same in every locale's encoding and is widened as it is. (A
    // NUL ends the converted text: such a text takes the converter.)
    constexpr std::size_t kShort = 64;
    // An empty text passes this test too and gives an empty string; one of 65 bytes goes to the
    // converter even when it is plain ASCII.
    if (text.size() <= kShort &&
        std::all_of(text.begin(), text.end(),
                    [](char c) { return c != '\0' && static_cast<unsigned char>(c) < 0x80; }))
    {
        wchar_t wide[kShort];
        std::copy(text.begin(), text.end(), wide);
        return wxString(wide, text.size());
    }
    return wxString(text.c_str(), wxConvLibc);
}
} // namespace

wxString CustomGridTableDT::GetValue(int row, int col)
{
    return CellText(GetRowView().GetCellText(row, col));
}

wxString CustomGridTableDT::ValueOfSource(int row, int col, const GridCellSource& source) const
{
    return CellText(GetRowView().TextOfSource(row, col, source));
}

wxGridCellAttr* CustomGridTableDT::AttrOfSource(int row, int col, const GridCellSource& source)
{
    const std::optional<GridCellStyle> style = GetRowView().StyleOfSource(col, source);
    if (!style)
        return nullptr;
    return AttrInLook(row, col, wxGridCellAttr::Any, *style);
}

bool CustomGridTableDT::LooksFollowColumns() const
{
    // The comparison comes first because the base deletes a provider when another replaces it: the
    // short circuit then keeps the old pointer from being read.
    return GetAttrProvider() == m_Provider && !m_Provider->HasCellOrRowAttrs();
}

void CustomGridTableDT::SetValue(int row, int col, const wxString& value)
{
    GetRowView().SetCellText(row, col, std::string(value.mb_str(wxConvLibc)));
}

void CustomGridTableDT::SetView(wxGrid* grid)
{
    wxGridTableBase::SetView(grid);
    // The kept looks copy attributes and a default font of the grid attached before, so they go
    // even when the table is only being detached.
    ForgetCellAttrs();
    GridRowView& rows = GetRowView();
    rows.SetViewAttached(grid != nullptr);
    if (grid == nullptr)
        return;
    for (int c = 0; c < rows.GetColumnCount(); ++c)
    {
        const GridColumn* column = rows.GetColumn(c);
        auto* attr = new wxGridCellAttr;
        attr->SetAlignment(column->horizontalAlign, column->verticalAlign);
        attr->SetTextColour(ToColour(column->textColour));
        attr->SetBackgroundColour(ToColour(column->backColour));
        switch (column->rendererKind)
        {
        case RendererKind::Bool:
        {
            attr->SetRenderer(new BoolGridCellRenderer(GridCellPainting::OutlinePen()));
            // The editor's strings are the toolkit's, shared by every bool editor.
            wxGridCellBoolEditor::UseStringValues("Yes", "No");
            attr->SetEditor(new wxGridCellBoolEditor);
            break;
        }
        case RendererKind::Button:
            attr->SetRenderer(new ButtonGridCellRenderer(GridCellPainting::OutlinePen()));
            break;
        case RendererKind::Special:
            attr->SetRenderer(new SpecialGridCellRenderer(GridCellPainting::OutlinePen()));
            break;
        default:
            // The grid's renderer of texts, which the toolkit would otherwise
            // look up by the cell's type name for every cell painted.
            if (wxGridCellRenderer* texts = grid->GetDefaultRendererForType(wxGRID_VALUE_STRING))
            {
                // GetDefaultRendererForType returns a reference of our own. SetRenderer takes it
                // over; on the other path it has to be released here, or the renderer leaks.
                if (dynamic_cast<CustomGridCellRenderer*>(texts) != nullptr)
                    attr->SetRenderer(texts);
                else
                    texts->DecRef();
            }
            break;
        }
        // The grid takes over the reference from `new`, so there is no DecRef here.
        grid->SetColAttr(c, attr);
    }
}

void CustomGridTableDT::Clear()
{
    // Looks are kept by column index: left in place, they would hold on to attributes of columns
    // that are gone.
    ForgetCellAttrs();
    GetRowView().ClearColumns();
}

wxString CustomGridTableDT::GetRowLabelValue(int row)
{
    const GridRowView& rows = GetRowView();
    if (!rows.IsTransposed())
        return wxString::Format("%d", row + 1);
    const GridColumn* column = rows.GetColumn(row);
    return column ? column->label : wxString();
}

wxString CustomGridTableDT::GetColLabelValue(int col)
{
    if (GetRowView().IsTransposed())
        return wxString::Format("%d", col + 1);
    if (col == -1)
        return "No.";
    return CustomGridTable::GetColLabelValue(col);
}

wxGridCellAttr* CustomGridTableDT::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind)
{
    const std::optional<GridCellStyle> style = GetRowView().GetCellStyle(row, col);
    if (!style)
        return nullptr;
    return AttrInLook(row, col, kind, *style);
}

// Returns null or an attribute with one reference that belongs to the caller, whether it is a
// private copy or one shared through m_Looks.
wxGridCellAttr* CustomGridTableDT::AttrInLook(int row, int col, wxGridCellAttr::wxAttrKind kind,
                                              const GridCellStyle& cellStyle)
{
    const GridCellStyle* const style = &cellStyle;
    int viewRow = row;
    int viewCol = col;
    // Column attributes are stored by data column, which is the row when transposed: cell (2, 5)
    // is looked up as (5, 2), so column 2 gives the look.
    if (GetRowView().IsTransposed())
        std::swap(viewRow, viewCol);
    wxGridCellAttr* shared = wxGridTableBase::GetAttr(viewRow, viewCol, kind);
    if (shared == nullptr)
        return nullptr;
    // The provider hands out the column's own attribute: a cell gets a copy
    // in its colours, so one cell's colours never become the column's.
    if (kind != wxGridCellAttr::Any || viewCol < 0)
    {
        wxGridCellAttr* attr = ColouredCopy(*shared, *style);
        shared->DecRef();
        return attr;
    }

    if (const wxGrid* view = GetView())
    {
        // A strike-through look carries the default cell font of its making.
        const wxFont font = view->GetDefaultCellFont();
        // IsSameAs compares the shared font data, not the font's properties: it is cheap, and an
        // equal font made separately merely starts the looks over. This comes before `column` is
        // taken below, since forgetting empties m_Looks.
        if (!font.IsSameAs(m_LooksFont))
        {
            ForgetCellAttrs();
            m_LooksFont = font;
        }
    }
    // Grown before the reference below is taken, as a resize may move the elements. The index is
    // not negative here: such columns returned above.
    if (static_cast<std::size_t>(viewCol) >= m_Looks.size())
        m_Looks.resize(static_cast<std::size_t>(viewCol) + 1);
    ColumnLooks& column = m_Looks[static_cast<std::size_t>(viewCol)];
    if (column.shared != shared)
    {
        // Another attribute for the column (or one merged per call): start over.
        for (const ColumnLooks::Look& look : column.looks)
            look.attr->DecRef();
        column.looks.clear();
        if (column.shared != nullptr)
            column.shared->DecRef();
        column.shared = shared;
        shared->IncRef();
    }
    // Gives back the reference that the base's GetAttr handed out; column.shared holds one of its
    // own, so the attribute lives on.
    shared->DecRef();
    for (const ColumnLooks::Look& look : column.looks)
    {
        // These three fields are all that ColouredCopy reads of a style, so a match means the copy
        // would come out the same.
        if (look.style.textColour == style->textColour && look.style.backColour == style->backColour &&
            look.style.strikethrough == style->strikethrough)
        {
            look.attr->IncRef();
            return look.attr;
        }
    }
    // Rows of their own colours could make many looks; keep the newest few.
    constexpr std::size_t kMostLooks = 32;
    // The 33rd look pushes out the one made first, even if it was used a moment ago. A caller
    // still drawing with it keeps it alive by its own reference.
    if (column.looks.size() >= kMostLooks)
    {
        column.looks.front().attr->DecRef();
        column.looks.erase(column.looks.begin());
    }
    wxGridCellAttr* attr = ColouredCopy(*column.shared, *style);
    column.looks.push_back({*style, attr});
    // The copy's first reference stays with the list; this second one is the caller's.
    attr->IncRef();
    return attr;
}

wxGridCellAttr* CustomGridTableDT::ColouredCopy(const wxGridCellAttr& shared,
                                                const GridCellStyle& style) const
{
    // Clone gives a new attribute with one reference, which passes to the caller.
    wxGridCellAttr* attr = shared.Clone();
    attr->SetTextColour(ToColour(style.textColour));
    attr->SetBackgroundColour(ToColour(style.backColour));
    if (const wxGrid* view = GetView())
    {
        // A column font keeps its face and size, and its strike-through is switched on or off to
        // match the style. Without a view neither branch runs and the strike-through is left out.
        if (attr->HasFont())
        {
            wxFont font = attr->GetFont();
            if (font.GetStrikethrough() != style.strikethrough)
            {
                font.SetStrikethrough(style.strikethrough);
                attr->SetFont(font);
            }
        }
        else if (style.strikethrough)
        {
            wxFont font = view->GetDefaultCellFont();
            font.SetStrikethrough(true);
            attr->SetFont(font);
        }
        // Otherwise the attribute draws in the default cell font already:
        // a font of its own for every cell painted would cost a font lookup each.
    }
    return attr;
}

void CustomGridTableDT::ForgetCellAttrs()
{
    for (ColumnLooks& column : m_Looks)
    {
        for (const ColumnLooks::Look& look : column.looks)
            look.attr->DecRef();
        if (column.shared != nullptr)
            column.shared->DecRef();
    }
    // Emptying the list keeps a second call from releasing the same references again; AttrInLook
    // grows it anew when next asked.
    m_Looks.clear();
}
