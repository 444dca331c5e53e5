#pragma once

#include <locale>

#include "engine/research/CorporateActions.h"
#include "transport/thread_request.h"

class Research;
class Servers;

/// One corporate-action list loaded for a window: the worker runs the
/// engine's loader (Research::Load) for m_Kind, which adds the list's new
/// events to the engine's table of that kind. m_Code is the loader's result
/// (1, or -1); an owner's Cancel() ends the transfer, which then gives -1.
/// The owner sets m_Research, m_Servers and m_Numbers, which must outlive
/// the run.
class CorpActionRequest : public thread_wrapper::thread_request
{
public:
    Research* m_Research = nullptr;
    const Servers* m_Servers = nullptr;
    const std::locale* m_Numbers = nullptr;
    CorpActionKind m_Kind = CorpActionKind::Rups;

protected:
    void Run() override;
};
