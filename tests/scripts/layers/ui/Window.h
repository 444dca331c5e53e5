#pragma once

#include <wx/frame.h>

#include "engine/Engine.h"
