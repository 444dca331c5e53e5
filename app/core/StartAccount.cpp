/*
 * Picks the start account in one locked pass over the rows, overwriting the result as it goes.
 */
#include "app/core/StartAccount.h"

#include "engine/reference/ReferenceColumns.h"
#include "tables/DataTable.h"

StartAccount ChooseStartAccount(const DataTable& accounts)
{
    StartAccount start;
    DataTable::ScopedLock lock(accounts);
    for (int i = 0; i < accounts.GetRowCount(); ++i)
    {
        const DataRow& row = *accounts.GetRow(i);
        std::string type;
        // Stored before the type is checked, so types R, M, S, R give the third row's Id.
        row.GetString(AccountColumn::Id, start.m_Account);
        row.GetString(AccountColumn::Type, type);
        if (type == "S" || type == "K")
        {
            start.m_IsSyariah = true;
            break;
        }
        if (type == "M")
            start.m_IsMargin = true;
    }
    return start;
}
