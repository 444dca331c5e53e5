/*
 * Carries broker quotes from the engine's table to the panel's own, and maps grid columns and
 * saved text for the panel. Copy finds the engine's columns by key and returns plain rows; Write
 * then puts them into the panel's table by position, so each function holds one table's lock and
 * neither needs both. The block layout and the prefixes below drive the declaration, the lookup
 * and the writing alike, which keeps the three in step.
 */
#include "panels/research/core/BrokerQuoteRows.h"

#include <cstdint>

#include "panels/research/core/AccDistRows.h"
#include "tables/ColumnSchema.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

namespace
{
struct QuoteField
{
    short type;
    const char* key;
    int width;
};

// One block's columns in order. kQuoteNettInBlock and the grid's column map rely on this order,
// and the same keys with a prefix must match the engine's.
constexpr QuoteField kQuoteBlock[BrokerQuoteRows::kBlockColumns] = {
    {ColumnType::Int, "TOTAL_FREQ", 80},    {ColumnType::Double, "TOTAL_VOL", 80},
    {ColumnType::Double, "TOTAL_VAL", 100}, {ColumnType::Int, "BUY_FREQ", 80},
    {ColumnType::Double, "BUY_VOL", 80},    {ColumnType::Double, "BUY_VAL", 100},
    {ColumnType::Int, "SELL_FREQ", 80},     {ColumnType::Double, "SELL_VOL", 80},
    {ColumnType::Double, "SELL_VAL", 100},  {ColumnType::Double, "NETT_VOL", 80},
    {ColumnType::Double, "NETT_VAL", 100},
};

// Ordered by board index: the whole market has no prefix, then RG, NG and TN.
constexpr const char* kQuotePrefixes[BrokerQuoteRows::kBlocks] = {"", "RG_", "NG_", "TN_"};
/// The first figure column, after the code and the name.
constexpr int kQuoteFirstFigure = 2;
/// Where NETT_VOL sits in a block (NETT_VAL follows it).
constexpr int kQuoteNettInBlock = 9;

std::string QuoteTrim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The remainder finds the place within a block: figure 14 is 14 % 11 = 3, the BUY_FREQ of RG.
bool QuoteIsCount(int figure)
{
    return kQuoteBlock[figure % BrokerQuoteRows::kBlockColumns].type == ColumnType::Int;
}

void QuoteWriteFigures(DataRow& target, const BrokerQuoteRows::Row& row)
{
    for (int figure = 0; figure < BrokerQuoteRows::kFigureColumns; ++figure)
    {
        const int column = kQuoteFirstFigure + figure;
        const double value = row.figures[static_cast<std::size_t>(figure)];
        if (QuoteIsCount(figure))
            target.SetInt(column, static_cast<int>(value));
        else
            target.SetDouble(column, value);
    }
    // Colours are stored two to a block. For block 1 and k 1 the colour is entry 3 and the column
    // 2 + 11 + 9 + 1 = 23, RG_NETT_VAL.
    for (int block = 0; block < BrokerQuoteRows::kBlocks; ++block)
        for (int k = 0; k < 2; ++k)
            target.SetTextColour(kQuoteFirstFigure + block * BrokerQuoteRows::kBlockColumns +
                                     kQuoteNettInBlock + k,
                                 row.nettColours[static_cast<std::size_t>(block * 2 + k)]);
}
} // namespace

void BrokerQuoteRows::DeclareTable(DataTable& table)
{
    table.AddColumn(ColumnType::Text, "BROKER_CODE", "", 0, 0, 0, 40);
    table.AddColumn(ColumnType::Text, "BROKER_NAME", "", 0, 0, 0, 200);
    for (const char* prefix : kQuotePrefixes)
        for (int k = 0; k < kBlockColumns; ++k)
        {
            const std::uint8_t nett = k >= kQuoteNettInBlock ? 1 : 0;
            table.AddColumn(kQuoteBlock[k].type, std::string(prefix) + kQuoteBlock[k].key, "", 0, nett, nett,
                            kQuoteBlock[k].width);
        }
    table.SetKeyColumn(0);
}

