/*
 * Reads the JSON replies into a values table keyed by item code and then lays those values out as
 * the text rows of a display table. Both reading methods parse the whole reply first and put each
 * item through StoreItem, adding to what the values table already holds until Clear empties it.
 * BuildTable walks the layout of StatementRows and fetches each row's cells from the values table
 * by key. Order matters: the reply has to be read before the columns are chosen and the table
 * built, and "Net Debt" has to be derived before the row that reads it back.
 */
#include "panels/research/core/FinancialStatementModel.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <rapidjson/document.h>

#include "tables/ColumnSchema.h"
#include "tables/DataTable.h"
#include "ui/core/NumberText.h"

namespace
{
constexpr const char* kPeriodKey = "Period";
constexpr const char* kStockKey = "STOCK";
constexpr const char* kNetDebt = "Net Debt";
constexpr const char* kEvEbitda = "EV/EBITDA";

// Gives either table the same shape, so one column index addresses both. The item column is the
// key column because the rows are looked up by item code with FindRow.
void DeclareStatementTable(DataTable& table, short valueType, int columns)
{
    table.Reset();
    table.AddColumn(ColumnType::Int, "ID", "", true, 40);
    table.AddColumn(ColumnType::Text, "ITEM", "", true, 40);
    table.AddColumn(ColumnType::Text, "DESCRIPTION", "", true, 40);
    table.SetKeyColumn(StatementColumn::Item);
    // An empty label: the schema takes the key.
    for (int k = 0; k < columns; ++k)
        table.AddColumn(valueType, std::to_string(k), "", true, 40);
}

/// A member of `object` as a text; `fallback` when absent or of another type.
std::string StatementText(const rapidjson::Value& object, const char* name, const char* fallback = "")
{
    const auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString())
        return fallback;
    // The length is passed along because a JSON string may contain a NUL character, at which a
    // plain C string would end.
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

bool HasStatementText(const rapidjson::Value& object, const char* name)
{
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsString();
}

// An absent member and a number sent as text both read as 0, which callers cannot tell from a real
// 0.
double StatementNumber(const rapidjson::Value& object, const char* name)
{
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : 0;
}
} // namespace

std::string PeriodText(double period, const std::string& previous)
{
    // 2^63: a period the size of a year number can never reach, and beyond
    // which the whole number is not representable.
    constexpr double Beyond = 9223372036854775808.0;
    // The tests are negated so that NaN, for which every comparison is false, also ends here and
    // not in the cast, which is undefined for values that do not fit.
    if (!(period > 0) || !(period < Beyond))
        return previous;
    const long long whole = static_cast<long long>(period);
    const long long year = whole / 100;
    // For 202409 the year is 2024 and the month 9; 9 / 4 is 2 in whole numbers, plus 1 gives "3Q
    // 2024".
    const long long month = whole % 100;
    return std::to_string(month / 4 + 1) + "Q " + std::to_string(year);
}

FinancialStatementModel::FinancialStatementModel(StatementValues values, int valueColumns,
                                                 const std::locale& numbers)
    : m_Kind(values), m_Columns(valueColumns), m_Numbers(numbers), m_Values(std::make_unique<DataTable>()),
      m_Display(std::make_shared<DataTable>())
{
    // Only the values table depends on the kind of model; the display table holds finished texts
    // in either case.
    DeclareStatementTable(
        *m_Values, m_Kind == StatementValues::Numbers ? ColumnType::Double : ColumnType::Text, m_Columns);
    DeclareStatementTable(*m_Display, ColumnType::Text, m_Columns);
}

FinancialStatementModel::~FinancialStatementModel() = default;

void FinancialStatementModel::Clear()
{
    m_Values->Clear();
    m_Display->Clear();
}

// A row that exists keeps the description it was begun with; `description` is used for a new row
// only.
DataRow* FinancialStatementModel::ValuesRow(const std::string& key, const std::string& description)
{
    if (DataRow* row = m_Values->FindRow(key))
        return row;
    DataRow* row = m_Values->BeginRow();
    // The first row gets 0 + 1 = 1, which relies on a begun row not being counted before
    // CommitRow.
    row->SetInt(StatementColumn::Id, m_Values->GetRowCount() + 1);
    row->SetString(StatementColumn::Item, key);
    row->SetString(StatementColumn::Description, description);
    return row;
}

// `decimals` has no effect on a Numbers model. In a Texts model the digits beyond it are lost for
// good, since ValueOf later reads the text back.
void FinancialStatementModel::PutValue(DataRow& row, int column, double value, int decimals) const
{
    if (m_Kind == StatementValues::Numbers)
        row.SetDouble(StatementColumn::FirstValue + column, value);
    else
        row.SetString(StatementColumn::FirstValue + column, FormatNumber(m_Numbers, decimals, value));
}

