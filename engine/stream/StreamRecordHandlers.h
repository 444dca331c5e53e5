#pragma once

#include <cstdint>

#include "engine/TIKOProClass.h"

/// The engine's handler of an incoming record type; null for a type it does not read.
TIKOProClass::RecordHandler FindRecordHandler(std::uint8_t type);
