// Cost of the start-up reference load: parsing the stock and broker replies,
// filling their tables and name maps, and building both search databases.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/TIKOProClass.h"
#include "engine/reference/ReferenceData.h"
#include "engine/reference/ReferenceListParser.h"

namespace
{
/// The search databases are files in the working directory: they go to a
/// scratch folder, removed when the program ends.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        // mkdtemp overwrites the trailing X characters in place with a unique suffix, so the
        // pattern has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "tickora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_Path = pattern;
        // Noted before the working directory changes, as the destructor has to go back to it.
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Path);
    }
    ~ScratchFolder()
    {
        // The overloads taking an error code are used because an exception leaving a destructor
        // would end the program. The folder is left before it is removed, so the process is not
        // standing in a deleted directory.
        std::error_code ec;
        std::filesystem::current_path(m_Previous, ec);
        std::filesystem::remove_all(m_Path, ec);
    }
    // A copy would remove the same folder a second time when destroyed.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    std::filesystem::path m_Path;
    std::filesystem::path m_Previous;
};

void EnterScratchFolder()
{
    // A function-local static: the first call creates and enters the folder, later calls do
    // nothing, and it is destroyed at normal program exit.
    static const ScratchFolder folder;
}

/// A "stockInit" reply of `count` regular-board stocks with distinct names.
std::string StockReply(int count)
{
    static const char* const words[] = {"Bank",  "Energi", "Tambang",   "Karya",    "Sentosa", "Makmur",
                                        "Indah", "Jaya",   "Nusantara", "Properti", "Pangan",  "Teknologi"};
    std::string reply;
    for (int i = 0; i < count; ++i)
    {
        // Counts in base 26 with a fixed X at the end: 27 gives ABBX and 999 gives BMLX. Codes
        // repeat from 17,576 on.
        const std::string code = {char('A' + i / 676 % 26), char('A' + i / 26 % 26), char('A' + i % 26), 'X'};
        // The word triples repeat after 1,728 stocks; the number keeps each name distinct. For 13
        // the name is "Energi Energi Bank 13 Tbk."
        const std::string name = std::string(words[i % 12]) + " " + words[(i / 12) % 12] + " " +
                                 words[(i / 144) % 12] + " " + std::to_string(i) + " Tbk.";
        reply += R"({"data":[")" + code + R"(","RG",")" + name + R"(",)" + std::to_string(100 + i * 5) + "," +
                 std::to_string(1 + i % 9) + R"(,"Sub Sector",true,false,100,12345678900,"--"]})" + "\n";
    }
    return reply;
}

/// A "brokerInit" reply of `count` brokers.
std::string BrokerReply(int count)
{
    std::string reply;
    for (int i = 0; i < count; ++i)
    {
        // Two letters, so 27 gives BB and codes repeat from 676 on.
        const std::string code = {char('A' + i / 26 % 26), char('A' + i % 26)};
        reply += R"({"data":[")" + code + R"(","Sekuritas Nomor )" + std::to_string(i) + R"( Indonesia",)" +
                 std::to_string(1 + i % 3) + "]}\n";
    }
    return reply;
}

void BM_StartupReferenceLoad(benchmark::State& state)
{
    // Comes before the engine is built and the lists are loaded, so that files they create by
    // relative path land in the scratch folder.
    EnterScratchFolder();
    const std::string stocks = StockReply(static_cast<int>(state.range(0)));
    const std::string brokers = BrokerReply(static_cast<int>(state.range(1)));
    TIKOProClass engine;
    engine.InitSectorList();
    // Built once before the loop, so its cost stays out of the figure.
    SectorColourMap colours;
    for (const auto& [number, sector] : engine.GetReference().GetSectors())
        colours[number] = sector.Colour;
    ReferenceData& ref = engine.GetReference();
    for (auto _ : state)
    {
        // Each pass loads into empty tables, as the first login does.
        state.PauseTiming();
        ref.GetStockListTable().Clear();
        ref.GetBrokerListTable().Clear();
        NameToCodeMap stockNames;
        NameToCodeMap brokerNames;
        state.ResumeTiming();
        ReferenceListParser::LoadStockList(stocks, ref.GetStockListTable(), ref.GetStockSearchDb(),
                                           stockNames, colours);
        ReferenceListParser::LoadBrokerList(brokers, ref.GetBrokerListTable(), ref.GetBrokerSearchDb(),
                                            brokerNames);
    }
    // Checked once after the loop, so it sees the state the last pass left.
    if (ref.GetStockListTable().GetRowCount() != state.range(0) || !ref.GetStockSearchDb().IsOpen() ||
        !ref.GetBrokerSearchDb().IsOpen())
        state.SkipWithError("the load did not fill the tables");
    // With the arguments below, each pass counts as 1,100 items.
    state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}
BENCHMARK(BM_StartupReferenceLoad)->Args({1000, 100})->Unit(benchmark::kMillisecond);
} // namespace
