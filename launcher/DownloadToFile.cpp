/*
 * Passes each chunk of an HTTP reply to a staged file and commits that file last, once the
 * transfer has completed with a 2xx status.
 */
#include "launcher/DownloadToFile.h"

#include "platform/StagedFile.h"

bool DownloadToFile(const std::string& address, const std::filesystem::path& target,
                    const TransferSettings& settings, const std::atomic<bool>* stop)
{
    StagedFile staged(target);
    // Checked first, so that no request goes out without a file to receive it.
    if (!staged.IsOpen())
        return false;
    HttpRequest request;
    request.url = address;
    const HttpReply reply = PerformTransferTo(
        request, settings, [&staged](std::string_view chunk) { return staged.Write(chunk); }, stop);
    if (!reply.completed || reply.status < 200 || reply.status > 299)
        return false;
    return staged.Commit();
}
