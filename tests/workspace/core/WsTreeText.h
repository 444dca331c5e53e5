#pragma once

#include <string>

#include "workspace/core/WsPage.h"

/// A small text form of a page's tree for the workspace tests.
///
/// A top container is "row[...]" or "col[...]" (another alignment n: "ali<n>[...]"),
/// a tabbed panel is the caption of its one tab ("A") or its tabs in
/// parentheses with the shown one starred ("(A|B*)"). Top containers are
/// separated by "; " and floating windows follow as "float row[...]".
namespace WsTreeText
{
/// The panel handle of a one-letter caption (stable for the whole run).
PanelHandle Window(char caption);
/// Builds `text` into `page` (top containers of orientation 1).
void Build(WsPage& page, const std::string& text);
/// The text of a page.
std::string Describe(const WsPage& page);
/// The text of one component.
std::string Describe(const WsComponent& component);
/// The tab whose caption is `caption`; null when none is.
WsComponent* Tab(const WsPage& page, char caption);
/// The tabbed panel holding the tab `caption`.
WsComponent* Panel(const WsPage& page, char caption);
} // namespace WsTreeText
