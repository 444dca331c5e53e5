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
/// The owner sets m_Research and m_Servers, which must outlive the run, and
/// a copy of the number locale the ratios are grouped in.
class CorpActionRequest : public thread_wrapper::thread_request
{
public:
    Research* m_Research = nullptr;
    const Servers* m_Servers = nullptr;
    std::locale m_Numbers = std::locale::classic();
    CorpActionKind m_Kind = CorpActionKind::Rups;

protected:
    void Run() override;
};
