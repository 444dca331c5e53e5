/*
 * Turns a stockholder aggregate reply into rows of a DataTable. Declare lays out the columns, and
 * Load relies on that layout because it writes cells by Column index and finds rows by the key
 * column. Load empties the table, checks the reply from the outside in, then adds or updates one
 * row per usable element, with IsLater deciding between elements that share an id.
 */
#include "panels/research/core/StockOwnershipTable.h"

#include <rapidjson/document.h>

#include <string>

#include <wx/datetime.h>

#include "panels/research/core/CorporateJson.h"
#include "tables/ColumnSchema.h"
#include "tables/DataTable.h"
#include "transport/ParseISODateTime.h"

namespace
{
using Json = rapidjson::Value;

using CorporateJson::Text;

/// The number under `key`, or 0.
double Number(const Json& object, const char* key)
{
    return CorporateJson::Number(object, key).value_or(0.0);
}

/// Whether `when` replaces what `row` holds: only a valid time later than a
/// valid one there (an invalid one there is earlier than any).
bool IsLater(const DataRow& row, const wxDateTime& when)
{
    // An undated element never replaces a row, not even an undated one, so among undated
    // duplicates the first stays. Equal times also keep the first.
    if (!when.IsValid())
        return false;
    wxDateTime held;
    row.GetDateTime(StockOwnershipTable::Column::UpdatedAt, held);
    return !held.IsValid() || when.IsLaterThan(held);
}
} // namespace

void StockOwnershipTable::Declare(DataTable& table)
{
    // The AddColumn calls below must stay in the order of the Column constants: "percentage" is
    // added sixth, so it is index 5, Column::Percentage.
    table.Reset();
    table.AddColumn(ColumnType::Int, "investorId", "Investor Id", false, 80);
    table.AddColumn(ColumnType::Text, "investorName", "Name", false, 80);
    table.AddColumn(ColumnType::Text, "investorType", "Type", false, 80);
    table.AddColumn(ColumnType::Text, "investorLocalForeign", "LocalForeign", false, 80);
    table.AddColumn(ColumnType::Double, "totalHoldingShares", "Total", false, 80);
    table.AddColumn(ColumnType::Double, "percentage", "Pct", true, 80);
    table.AddColumn(ColumnType::DateTime, "updatedAt", "update", true, 80);
    table.SetKeyColumn(Column::Id);
}

int StockOwnershipTable::Load(DataTable& table, int status, std::string_view body)
{
    DataTable::ScopedLock lock(table);
    // Cleared before the status is looked at, so a failed reply leaves no holders of an earlier
    // load behind.
    table.Clear();
    if (status != 200 || body.empty())
        return 0;
    rapidjson::Document document;
    document.Parse(body.data(), body.size());
    if (document.HasParseError() || !document.IsObject())
        return 0;
    const auto data = document.FindMember("data");
    if (data == document.MemberEnd() || !data->value.IsArray())
        return 0;
    for (const Json& element : data->value.GetArray())
    {
        if (!element.IsObject())
            continue;
        const auto id = element.FindMember("id");
        // IsInt also turns away 1.5, "7" as a string and numbers beyond the range of int.
        if (id == element.MemberEnd() || !id->value.IsInt())
            continue;
        const std::string updated = Text(element, "updatedAt");
        const wxDateTime when =
            updated.empty() ? wxDateTime() : ParseISODateTime(wxString::FromUTF8(updated));
        DataRow* row = table.FindRowByInt(id->value.GetInt());
        if (row != nullptr && !IsLater(*row, when))
            continue;
        if (row == nullptr)
        {
            row = table.BeginRow();
            row->SetInt(Column::Id, id->value.GetInt());
        }
        row->SetString(Column::Name, Text(element, "investorName"));
        row->SetString(Column::Type, Text(element, "investorType"));
        row->SetString(Column::LocalForeign, Text(element, "investorLocalForeign"));
        row->SetDouble(Column::Total, Number(element, "totalHoldingShares"));
        // The reply's key differs from the column's own name, "percentage".
        row->SetDouble(Column::Percentage, Number(element, "percentageOwnership"));
        row->SetDateTime(Column::UpdatedAt, when);
        table.CommitRow();
    }
    return table.GetRowCount();
}
