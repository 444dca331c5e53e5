#pragma once

#include <memory>
#include <string>

#include "stream/StreamTopic.h"

class CustomGrid;
class DataTable;
class GridRowView;
class ScopedSubscription;
class Subscriptions;
class UltimateGrid;
class wxTimer;
class wxWindow;

/// What the market panels do with their grid, the topic it shows and its
/// refresh timer. GUI thread only.
namespace TopicGrid
{
/// Moves `rows` from the topic `hold` keeps to `key`'s topic of kind `id`
/// (none for an empty key or one the engine refuses: `rows` then show
/// `emptyTable`). The grid's refresh pauses meanwhile and the old topic is
/// released before the new one is taken, so its unsubscribe always goes out
/// first. Returns the key now shown, empty for none.
std::string Hold(ScopedSubscription& hold, Subscriptions& subscriptions, StreamTopicId id,
                 const std::string& key, CustomGrid& grid, GridRowView& rows,
                 const std::shared_ptr<DataTable>& emptyTable);

/// One tick of a refresh timer: the timer stops, a rebuild starts unless one
/// is running, the scroll bars follow the grid (the custom bars, or with
/// `nativeBars` the grid's own), and the timer runs on every `intervalMs`.
/// Nothing is repainted here: the rebuild's commit repaints the cells whose
/// look changed, once per tick, with the new rows (a repaint at the tick
/// showed the old ones and took the panel's pickers, labels and bars along).
void RefreshTick(wxTimer& timer, UltimateGrid& grid, int intervalMs, bool nativeBars = false);
} // namespace TopicGrid
