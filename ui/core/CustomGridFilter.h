#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "tables/CellValue.h"

class DataRow;
class GridRowView;

/// A row filter of one grid column. The panel that creates it keeps it alive
/// as long as its table and hands it to GridRowView::AddColumn; the table
/// never owns it.
///
/// Threads: the panel sets the value on the GUI thread (SetFilterValue) while
/// the grid's worker rebuilds the rows. Each rebuild first fixes the value it
/// filters with (BeginRebuild), so that every row of one rebuild is tested
/// against the same value and exactly that value becomes the applied one; a
/// value set while a rebuild runs is taken up by the next rebuild. IsChanged,
/// Match, MatchRow, MatchText and Apply run on the worker only.
class CustomGridFilter
{
public:
    CustomGridFilter() = default;
    virtual ~CustomGridFilter() = default;
    CustomGridFilter(const CustomGridFilter&) = delete;
    CustomGridFilter& operator=(const CustomGridFilter&) = delete;

    /// Whether this rebuild's value differs from the one last applied. Base: false.
    virtual bool IsChanged();
    /// Whether data row `dataRow` passes, the filter sitting on view column
    /// `viewColumn`; called under the bound table's lock. Base: true.
    virtual bool Match(const GridRowView& rows, int dataRow, int viewColumn);
    /// Match for the row a rebuild already holds, `row` being data row
    /// `dataRow` of the bound table: a filter that reads only the row
    /// overrides it to spare the lookup and the lock. Called under the bound
    /// table's lock. Base: Match.
    virtual bool MatchRow(const GridRowView& rows, const DataRow& row, int dataRow, int viewColumn);
    /// Whether the verdict depends only on the text of the cell the filter's
    /// column shows (as DataRow::GetString reads it), so that a rebuild may
    /// copy the texts under the table's lock and ask MatchText with the lock
    /// released. Base: false.
    virtual bool TestsCellText() const;
    /// The verdict for a row whose cell reads `text`, for filters that test
    /// the cell's text; worker, without the table's lock. Base: true.
    virtual bool MatchText(std::string_view text);
    /// Whether Match, with this rebuild's value, passes every row the view
    /// holds, so that a rebuild need not ask for each. Worker, after
    /// BeginRebuild. Base: false.
    virtual bool KeepsEveryRow(const GridRowView& rows, int viewColumn) const;
    /// This rebuild's value becomes the applied one. Base: nothing.
    virtual void Apply();

    /// Any thread: the new value, a text narrowed with the C library's conversion.
    void SetFilterValue(const wxString& text);
    /// Any thread: a copy of the newest value (the int 0 until one is set).
    CellValue GetFilterValue() const;
    /// Worker, at the start of every rebuild: fixes the value the rebuild filters with.
    void BeginRebuild();

protected:
    /// Worker: the value fixed by BeginRebuild.
    const CellValue& GetRebuildValue() const { return m_RebuildValue; }
    /// Worker: that value as text, converted once a rebuild instead of once a row.
    const std::string& GetRebuildText() const { return m_RebuildText; }
    /// Worker: IsChanged for filters that compare their value as text, byte for byte.
    bool IsTextChanged() const;
    /// Worker: Apply for filters that compare their value as text.
    void ApplyText();

private:
    mutable std::mutex m_Lock; // guards m_Value, the one member both threads touch
    CellValue m_Value{0};
    CellValue m_RebuildValue{0};
    std::string m_RebuildText = m_RebuildValue.ToString();
    CellValue m_AppliedValue{0};
};
