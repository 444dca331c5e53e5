#include "ui/Window.h"

#include "tables/Table.h"
