/*
 * Clears both colours and strike-through column by column, then the highlights once for the whole
 * row, before the caller writes its cells.
 */
#include "engine/stream/FreshRow.h"

#include "engine/stream/StreamColour.h"
#include "tables/DataTable.h"

DataRow* BeginFreshRow(DataTable& table)
{
    DataRow* row = table.BeginRow();
    for (int column = 0; column < table.GetColumnCount(); ++column)
    {
        row->SetTextColour(column, StreamColour::Default);
        row->SetBackColour(column, StreamColour::Default);
        row->SetStrikethrough(column, false);
    }
    row->ClearHighlights();
    return row;
}
