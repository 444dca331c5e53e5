#pragma once

#include "engine/research/ResearchFeed.h"
#include "transport/thread_request.h"

class Research;
class Servers;

/// One research list fetched for a window: the worker runs the engine's feed
/// (Research::Fetch) for m_Kind, which merges the list into the engine's
/// table of that kind. m_Code is the feed's result (1, or -1); an owner's
/// Cancel() ends the transfer, which then gives -1. The owner sets
/// m_Research and m_Servers, which must outlive the run.
class ResearchFeedRequest : public thread_wrapper::thread_request
{
public:
    Research* m_Research = nullptr;
    const Servers* m_Servers = nullptr;
    ResearchKind m_Kind = ResearchKind::DailyTechnical;

protected:
    void Run() override;
};
