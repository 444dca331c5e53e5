#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/requests/Replies.h"
#include "transport/DailyRequestLog.h"
#include "transport/thread_request.h"

struct ServerSettings;

namespace thread_wrapper
{

/// A new exercise of rights ("rightsNew") or the withdrawal of one
/// ("rightsCancel"): a form POST to the status path. Each run appends one
/// line to the daily request log, stamped with the time taken before the
/// send, whatever the reply or the transfer gave, and stores its verdict
/// (RightsRequests::ReadVerdict, "Error" for a failed transfer or another
/// status) in m_Verdict and as the kind's last reply in m_Replies.
///
/// An exercise is an order: once started it is never cut short
/// (OutlivesOwner), so that its verdict and log line are never lost.
///
/// The owner copies the session's cookie lines into m_Cookies, takes
/// m_LogFolder on the GUI thread, calls SetNew or SetCancel while idle and
/// Start()s it.
class rightsorder_thread : public postrequest_thread
{
public:
    bool OutlivesOwner() const override { return true; }

    /// The exercise of `quantity` instruments of `rightId`; `startDate` is
    /// the instrument's first day as "%Y-%m-%d".
    void SetNew(const ServerSettings& servers, const std::string& userId, const std::string& account,
                const std::string& rightId, int quantity, const std::string& startDate);
    /// The withdrawal of request `requestId` of `account`.
    void SetCancel(const ServerSettings& servers, const std::string& account, int requestId);

    /// Where the run also stores its verdict; null: nowhere. Outlives the run.
    Replies* m_Replies = nullptr;
    /// Where the daily log goes; the constructor takes DailyRequestLog::DefaultFolder().
    std::filesystem::path m_LogFolder = DailyRequestLog::DefaultFolder();
    /// Stamps the log line and names its file; 0: the run's start.
    std::time_t m_Started = 0;
    /// The run's verdict, for the owner after the run.
    std::string m_Verdict;

protected:
    void Run() override;
    void OnFailure(const std::string& error) override;

private:
    void Prepare(const ServerSettings& servers, Replies::Kind kind, std::string body,
                 const std::string& account, const std::string& words);
    void Conclude(std::string verdict);

    Replies::Kind m_Kind = Replies::RightsNew;
    std::string m_Line;
    std::time_t m_RunStarted = 0;
};

} // namespace thread_wrapper
