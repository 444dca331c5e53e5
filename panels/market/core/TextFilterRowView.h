#pragma once

#include <string>

#include "ui/core/GridRowView.h"

/// A row view filtered by one text of its own (a region, a base currency)
/// instead of column filters. The text a rebuild last applied is kept, so a
/// new text makes the next rebuild run even when the table has not changed.
///
/// Threads: the GUI thread sets the text; the grid's worker reads it inside a
/// rebuild. Both happen under the rebuild lock, so a rebuild sees one text
/// from start to end.
class TextFilterRowView : public GridRowView
{
public:
    TextFilterRowView(std::string filterText, int reserve);

    /// The text rows are filtered by from the next rebuild on. GUI thread.
    void SetFilterText(const std::string& text);
    std::string GetFilterText() const;

protected:
    /// True when the text differs from the one the last rebuild applied.
    bool FiltersChanged() override;
    /// The text becomes the one last applied.
    void ApplyFilters() override;
    /// The text, inside a rebuild (the rebuild lock is held).
    const std::string& FilterTextInRebuild() const { return m_FilterText; }

private:
    std::string m_FilterText;
    std::string m_AppliedText;
    bool m_Applied = false; // no rebuild has applied a text yet
};
