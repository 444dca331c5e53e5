#pragma once

#include "engine/session/Session.h"
#include "stream/Codec.h"
#include "tables/Table.h"
