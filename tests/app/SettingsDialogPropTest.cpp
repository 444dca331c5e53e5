// The connection settings dialog on a real display: it shows the settings,
// its custom fields follow the choices, Save stores into the settings, the
// file and the engine, Cancel changes nothing.
#include <functional>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/propgrid/propgrid.h>

#include "app/SettingsDialogProp.h"
#include "engine/servers/Servers.h"
#include "settings/AppConfig.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"

namespace
{
// Searches the window tree depth first: a child is tested before its own descendants, and the
// first match in child order wins. The parent itself is not tested, and null means that nothing
// below it has the type.
template <class T>
T* FindChild(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (auto* found = FindChild<T>(child))
            return found;
    }
    return nullptr;
}

// Finds the button by its label within the dialog and sends it a click event, which is handled
// before this returns. The assertion leaves only this helper, so after a missing label the calling
// test runs on.
void Click(wxWindow* dialog, const wxString& label)
{
    auto* button = dynamic_cast<wxButton*>(wxWindow::FindWindowByLabel(label, dialog));
    ASSERT_NE(button, nullptr) << label;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// The settings and the engine's servers belong to the fixture, not to the dialog, so a test can
// compare both after the dialog has ended and been destroyed.
class SettingsDialogPropTest : public TempWorkDirTest
{
protected:
    // Shows the dialog modally, as the login dialog does, and runs `drive`
    // inside its modal loop; returns the dialog's end code.
    int ShowAndDrive(const std::function<void(SettingsDialogProp&, wxPropertyGrid&)>& drive)
    {
        SettingsDialogProp dialog(m_Config, &m_Servers, nullptr);
        dialog.Centre();
        dialog.LoadSettings();
        // Queued before ShowModal because that call blocks: the modal loop picks the lambda up
        // once it runs. The references it captures stay valid, as this function is still waiting
        // in ShowModal then.
        dialog.CallAfter(
            [&]
            {
                auto* grid = FindChild<wxPropertyGrid>(&dialog);
                if (grid)
                    drive(dialog, *grid);
                else
                    ADD_FAILURE() << "no property grid";
                // If `drive` left the dialog open, ShowModal would never return and the test would
                // hang. wxID_ABORT is neither of the codes the tests expect, so their check of the
                // result fails too.
                if (dialog.IsModal())
                {
                    ADD_FAILURE() << "the dialog did not end itself";
                    dialog.EndModal(wxID_ABORT);
                }
            });
        return dialog.ShowModal();
    }

    // Puts the lines under [Connection] and loads them into m_Config only. m_Servers stays
    // untouched, so whatever a test finds there later came from the dialog's Save.
    void UseFile(const std::string& connectionLines)
    {
        WriteFileBytes("Tickora.ini", "[Connection]\n" + connectionLines);
        m_Config.Read();
    }

    AppConfig m_Config;
    Servers m_Servers;
    MessageBoxCapture m_Messages;
};
} // namespace

