// The application's side of a main window under test, when the test needs
// nothing of it but settings and an engine: writes, fonts and the login
// dialog go nowhere, and the engine thread stops with the window.
#pragma once

#include <map>

#include <wx/animate.h>
#include <wx/font.h>

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "settings/AppConfig.h"

/// The same for an engine the test holds elsewhere (a fixture logged in on
/// its simulator), which outlives the host and is never stopped by it.
class EngineMainFormHost : public MainFormHost
{
public:
    explicit EngineMainFormHost(TIKOProClass& engine) : m_HostEngine(engine) {}
    AppConfig& GetConfig() override { return m_Config; }
    void WriteConfig() override {}
    void SetGridFont(const wxFont&) override {}
    TIKOProClass& GetEngine() override { return m_HostEngine; }
    bool IsSyariahUser() const override { return false; }
    const std::map<int, wxAnimation>& GetTickerAnimations() const override { return m_Animations; }
    LoginDialog2* GetLoginDialog() override { return nullptr; }
    void OnMainFormDestroyed() override {}

    AppConfig m_Config;
    std::map<int, wxAnimation> m_Animations;

private:
    TIKOProClass& m_HostEngine;
};

/// The engine a PlainMainFormHost owns, made before the host that refers to it.
struct PlainMainFormEngine
{
    TIKOProClass m_Engine;
};

class PlainMainFormHost : private PlainMainFormEngine, public EngineMainFormHost
{
public:
    PlainMainFormHost() : EngineMainFormHost(m_Engine) {}
    void OnMainFormDestroyed() override { m_Engine.StopThread(); }

    using PlainMainFormEngine::m_Engine;
};
