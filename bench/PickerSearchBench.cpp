// The stock picker's worst key press: a text that no code begins with, so
// the list is searched in vain, the name database is asked six times (0.8
// down to about 0.3) and the whole name map is walked, over 1,000 stocks.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/reference/ReferenceData.h"
#include "engine/reference/ReferenceListParser.h"
#include "ui/core/PickerSearch.h"

namespace
{
/// The search database is a file: it goes to a scratch folder, removed at the end.
class PickerBenchFolder
{
public:
    PickerBenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tickora-picker-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_Path = pattern;
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Path);
    }
    ~PickerBenchFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(m_Previous, ec);
        std::filesystem::remove_all(m_Path, ec);
    }
    PickerBenchFolder(const PickerBenchFolder&) = delete;
    PickerBenchFolder& operator=(const PickerBenchFolder&) = delete;

private:
    std::filesystem::path m_Path;
    std::filesystem::path m_Previous;
};

/// A "stockInit" reply of `count` stocks with names of several words.
std::string PickerStockReply(int count)
{
    static const char* const words[] = {"Bank",  "Energi", "Tambang",   "Karya",    "Sentosa", "Makmur",
                                        "Indah", "Jaya",   "Nusantara", "Properti", "Pangan",  "Teknologi"};
    std::string reply;
    for (int i = 0; i < count; ++i)
    {
        const std::string code = {char('A' + i / 676 % 26), char('A' + i / 26 % 26), char('A' + i % 26), 'X'};
        std::string line = R"({"data":[")";
        line += code;
        line += R"(","RG",")";
        line += std::string(words[i % 12]) + " " + words[(i / 12) % 12] + " " + words[(i / 144) % 12] + " " +
                std::to_string(i) + " Tbk.";
        line += R"(",1000,1,"Sub Sector",true,false,100,12345678900,"--"]})";
        reply += line + "\n";
    }
    return reply;
}

void BM_StockPickerWorstKeyPress(benchmark::State& state)
{
    const PickerBenchFolder folder;
    ReferenceData reference;
    NameToCodeMap names;
    ReferenceListParser::LoadStockList(PickerStockReply(static_cast<int>(state.range(0))),
                                       reference.GetStockListTable(), reference.GetStockSearchDb(), names,
                                       {});
    const PickerSearch::ApproximateQuery overlap = PickerSearch::OverlapQuery(reference.GetStockSearchDb());
    int queries = 0;
    const PickerSearch::ApproximateQuery counted = [&](const std::string& query, double threshold)
    {
        ++queries;
        return overlap(query, threshold);
    };
    const std::string text = "QWQWQ";
    for (auto _ : state)
    {
        queries = 0;
        const PickerSearch::Result result =
            PickerSearch::StockSearch(&reference.GetStockListTable(), names, counted, text, true);
        benchmark::DoNotOptimize(result);
    }
    if (queries != 6 || names.size() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("not the worst case: six queries over the whole map");
}
BENCHMARK(BM_StockPickerWorstKeyPress)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