TEST_F(SettingsDialogPropTest, ShowsTheSettingsAndSavesAChangeIntoTheFileAndTheEngine)
{
    UseFile("Server=10.0.0.5\nPort=80\nSecurePort=443\nStreamServer=Auto\nStreamPort=9018\n"
            "DataServer=news.example.test\nDataPath=/api/v2/news\n");
    const int result = ShowAndDrive(
        [](SettingsDialogProp& dialog, wxPropertyGrid& grid)
        {
            EXPECT_EQ(grid.GetPropertyValueAsString("Server"), "Custom");
            EXPECT_EQ(grid.GetPropertyValueAsString("Custom Server"), "10.0.0.5");
            EXPECT_TRUE(grid.IsPropertyEnabled("Custom Server"));
            EXPECT_EQ(grid.GetPropertyValueAsString("Port"), "80");
            EXPECT_EQ(grid.GetPropertyValueAsString("SSL Port"), "443");
            EXPECT_EQ(grid.GetPropertyValueAsString("PN Server"), "https://chart.tickora.example");
            EXPECT_EQ(grid.GetPropertyValueAsString("Data Server"), "news.example.test");
            EXPECT_EQ(grid.GetPropertyValueAsString("Data Path"), "/api/v2/news");
            EXPECT_EQ(grid.GetPropertyValueAsString("Stream Server"), "Auto");
            EXPECT_FALSE(grid.IsPropertyEnabled("Custom Stream Server"));
            EXPECT_EQ(grid.GetPropertyValueAsString("Stream Channel"), "Live Datafeed")
                << "9018 shows as live";
            SaveScreenshot(&dialog, "settings-dialog");

            // Leaving "Custom" disables its field; whatever it holds is not saved.
            grid.ChangePropertyValue("Server", 2);
            // ChangePropertyValue acts as an edit by the user and sends the change event, which
            // SetPropertyValue does not; the dependent field has therefore followed by the time
            // this line runs.
            EXPECT_FALSE(grid.IsPropertyEnabled("Custom Server"));
            grid.ChangePropertyValue("Port", wxString("8080"));
            grid.ChangePropertyValue("Stream Server", 6);
            EXPECT_TRUE(grid.IsPropertyEnabled("Custom Stream Server"));
            grid.ChangePropertyValue("Custom Stream Server", wxString("10.0.0.9"));
            // Choice 2 is stored as port 9017, checked in the file below; the next test sees 9017
            // shown as "Mock".
            grid.ChangePropertyValue("Stream Channel", 2);
            Click(&dialog, "Save");
        });

    EXPECT_EQ(result, wxID_OK);
    const std::string file = ReadFileBytes("Tickora.ini");
    // The line breaks on both sides make each entry match a whole line: a bare "Server=" would
    // also be found inside "StreamServer=" and "DataServer=". DataPath was not edited and must
    // survive the save.
    for (const char* line : {"\nServer=trade-backup.tickora.example\n", "\nPort=8080\n",
                             "\nStreamServer=10.0.0.9\n", "\nStreamPort=9017\n", "\nDataPath=/api/v2/news\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
    const ServerSettings server = m_Servers.Get();
    EXPECT_EQ(server.m_Server, "trade-backup.tickora.example");
    EXPECT_EQ(server.m_Port, "8080");
    EXPECT_EQ(server.m_SecurePort, "443");
    EXPECT_EQ(server.m_OrderURL, "/tk2/oltOrder");
    EXPECT_EQ(server.m_DataServer, "news.example.test");
    EXPECT_TRUE(m_Messages.Messages().empty());
}

TEST_F(SettingsDialogPropTest, SaveWithoutChangesKeepsEverySetting)
{
    UseFile("Server=trade.tickora.example\nStreamServer=203.0.113.32\nStreamPort=9017\n");
    // Writes the file once in the settings' own layout, since the comparison below is byte for
    // byte and the short text from UseFile need not look like what Write produces.
    ASSERT_TRUE(m_Config.Write());
    const std::string before = ReadFileBytes("Tickora.ini");
    const int result = ShowAndDrive(
        [](SettingsDialogProp& dialog, wxPropertyGrid& grid)
        {
            EXPECT_EQ(grid.GetPropertyValueAsString("Server"), "Main");
            EXPECT_FALSE(grid.IsPropertyEnabled("Custom Server"));
            EXPECT_EQ(grid.GetPropertyValueAsString("Stream Server"), "Backup Data Stream 2");
            EXPECT_EQ(grid.GetPropertyValueAsString("Stream Channel"), "Mock");
            Click(&dialog, "Save");
        });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(ReadFileBytes("Tickora.ini"), before);
}

// Here saving without an edit does change values: the host olt.tickora.example, shown as "Custom",
// becomes trade.tickora.example, and stream port 9018 becomes 9016.
TEST_F(SettingsDialogPropTest, SaveStoresTheMainHostForItsAliasAndALivePortForAnUnknownOne)
{
    UseFile("Server=olt.tickora.example\nStreamPort=9018\n");
    const int result = ShowAndDrive(
        [](SettingsDialogProp& dialog, wxPropertyGrid& grid)
        {
            EXPECT_EQ(grid.GetPropertyValueAsString("Server"), "Custom");
            EXPECT_EQ(grid.GetPropertyValueAsString("Custom Server"), "olt.tickora.example");
            Click(&dialog, "Save");
        });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(m_Config.Get().m_Server, "trade.tickora.example");
    EXPECT_EQ(m_Config.Get().m_StreamPort, "9016");
    EXPECT_EQ(m_Servers.Get().m_Server, "trade.tickora.example");
}

TEST_F(SettingsDialogPropTest, CancelAfterChangesChangesNothing)
{
    UseFile("Server=10.0.0.5\n");
    ASSERT_TRUE(m_Config.Write());
    const std::string before = ReadFileBytes("Tickora.ini");
    const int result = ShowAndDrive(
        [](SettingsDialogProp& dialog, wxPropertyGrid& grid)
        {
            grid.ChangePropertyValue("Server", 1);
            grid.ChangePropertyValue("SSL Port", wxString("9443"));
            Click(&dialog, "Cancel");
        });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(m_Config.Get().m_Server, "10.0.0.5");
    // The file in this test names no SecurePort, so 443 is the value the settings hold without
    // one; the 9443 typed before Cancel must not replace it.
    EXPECT_EQ(m_Config.Get().m_SecurePort, "443");
    EXPECT_EQ(ReadFileBytes("Tickora.ini"), before);
    EXPECT_EQ(m_Servers.Get().m_Server, "") << "the engine was not told anything";
}

TEST_F(SettingsDialogPropTest, AFileThatCannotBeWrittenIsReportedAndTheChoicesStillApply)
{
    // A directory under the file's name makes opening it for writing fail, whatever rights the
    // user running the test has.
    std::filesystem::create_directory("Tickora.ini");
    m_Config.Read();
    const int result = ShowAndDrive(
        [](SettingsDialogProp& dialog, wxPropertyGrid& grid)
        {
            grid.ChangePropertyValue("Server", 3);
            Click(&dialog, "Save");
        });
    // The failed write does not keep the dialog open: it still ends with OK after exactly one
    // message, and choice 3 reaches both the settings and the engine as 203.0.113.12.
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(m_Messages.Messages().size(), 1u);
    EXPECT_EQ(m_Messages.Messages()[0].caption, "Settings");
    EXPECT_NE(m_Messages.Messages()[0].text.find("could not be saved"), std::string::npos);
    EXPECT_EQ(m_Config.Get().m_Server, "203.0.113.12");
    EXPECT_EQ(m_Servers.Get().m_Server, "203.0.113.12");
}