std::vector<BrokerQuoteRows::Row> BrokerQuoteRows::Copy(const DataTable& engine)
{
    const ColumnSchema& schema = engine.GetSchema();
    const int codeColumn = schema.GetIndex("BROKER_CODE");
    const int nameColumn = schema.GetIndex("BROKER_NAME");
    // Looked up once for all rows. A negative index marks a key the engine's table lacks; its
    // figure then stays 0 and its colour becomes -1.
    std::array<int, kFigureColumns> columns{};
    for (int block = 0; block < kBlocks; ++block)
        for (int k = 0; k < kBlockColumns; ++k)
            columns[static_cast<std::size_t>(block * kBlockColumns + k)] =
                schema.GetIndex(std::string(kQuotePrefixes[block]) + kQuoteBlock[k].key);

    std::vector<Row> rows;
    // Without a code column no row could be keyed, so the result is empty.
    if (codeColumn < 0)
        return rows;
    DataTable::ScopedLock lock(engine);
    rows.reserve(static_cast<std::size_t>(engine.GetRowCount()));
    for (int i = 0; i < engine.GetRowCount(); ++i)
    {
        const DataRow* source = engine.GetRow(i);
        if (source == nullptr)
            continue;
        Row row;
        source->GetString(codeColumn, row.code);
        row.code = QuoteTrim(row.code);
        if (row.code.empty())
            continue;
        if (nameColumn >= 0)
        {
            source->GetString(nameColumn, row.name);
            row.name = QuoteTrim(row.name);
        }
        // Taken from the code cell alone; Write gives it to both code and name of a new row.
        row.codeColour = source->GetTextColour(codeColumn);
        for (int figure = 0; figure < kFigureColumns; ++figure)
        {
            const int column = columns[static_cast<std::size_t>(figure)];
            double value = 0;
            if (column >= 0)
                source->GetDouble(column, value);
            row.figures[static_cast<std::size_t>(figure)] = value;
        }
        for (int block = 0; block < kBlocks; ++block)
            for (int k = 0; k < 2; ++k)
            {
                const int column =
                    columns[static_cast<std::size_t>(block * kBlockColumns + kQuoteNettInBlock + k)];
                row.nettColours[static_cast<std::size_t>(block * 2 + k)] =
                    column >= 0 ? source->GetTextColour(column) : -1;
            }
        rows.push_back(std::move(row));
    }
    return rows;
}

void BrokerQuoteRows::Write(const std::vector<Row>& rows, DataTable& table)
{
    DataTable::ScopedLock lock(table);
    for (const Row& row : rows)
    {
        if (DataRow* known = table.FindRow(row.code))
        {
            // Only figures and net colours are renewed; the name and the code's colour stay as
            // first written. This path does not go through CommitRow, so the version is raised by
            // hand.
            QuoteWriteFigures(*known, row);
            table.IncrementVersion();
            continue;
        }
        DataRow* fresh = table.BeginRow();
        fresh->SetString(0, row.code);
        fresh->SetString(1, row.name);
        // The buffer keeps the colours of the row written before it.
        fresh->SetTextColour(0, row.codeColour);
        fresh->SetTextColour(1, row.codeColour);
        QuoteWriteFigures(*fresh, row);
        table.CommitRow();
    }
}

int BrokerQuoteRows::DataColumn(int board, int gridColumn)
{
    if (gridColumn <= 0)
        return -1;
    if (gridColumn < 3)
        return gridColumn - 1;
    // Skips the blocks before the board: grid column 3 on board 1 gives 11 + 3 - 1 = 13,
    // RG_TOTAL_FREQ, and column 13 on board 3 gives 45, the last one.
    return kBlockColumns * board + gridColumn - 1;
}

BrokerQuoteRows::State BrokerQuoteRows::ParseState(std::string_view text)
{
    State state;
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']', open == std::string_view::npos ? 0 : open);
    if (open != std::string_view::npos)
        state.settings = text.substr(open + 1, close == std::string_view::npos ? std::string_view::npos
                                                                               : close - open - 1);
    // Searching from the closing bracket keeps dots within the settings out of the date:
    // "[w=1.5].2024-01-02" gives settings "w=1.5" and date "2024-01-02".
    const std::size_t dot = text.find('.', close == std::string_view::npos ? 0 : close);
    if (dot != std::string_view::npos)
        state.date = text.substr(dot + 1);
    return state;
}

std::string BrokerQuoteRows::ComposeState(const State& state)
{
    return "[" + state.settings + "]." + state.date;
}

// ParseState keeps the date as it was written, so it is checked and normalised here, before it is
// used for a fetch.
std::optional<std::string> BrokerQuoteRows::FetchDate(const State& state)
{
    return state.date.empty() ? std::nullopt : AccDistRows::NormalDate(state.date);
}
