#pragma once

#include <functional>
#include <string>

class PanelFactories;
class SideRotation;
class Subscriptions;
class WsAccountList;

/// What a workspace page needs of the window that holds it. The main window
/// implements it; tests give a stand-in. GUI thread only.
class WorkspacePageHost
{
public:
    virtual ~WorkspacePageHost() = default;

    /// The application's skin now ("Dark", "Material", any other: default).
    virtual std::string GetSkin() const = 0;
    /// The setting "FloatOrderRelatedMenu" now.
    virtual bool GetFloatOrderRelatedMenu() const = 0;
    virtual const PanelFactories& GetPanelFactories() const = 0;
    /// Where the kinds' feeds are taken; null takes none (no engine).
    virtual Subscriptions* GetSubscriptions() = 0;
    /// The engine's accounts, for the windows a layout file brings back.
    virtual const WsAccountList& GetAccounts() const = 0;
    /// The side rotation shared by every page of the program.
    virtual SideRotation& GetSideRotation() = 0;
    /// The pause after some account windows of a layout file: calls `then`
    /// once it is over (50 ms on), from the event loop, never inside the call
    /// itself. `then` checks that its page is still there.
    virtual void PauseBetweenAccountWindows(std::function<void()> then) = 0;
};
