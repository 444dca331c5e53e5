#pragma once

#include "engine/TIKOProClass.h"

/// An engine whose record dispatch a benchmark calls as the engine thread
/// does, from the thread that plays the engine thread's part.
class BenchEngine : public TIKOProClass
{
public:
    using TIKOProClass::DispatchRecord;
};
