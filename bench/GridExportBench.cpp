// Cost of exporting a grid to a spreadsheet workbook: a 2,000-row,
// 15-column board of texts, prices, volumes, counts, flags and times, into a
// new workbook and into an existing one of three such sheets (read, then
// rewritten whole). The export runs on the GUI thread, so this is how long
// the window stays still.
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/datetime.h>

#include "tables/DataTable.h"
#include "ui/core/GridExport.h"

namespace
{
constexpr int Rows = 2000;
constexpr int Columns = 15;

// Fifteen columns cycling through the types a board shows.
const short Types[Columns] = {ColumnType::Text,   ColumnType::Text,     ColumnType::Float,  ColumnType::Float,
                              ColumnType::Float,  ColumnType::Double,   ColumnType::Double, ColumnType::Int,
                              ColumnType::Int64,  ColumnType::Short,    ColumnType::Bool,   ColumnType::Char,
                              ColumnType::Double, ColumnType::DateTime, ColumnType::Time};

// Builds the table both benchmarks export. Column 0 is the key; each row is begun, filled and
// committed under its own lock.
std::shared_ptr<DataTable> MakeBoard()
{
    auto table = std::make_shared<DataTable>();
    // Appended, not "literal" + string: g++ 12's optimiser warns wrongly on the latter.
    for (int c = 0; c < Columns; ++c)
    {
        std::string name("C");
        name += std::to_string(c);
        std::string label("Column ");
        label += std::to_string(c);
        table->AddColumn(Types[c], name, label, false, 70);
    }
    table->SetKeyColumn(0);
    // A fixed seed gives the same numbers on every run, so timings compare; only the date and time
    // cells differ.
    std::mt19937 random(7);
    const wxDateTime now = wxDateTime::Now();
    for (int r = 0; r < Rows; ++r)
    {
        DataTable::ScopedLock lock(*table);
        DataRow* row = table->BeginRow();
        std::string code("S");
        // S100000 to S101999: distinct keys, all of one length.
        code += std::to_string(100000 + r);
        row->SetString(0, code);
        std::string name("Company number ");
        name += std::to_string(r);
        name += " Tbk";
        row->SetString(1, name);
        // Starts at 2 because columns 0 and 1 are set above; a Text column here would fall to the
        // default case and be given a date.
        for (int c = 2; c < Columns; ++c)
        {
            const auto value = static_cast<int>(random() % 100000);
            switch (Types[c])
            {
            case ColumnType::Float:
                // Quarters up to 24999.75, which a float holds exactly.
                row->SetFloat(c, static_cast<float>(value) / 4);
                break;
            case ColumnType::Double:
                row->SetDouble(c, value * 1234.5);
                break;
            case ColumnType::Int:
                row->SetInt(c, value);
                break;
            case ColumnType::Int64:
                // LL because 99999 * 100000 is 9,999,900,000, past a 32-bit int.
                row->SetInt64(c, value * 100000LL);
                break;
            case ColumnType::Short:
                // Kept to 0..999, as values up to 99999 would not fit a 16-bit short.
                row->SetShort(c, static_cast<short>(value % 1000));
                break;
            case ColumnType::Bool:
                row->SetBool(c, value % 2 == 0);
                break;
            case ColumnType::Char:
                row->SetChar(c, static_cast<char>('A' + value % 26));
                break;
            default:
                // DateTime and Time, columns 13 and 14, both take this one moment.
                row->SetDateTime(c, now);
                break;
            }
        }
        table->CommitRow();
    }
    return table;
}

// Lists every row in table order. The "No." column has -1 where the others have a table column's
// index.
GridExportView ViewOf(const DataTable& table)
{
    GridExportView view;
    view.columns.push_back({"No.", 40, -1, true});
    // Stops one short: with "No." the view has 15 columns, and the Time column, C14, is filled but
    // not shown.
    for (int c = 0; c < Columns - 1; ++c)
        view.columns.push_back({table.GetSchema().GetLabel(c), 70, c, true});
    for (int r = 0; r < Rows; ++r)
        view.shownRows.push_back(r);
    view.rowCount = Rows;
    return view;
}

struct Folder
{
    // The random suffix keeps runs going on at the same time out of each other's folder.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tickora-export-bench-" + std::to_string(std::random_device()()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder()
    {
        // With an error code remove_all reports a failure instead of throwing, which in a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// BuildGridExport is called in here, so the time covers collecting the cells as well as writing
// the workbook.
void Export(benchmark::State& state, const DataTable& table, const GridExportView& view,
            const std::string& path, const std::string& sheet)
{
    std::string error;
    if (!ExportGridToWorkbook(path, sheet, BuildGridExport(&table, view), error))
        state.SkipWithError(error.c_str());
}

void BM_ExportIntoNewWorkbook(benchmark::State& state)
{
    const auto table = MakeBoard();
    const GridExportView view = ViewOf(*table);
    const Folder folder;
    const std::string path = (folder.path / "new.xlsx").string();
    for (auto _ : state)
    {
        state.PauseTiming();
        // Without this only the first iteration would create the workbook. Removing a file that is
        // not there yet is no error, so the first pass needs no check.
        std::filesystem::remove(path);
        state.ResumeTiming();
        Export(state, *table, view, path, "Stock Quote");
    }
}
BENCHMARK(BM_ExportIntoNewWorkbook)->Unit(benchmark::kMillisecond);

void BM_ExportIntoThreeSheetWorkbook(benchmark::State& state)
{
    const auto table = MakeBoard();
    const GridExportView view = ViewOf(*table);
    const Folder folder;
    const std::string original = (folder.path / "three.xlsx").string();
    // Three exports to one path under different sheet names make the starting workbook, before the
    // timed loop.
    for (const char* sheet : {"Index Quote", "Stock Quote", "Price History"})
        Export(state, *table, view, original, sheet);
    const std::string path = (folder.path / "copy.xlsx").string();
    for (auto _ : state)
    {
        state.PauseTiming();
        // Every iteration starts from the same three sheets, not from the last one's result. The
        // copy must overwrite, as from the second iteration on the file is already there.
        std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        Export(state, *table, view, path, "Broker Summary");
    }
}
BENCHMARK(BM_ExportIntoThreeSheetWorkbook)->Unit(benchmark::kMillisecond);
} // namespace
