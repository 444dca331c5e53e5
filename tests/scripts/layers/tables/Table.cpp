#include "tables/Table.h"

#include <wx/log.h>
