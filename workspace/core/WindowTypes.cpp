#include "workspace/core/WindowTypes.h"

#include <optional>

#include "workspace/core/PanelKinds.h"

std::string WindowTypeName(int type)
{
    if (type == WindowType::TopContainer || type == WindowType::Floating)
        return {};
    // A window comes back under the caption it was opened with: one table
    // of captions, the creators'.
    if (const std::optional<PanelKind> kind = RestoreKindOf(type))
        return std::string(GetPanelKind(*kind).caption);
    return "Base Menu";
}
