/*
 * Supplies the defaults of a filter that lets every row pass, and carries the filter's value from
 * the thread that sets it to the worker. SetFilterValue stores it under the mutex; BeginRebuild
 * copies it and its text, and the worker reads those copies without locking. IsTextChanged
 * compares the copy with the applied value, and ApplyText then makes it the applied one.
 */
#include "ui/core/CustomGridFilter.h"

bool CustomGridFilter::IsChanged()
{
    return false;
}

bool CustomGridFilter::Match(const GridRowView& /*rows*/, int /*dataRow*/, int /*viewColumn*/)
{
    return true;
}

bool CustomGridFilter::MatchRow(const GridRowView& rows, const DataRow& /*row*/, int dataRow, int viewColumn)
{
    // A filter that overrides Match alone thus gives the same verdict through either call.
    return Match(rows, dataRow, viewColumn);
}

bool CustomGridFilter::TestsCellText() const
{
    return false;
}

bool CustomGridFilter::MatchText(std::string_view /*text*/)
{
    return true;
}

bool CustomGridFilter::KeepsEveryRow(const GridRowView& /*rows*/, int /*viewColumn*/) const
{
    return false;
}

void CustomGridFilter::Apply() {}

void CustomGridFilter::SetFilterValue(const wxString& text)
{
    // Converted before the lock is taken, so the mutex is held for the move alone.
    CellValue value(std::string(text.mb_str(wxConvLibc)));
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Value = std::move(value);
}

CellValue CustomGridFilter::GetFilterValue() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Value;
}

void CustomGridFilter::BeginRebuild()
{
    m_RebuildValue = GetFilterValue();
    m_RebuildText = m_RebuildValue.ToString();
}

bool CustomGridFilter::IsTextChanged() const
{
    return m_RebuildValue.ToString() != m_AppliedValue.ToString();
}

void CustomGridFilter::ApplyText()
{
    m_AppliedValue = CellValue(m_RebuildValue.ToString());
}