void FinancialStatementModel::StoreItem(int column, const std::string& name, double value,
                                        const std::string& details)
{
    if (name.empty() || column < 0 || column >= m_Columns)
        return;
    // One lock covers finding, setting and committing the row, so a reader that takes the lock
    // does not meet a half-written row.
    DataTable::ScopedLock lock(*m_Values);
    PutValue(*ValuesRow(name, details), column, value, 6);
    m_Values->CommitRow();
}

bool FinancialStatementModel::HasValues(const std::string& key) const
{
    DataTable::ScopedLock lock(*m_Values);
    return m_Values->FindRow(key) != nullptr;
}

double FinancialStatementModel::ValueOf(const std::string& key, int column) const
{
    DataTable::ScopedLock lock(*m_Values);
    const DataRow* row = m_Values->FindRow(key);
    if (row == nullptr)
        return 0;
    if (m_Kind == StatementValues::Numbers)
    {
        // Stays 0 when the row exists but this column was not filled.
        double value = 0;
        row->GetDouble(StatementColumn::FirstValue + column, value);
        return value;
    }
    std::string text;
    row->GetString(StatementColumn::FirstValue + column, text);
    // The locale has to be the one PutValue wrote with, or the decimal and grouping characters
    // would be misread.
    return ParseNumber(text, m_Numbers);
}

std::string FinancialStatementModel::TextOf(const std::string& key, int column) const
{
    DataTable::ScopedLock lock(*m_Values);
    std::string text;
    // A Numbers model answers with an empty text even for a row that exists.
    if (const DataRow* row = m_Values->FindRow(key); row != nullptr && m_Kind == StatementValues::Texts)
        row->GetString(StatementColumn::FirstValue + column, text);
    return text;
}

namespace
{
/// Stores the items of a period object's "data" in `column`.
void StoreStatementItems(FinancialStatementModel& model, const rapidjson::Value& period, int column)
{
    const auto data = period.FindMember("data");
    if (data == period.MemberEnd() || !data->value.IsArray())
        return;
    for (const rapidjson::Value& item : data->value.GetArray())
    {
        // An item without a name yields an empty name, which StoreItem drops. When a name occurs
        // twice in one period, the later value replaces the earlier one.
        if (item.IsObject())
            model.StoreItem(column, StatementText(item, "name"), StatementNumber(item, "value"),
                            StatementText(item, "details"));
    }
}

// The document belongs to the caller because the values walked afterwards live in its memory.
// Without an error `parseError` is 0, RapidJSON's code for none.
StatementReading ParseStatementReply(rapidjson::Document& json, const std::string& body)
{
    StatementReading reading;
    json.Parse(body.c_str(), body.size());
    reading.parsed = !json.HasParseError();
    reading.parseError = static_cast<int>(json.GetParseError());
    return reading;
}
} // namespace

StatementReading FinancialStatementModel::ReadReport(const std::string& body, const std::string& stock)
{
    rapidjson::Document json;
    StatementReading reading = ParseStatementReply(json, body);
    if (!reading.parsed)
        return reading;
    // Returns whether the element counts as a period. One without a "stockCode" counts but stores
    // nothing; one with another stock's code fills the "Period" cell but no items.
    const auto readPeriod = [&](const rapidjson::Value& period, int column)
    {
        if (!period.IsObject() || !HasStatementText(period, "period"))
            return false;
        if (HasStatementText(period, "stockCode"))
        {
            const std::string text = StatementText(period, "period");
            {
                // The inner block ends this lock before StoreStatementItems runs, since StoreItem
                // locks the same table again for each item.
                DataTable::ScopedLock lock(*m_Values);
                DataRow* row = ValuesRow(kPeriodKey, kPeriodKey);
                // A text that does not start with a number gives 0, which PeriodText later treats
                // as absent.
                row->SetDouble(StatementColumn::FirstValue + column, std::strtod(text.c_str(), nullptr));
                m_Values->CommitRow();
            }
            if (StatementText(period, "stockCode") == stock)
                StoreStatementItems(*this, period, column);
        }
        return true;
    };
    if (json.IsArray())
    {
        const rapidjson::SizeType size = json.Size();
        // The index is the value column, so it advances past an element that is not counted.
        // Elements beyond the last column are neither read nor counted.
        for (rapidjson::SizeType k = 0; k < size && static_cast<int>(k) < m_Columns; ++k)
            if (readPeriod(json[k], static_cast<int>(k)))
                ++reading.periods;
    }
    else if (json.IsObject() && m_Columns > 0)
    {
        reading.periods = readPeriod(json, 0) ? 1 : 0;
    }
    return reading;
}

