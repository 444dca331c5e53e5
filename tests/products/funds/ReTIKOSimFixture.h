#pragma once

#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/sizer.h>

#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "products/funds/ReTIKO.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"

/// The fund panel on a real display against the simulated broker: demo01
/// logged in with an account's trading PIN verified, and the panel shown in
/// a frame of its own, which TearDown closes.
class ReTIKOSimFixture : public LoginSimFixture
{
protected:
    /// Logs demo01 in, verifies `account`'s PIN and shows the panel in a frame of `size`.
    void OpenPanel(const char* account, const wxSize& size)
    {
        login3thread worker;
        ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        ASSERT_EQ(m_Engine.LoadAccList(), 1);
        ASSERT_EQ(m_Engine.StorePin(account, "246810"), 1);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Reksadana", wxPoint(30, 30), size);
        m_Panel = new ReTIKO(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(), m_Engine.GetAccounts(),
                             m_Engine.GetRequestJoiner(), CommaLocale());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }

    /// Destroys the frame with the panel, if it is open.
    void ClosePanel()
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        m_Frame = nullptr;
        m_Panel = nullptr;
        PumpEvents();
    }

    void TearDown() override { ClosePanel(); }

    wxFrame* m_Frame = nullptr;
    ReTIKO* m_Panel = nullptr;
};
