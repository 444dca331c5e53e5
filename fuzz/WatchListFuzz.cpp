// Arbitrary bytes as a watch list's file and as the server's two list
// replies, as a damaged file or a broken server would give them, plus the
// readers' promises: no empty code and no name that leaves the folder.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/watchlists/WatchLists.h"
#include "platform/ByteOrderMark.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& code : WatchLists::ReadCodes(text))
        Check(!code.empty() && code.find(',') == std::string::npos);
    // A file's bytes are decoded first; what comes out is text without a NUL.
    if (const std::optional<std::string> decoded = DecodeTextFile(text))
        Check(decoded->find('\0') == std::string::npos);

    // A folder that is never created: the readers below touch no file.
    WatchLists lists("/nonexistent-watch-lists");
    const int merged = lists.MergeServerNames(text);
    Check(merged == 1 || merged == -1);
    for (const std::string& name : lists.GetNames())
        Check(WatchLists::IsValidName(name));
    lists.ReadServerStocks(text);
    for (const std::string& name : lists.GetNames())
    {
        for (const std::string& code : lists.GetCodes(name).value_or(std::vector<std::string>{}))
            Check(!code.empty());
    }
    return 0;
}
