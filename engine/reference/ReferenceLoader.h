#pragma once

#include <atomic>
#include <string>

class ReferenceData;
class Servers;
class Session;
class StreamConnection;

/// The start-up loaders of the reference data: each fetches one list from
/// the trading server (addresses and transfer settings from `servers`, the
/// session's cookie lines where the request needs them) and reads it into
/// `reference`; the stream-server choice goes to `stream`.
///
/// Each loader blocks for its request (up to the transfer time-out): a
/// start-up worker, or a list refresh, calls it, never a window's handler.
/// `stop`, when given, ends the transfer at once once another thread sets it
/// (the loader then changes nothing, as after a failed transfer); it must
/// outlive the call. Nothing is emptied first. The result is 1 when the reply was read and -1
/// when the transfer failed, the status was not 200 (both change nothing)
/// or a line broke the reply's format (what came before it stays); see
/// ReferenceListParser for what each reply fills.
class ReferenceLoader
{
public:
    ReferenceLoader(const Servers& servers, const Session& session, ReferenceData& reference,
                    StreamConnection& stream)
        : m_Servers(servers), m_Session(session), m_Reference(reference), m_Stream(stream)
    {
    }

    /// "stockInit": the stock list, the stock name map and "cdb/stockList.db".
    int InitStockList(const std::atomic<bool>* stop = nullptr);
    /// "stockInitOneDay": copies the listed stocks of the stock list into the one-day list.
    int InitStockListOneDay(const std::atomic<bool>* stop = nullptr);
    /// "brokerInit": the broker list, the broker name map and "cdb/brkList.db".
    int InitBrokerList(const std::atomic<bool>* stop = nullptr);
    /// "etfInitList" (with the session's cookies): the ETFs not yet listed.
    int InitETFList2(const std::atomic<bool>* stop = nullptr);
    /// Writes the ten built-in sectors (0 "ALL SECTORS" to 9) and their
    /// "ALL SUBSECTORS" sub-sectors (0, 10, ... 90); other entries stay.
    void InitSectorList();
    /// "serverList": the stream host the trading server names, with the
    /// configured stream port; an empty reply gives the built-in stream host
    /// and "9016". When the request fails or its reply is unusable while no
    /// stream host is known yet, the built-in host with the configured port
    /// is taken (and logged as a warning); the result is still -1.
    int ChoosingAppropriateStreamingServer(const std::string& configuredPort,
                                           const std::atomic<bool>* stop = nullptr);
    /// The login-banner list from the address `servers` holds (creating the
    /// "banner" folder first), or an empty text when the transfer failed or
    /// the status was not 200. Needs no session: the banners come before it.
    static std::string DownloadBannerList(const Servers& servers, const std::atomic<bool>* stop = nullptr);

private:
    const Servers& m_Servers;
    const Session& m_Session;
    ReferenceData& m_Reference;
    StreamConnection& m_Stream;
};
