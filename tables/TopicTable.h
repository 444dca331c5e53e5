#pragma once

#include <memory>
#include <string>

#include "tables/DataTable.h"

/// A subscribable or per-account table: its topic key (or account id, or
/// empty), its subscriber count and its table.
///
/// Held through std::shared_ptr wherever a reader may outlive the topic: a
/// grid's background rebuild or a quote box keeps its own reference while it
/// reads, so the last unsubscribe can drop the topic safely.
struct TopicTable
{
    std::string Key;
    int RefCount = 0;
    DataTable Table;
};

using TopicTablePtr = std::shared_ptr<TopicTable>;
