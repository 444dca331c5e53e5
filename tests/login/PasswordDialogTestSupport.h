#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/window.h>

#include "HttpTransport.h"
#include "MessageBoxCapture.h"
#include "SimProcess.h"
#include "TIKOProClass.h"

/// The password dialogs against the simulated broker: an engine published as
/// the process's engine, pointed at the simulator and trusting its CA, and a
/// capture that answers every message box.
class PasswordDialogsTest : public SimBrokerTest
{
protected:
    PasswordDialogsTest();
    ~PasswordDialogsTest() override;

    /// True when the simulator accepts this password for the user (a login).
    bool CanLogIn(const std::string& user, const std::string& password) const;
    /// The received requests of that name.
    std::vector<SimRequest> Requests(const std::string& name) const;
    /// The texts of the message boxes shown so far.
    std::vector<std::string> Messages() const;

    std::unique_ptr<TIKOProClass> m_Engine;
    MessageBoxCapture m_Capture;
};

/// A click on a control as its owner's handlers see it.
void Click(wxWindow* control);
/// Enter in a text field that reports it.
void PressEnter(wxWindow* field);
