#include "launcher/FileCrc32.h"

#include <cstdio>
#include <memory>
#include <vector>

#include <zlib.h>

namespace
{
// Every start of the launcher checks every listed file, the trading program
// among them: blocks this size keep the check at the disk's or the CRC's
// speed rather than the number of reads.
constexpr size_t kBlockBytes = 64 * 1024;

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
} // namespace

std::uint32_t FileCrc32(const std::filesystem::path& path)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return 0;
    std::vector<unsigned char> block(kBlockBytes);
    uLong crc = crc32(0L, Z_NULL, 0);
    for (;;)
    {
        const size_t read = std::fread(block.data(), 1, block.size(), file.get());
        if (read == 0)
            break;
        crc = crc32(crc, block.data(), static_cast<uInt>(read));
    }
    return static_cast<std::uint32_t>(crc);
}
