// Every start of the launcher checks the CRC of every listed file, the
// trading program among them: the cost of FileCrc32 over a file of that size
// (a stripped release build, about 1.6 MB, and a build with debug
// information, about 40 MB), read from the page cache as on a warm start.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include "launcher/FileCrc32.h"

namespace
{
class TempFile
{
public:
    explicit TempFile(std::int64_t size)
        : m_Path(std::filesystem::temp_directory_path() / ("tickora-crc-bench-" + std::to_string(::getpid())))
    {
        std::string bytes(static_cast<size_t>(size), '\0');
        std::uint32_t state = 1;
        for (char& c : bytes)
        {
            state = state * 1664525 + 1013904223;
            c = static_cast<char>(state >> 24);
        }
        std::ofstream(m_Path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(m_Path); }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

/// The same CRC read in 1024-byte blocks, for comparison.
std::uint32_t SmallBlockCrc(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    unsigned char block[1024];
    uLong crc = crc32(0L, Z_NULL, 0);
    for (size_t read; (read = std::fread(block, 1, sizeof block, file)) > 0;)
        crc = crc32(crc, block, static_cast<uInt>(read));
    std::fclose(file);
    return static_cast<std::uint32_t>(crc);
}
} // namespace

static void BM_FileCrc32(benchmark::State& state)
{
    const TempFile file(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(FileCrc32(file.Path()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FileCrc32)->Arg(1'600'000)->Arg(40'000'000)->Unit(benchmark::kMillisecond);

static void BM_FileCrc32SmallBlocks(benchmark::State& state)
{
    const TempFile file(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(SmallBlockCrc(file.Path()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FileCrc32SmallBlocks)->Arg(1'600'000)->Arg(40'000'000)->Unit(benchmark::kMillisecond);
