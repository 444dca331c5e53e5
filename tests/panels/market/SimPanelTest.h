#pragma once
// A real display and the simulated broker (tickora-sim) for the market
// panels' tests: the engine logged in on the simulator's stream, a frame to
// put panels in, and both gone again after each test.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "engine/TIKOProClass.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimProcess.h"
#include "tests/support/StreamLogin.h"

namespace sim_panel_test
{
class SimPanelTest : public ::testing::Test
{
protected:
    /// `simArguments` go to the simulator's command line (e.g. "--tick-ms", "10").
    explicit SimPanelTest(std::vector<std::string> simArguments = {}) : m_Sim(std::move(simArguments)) {}

    /// Points the engine at the simulator's stream, logs `user` in and starts
    /// the engine thread (which connects); false when the thread did not start.
    bool StartEngine(const std::string& user)
    {
        return StartEngineOnStream(m_Engine, m_Sim.StreamPort(), user);
    }

    /// Makes m_Frame, not shown yet, with an empty box sizer of `orient`.
    wxBoxSizer* NewFrame(const wxString& title, const wxPoint& position, const wxSize& size,
                         int orient = wxVERTICAL)
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, title, position, size);
        auto* sizer = new wxBoxSizer(orient);
        m_Frame->SetSizer(sizer);
        return sizer;
    }

    /// Destroys m_Frame and the panels in it, and lets their events run.
    void CloseFrame()
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        m_Frame = nullptr;
        PumpEvents();
    }

    void TearDown() override
    {
        CloseFrame();
        m_Engine.StopThread();
    }

    SimProcess m_Sim;
    TIKOProClass m_Engine;
    wxFrame* m_Frame = nullptr;
};
} // namespace sim_panel_test