StatementReading FinancialStatementModel::ReadPage(const std::string& body, int page,
                                                   const std::string& stock)
{
    rapidjson::Document json;
    StatementReading reading = ParseStatementReply(json, body);
    // A reply that is valid JSON but not an array returns with `parsed` true and nothing stored.
    // `periods` stays 0 in this method even when elements are stored; CompareColumns finds the
    // filled columns from the "STOCK" row.
    if (!reading.parsed || !json.IsArray())
        return reading;
    const rapidjson::SizeType size = json.Size();
    for (rapidjson::SizeType k = 0; k < size && static_cast<int>(k) < m_Columns; ++k)
    {
        const rapidjson::Value& period = json[k];
        // An element beyond the last page has no column to go to.
        const int column = page + static_cast<int>(k);
        // With 4 columns and page 3, element 0 goes to column 3 and element 1 would go to column
        // 4, so it is skipped. The range is tested here because the "STOCK" cell is set without
        // going through StoreItem's check.
        if (column < 0 || column >= m_Columns || !period.IsObject() || !HasStatementText(period, "period") ||
            !HasStatementText(period, "stockCode"))
            continue;
        const std::string code = StatementText(period, "stockCode");
        {
            DataTable::ScopedLock lock(*m_Values);
            DataRow* row = ValuesRow(kStockKey, "Stock");
            // The code is stored even when it differs from `stock`, so the column then counts as
            // filled although no items follow.
            row->SetString(StatementColumn::FirstValue + column, code);
            m_Values->CommitRow();
        }
        if (code == stock)
            StoreStatementItems(*this, period, column);
    }
    return reading;
}

StatementColumns FinancialStatementModel::ReportColumns(int periods) const
{
    StatementColumns columns;
    // With 4 columns, 6 periods give 4 and a negative count gives 0.
    columns.derived = std::max(0, std::min(periods, m_Columns));
    columns.items.assign(static_cast<size_t>(m_Columns), false);
    for (int k = 0; k < columns.derived; ++k)
        columns.items[static_cast<size_t>(k)] = true;
    return columns;
}

// With stocks in columns 0, 1 and 3 of 4, Item rows fill these three while Derived rows fill only
// 0 and 1. In a Numbers model TextOf is empty throughout, so no column is filled.
StatementColumns FinancialStatementModel::CompareColumns() const
{
    StatementColumns columns;
    columns.items.assign(static_cast<size_t>(m_Columns), false);
    // Marks that no empty column has been met yet; if that holds to the end, Derived rows fill
    // every column.
    columns.derived = -1;
    for (int k = 0; k < m_Columns; ++k)
    {
        const bool stock = !TextOf(kStockKey, k).empty();
        columns.items[static_cast<size_t>(k)] = stock;
        if (!stock && columns.derived < 0)
            columns.derived = k;
    }
    if (columns.derived < 0)
        columns.derived = m_Columns;
    return columns;
}

// Begins a row without looking for its key, so keys have to be distinct and an earlier build has
// to be cleared first. An empty text leaves its cell unset.
void FinancialStatementModel::AddDisplayRow(const FinancialStatementRow& row,
                                            const std::vector<std::string>& texts)
{
    DataTable::ScopedLock lock(*m_Display);
    DataRow* display = m_Display->BeginRow();
    display->SetInt(StatementColumn::Id, m_Display->GetRowCount() + 1);
    display->SetString(StatementColumn::Item, row.key);
    display->SetString(StatementColumn::Description, row.label);
    for (size_t k = 0; k < texts.size() && static_cast<int>(k) < m_Columns; ++k)
        if (!texts[k].empty())
            display->SetString(StatementColumn::FirstValue + static_cast<int>(k), texts[k]);
    m_Display->CommitRow();
}

