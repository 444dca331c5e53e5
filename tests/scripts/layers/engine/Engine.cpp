#include "engine/Engine.h"

#include <vector>
