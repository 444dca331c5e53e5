// The application's side of a main window under test, when the test needs
// nothing of it but settings and an engine: writes, fonts and the login
// dialog go nowhere, and the engine thread stops with the window.
#pragma once

#include <map>

#include <wx/animate.h>
#include <wx/font.h>

#include "app/MainFormHost.h"
#include "app/core/AppConfig.h"
#include "engine/TIKOProClass.h"

class PlainMainFormHost : public MainFormHost
{
public:
    AppConfig& GetConfig() override { return m_Config; }
    void WriteConfig() override {}
    void SetGridFont(const wxFont&) override {}
    TIKOProClass& GetEngine() override { return m_Engine; }
    bool IsSyariahUser() const override { return false; }
    const std::map<int, wxAnimation>& GetTickerAnimations() const override { return m_Animations; }
    LoginDialog2* GetLoginDialog() override { return nullptr; }
    void OnMainFormDestroyed() override { m_Engine.StopThread(); }

    AppConfig m_Config;
    TIKOProClass m_Engine;
    std::map<int, wxAnimation> m_Animations;
};
