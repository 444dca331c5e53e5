// What the order layouts' tests share: an engine whose concerns the layouts
// take (nothing connects), prompts that never block, and the events a user's
// clicks and the toolkit's timers send.
#pragma once

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "engine/TIKOProClass.h"
#include "orders/OrderLayoutConcerns.h"
#include "tests/support/MessageBoxCapture.h"

namespace order_layout_test
{
class OrderLayoutTest : public ::testing::Test
{
protected:
    OrderLayoutConcerns Concerns() { return OrderLayoutConcerns::Of(m_Engine); }

    TIKOProClass m_Engine;
    MessageBoxCapture m_Capture;
};

/// Sends `event` from `source` as the toolkit would and says whether a
/// handler took it (false: every handler on the way let it pass).
inline bool Send(wxWindow* source, wxEvent& event)
{
    event.SetEventObject(source);
    if (event.GetEventType() != wxEVT_TIMER)
        event.SetId(source->GetId());
    return source->GetEventHandler()->ProcessEvent(event);
}

/// A click on a button.
inline bool Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    return Send(button, click);
}
} // namespace order_layout_test
