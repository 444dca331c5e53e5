/*
 * Hands the new object to TableSchemas, which declares its tables' columns.
 */
#include "engine/repo/Repo.h"

#include "engine/TableSchemas.h"

Repo::Repo()
{
    TableSchemas::Declare(*this);
}
