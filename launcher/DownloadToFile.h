#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "transport/HttpTransport.h"

/// GET of `address` into the file `target`. The body goes to a temporary
/// file beside the target, which is renamed over it only when the whole
/// reply arrived with a status of 200 to 299; otherwise the target is left
/// as it was and the temporary file removed. A reply shorter than the length
/// the server announced, a stall beyond the settings' limit and a stop
/// request (`stop`, looked at every 50 ms) are failures. Any thread.
bool DownloadToFile(const std::string& address, const std::filesystem::path& target,
                    const TransferSettings& settings, const std::atomic<bool>* stop = nullptr);
