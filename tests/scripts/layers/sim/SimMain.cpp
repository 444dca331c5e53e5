#include "stream/Codec.h"
