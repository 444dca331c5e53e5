#include "stream/Codec.h"

#include <zlib.h>