// There are three outcomes: false for an unknown key, so no row is added; true with `shown` false
// for a row with its label alone; true with `shown` true for a row with values. `values` is filled
// with zeros first, so an early return still leaves `count` entries.
bool FinancialStatementModel::Derive(const std::string& key, int count, std::vector<double>& values,
                                     bool& shown)
{
    values.assign(static_cast<size_t>(count), 0);
    shown = true;
    if (key == "Market Capitalization")
    {
        shown = HasValues("STCK_PRICE");
        // Without any share count the factor is 1 and the price passes through. With a price of
        // 5000 and 2,000,000 shares the product is 10,000,000,000, which the layout's scale turns
        // into 10,000.
        const bool shares = HasValues("OUTS_SHARE");
        for (int k = 0; shown && k < count; ++k)
            values[static_cast<size_t>(k)] =
                ValueOf("STCK_PRICE", k) * (shares ? ValueOf("OUTS_SHARE", k) : 1.0);
        return true;
    }
    if (key == kNetDebt)
    {
        // Items the reply did not carry count as 0, and a negative cash flow raises the result:
        // 900 - 100 - (-50) - 20 - 30 gives 800.
        for (int k = 0; k < count; ++k)
            values[static_cast<size_t>(k)] = ValueOf("LT_DEBTS", k) - ValueOf("CASH_EQUIVALENTS", k) -
                                             ValueOf("CASH_F_FA", k) - ValueOf("CASH_F_IA", k) -
                                             ValueOf("CASH_F_OA", k);
        // Kept as a values row of its own: "Net Debt to EBITDA", further
        // down the layout, reads it from there.
        DataTable::ScopedLock lock(*m_Values);
        // The values are computed before the lock is taken, as ValueOf locks the table itself. The
        // row is written even when `count` is 0, so HasValues finds it from then on.
        DataRow* row = ValuesRow(kNetDebt, "Net Debt (Million)");
        for (int k = 0; k < count; ++k)
            PutValue(*row, k, values[static_cast<size_t>(k)], 2);
        m_Values->CommitRow();
        return true;
    }
    if (key == "Net Debt to EBITDA")
    {
        // Leaves zeros with `shown` still true, so the row shows zeros and not blank cells.
        // BuildTable does not come here, because its layout derives "Net Debt" first.
        if (!HasValues(kNetDebt))
            return true;
        const bool ratio = HasValues(kEvEbitda);
        for (int k = 0; k < count; ++k)
        {
            const double debt = ValueOf(kNetDebt, k);
            if (!ratio)
            {
                values[static_cast<size_t>(k)] = debt;
                continue;
            }
            const double ebitda = ValueOf(kEvEbitda, k);
            // ValueOf gives 0 for a column without this item, so the test also avoids a division
            // by zero there.
            values[static_cast<size_t>(k)] = ebitda == 0 ? 0 : debt / ebitda;
        }
        return true;
    }
    return false;
}

// Every cell text starts empty, so a heading reaches AddDisplayRow with its label only. Leaving by
// return adds no row at all, while leaving the switch by break adds one.
void FinancialStatementModel::AddStatementRow(const FinancialStatementRow& row,
                                              const StatementColumns& columns)
{
    std::vector<std::string> texts(static_cast<size_t>(m_Columns));
    switch (row.kind)
    {
    case StatementRowKind::Heading:
        break;
    case StatementRowKind::Item:
    {
        if (!HasValues(row.key))
            return;
        std::string previous;
        // Both limits are needed: `columns` comes from the caller and its `items` may be shorter
        // than the model's column count.
        for (int k = 0; k < m_Columns && static_cast<size_t>(k) < columns.items.size(); ++k)
        {
            if (!columns.items[static_cast<size_t>(k)])
                continue;
            std::string& text = texts[static_cast<size_t>(k)];
            // Carries the last period text forward: 202403 followed by 0 shows "1Q 2024" twice. An
            // absent period in the first filled column stays empty.
            if (m_Kind == StatementValues::Numbers && row.key == kPeriodKey)
                previous = text = PeriodText(ValueOf(row.key, k), previous);
            else if (m_Kind == StatementValues::Texts && row.key == kStockKey)
                text = TextOf(row.key, k);
            else
                text = FormatNumber(m_Numbers, row.decimals, ValueOf(row.key, k) / row.scale);
        }
        break;
    }
    case StatementRowKind::Derived:
    {
        // Limited to the model's columns because the loop below indexes `texts` without a further
        // check.
        const int count = std::max(0, std::min(columns.derived, m_Columns));
        std::vector<double> values;
        bool shown = true;
        if (!Derive(row.key, count, values, shown))
            return;
        for (int k = 0; shown && k < count; ++k)
            texts[static_cast<size_t>(k)] =
                FormatNumber(m_Numbers, row.decimals, values[static_cast<size_t>(k)] / row.scale);
        break;
    }
    }
    AddDisplayRow(row, texts);
}

void FinancialStatementModel::BuildTable(const std::string& firstKey, const std::string& firstLabel,
                                         const StatementColumns& columns)
{
    // The lock is taken for each row and not for the whole build, so a reader may see the table
    // with only its first rows in place.
    m_Display->Clear();
    for (const FinancialStatementRow& row : StatementRows(firstKey, firstLabel))
        AddStatementRow(row, columns);
}
