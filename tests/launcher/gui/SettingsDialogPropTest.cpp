// The launcher's connection settings on a real display: what it shows for the
// configuration, how its custom texts follow the choices, what Save stores
// and writes, and that Cancel stores nothing.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/propgrid/propgrid.h>

#include "engine/DeploymentHosts.h"
#include "launcher/LauncherConfig.h"
#include "launcher/gui/SettingsDialogProp.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"

using ::testing::HasSubstr;

namespace
{
// Checks the path of the connection settings from the file through the configuration into the
// property grid, and back again on Save. A test writes the settings file and reads it into the
// configuration, builds the dialog on that, and calls LoadSettings to fill the grid. It then edits
// properties as a user would and clicks Save or Cancel directly, without a modal loop. The results
// are compared in three places: the dialog's return code, the configuration in memory and the text
// of the file.
void PressSettingsButton(wxWindow* dialog, const wxString& name)
{
    auto* button = dynamic_cast<wxButton*>(wxWindow::FindWindowByName(name, dialog));
    ASSERT_NE(button, nullptr) << name;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

class LauncherSettingsDialogTest : public TempWorkDirTest
{
protected:
    // Each line passed in must end with a line break, or the [Orders] header would be joined to
    // the last one.
    void UseFile(const std::string& connectionLines)
    {
        std::string text = "[Connection]\n";
        text += connectionLines;
        // A section that this dialog doesn't edit, there to show that Save leaves the rest of the
        // file alone.
        text += "[Orders]\nLastBoard=RG\n";
        WriteFileBytes("Tickora.ini", text);
        // Brings memory in line with the file, so that later differences come from the dialog.
        m_Config.Read();
    }

    LauncherConfig m_Config;
    MessageBoxCapture m_Prompts;
};

// The two servers are what the file holds; the fields after them are what the grid must show for
// it.
struct ShownCase
{
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string server;
    std::string streamServer;
    // Choices count from 1: the host at index 2 is choice 3, and the one at index 0 is choice 1.
    // Choice 6 is Custom, used for a host that isn't in the list.
    long serverChoice;
    bool customEnabled;
    wxString customServer;
    // Here 1 is Auto and 2 is Custom.
    long streamChoice;
    bool customStreamEnabled;
    wxString customStream;
};

// Adds the parameter to the fixture, so the plain tests below can use the same fixture without
// one.
class LauncherSettingsDialogShows : public LauncherSettingsDialogTest,
                                    public ::testing::WithParamInterface<ShownCase>
{
};
} // namespace

TEST_P(LauncherSettingsDialogShows, TheConfiguration)
{
    const ShownCase& c = GetParam();
    std::string lines = "Server=";
    lines += c.server;
    lines += "\nStreamServer=";
    lines += c.streamServer;
    lines += "\nPort=8080\nSecurePort=8443\nUpdateServer=10.0.0.9\n";
    UseFile(lines);
    SettingsDialogProp dialog(nullptr, wxID_ANY, m_Config);
    // The constructor alone isn't enough for the checks: this call puts the configuration's values
    // into the grid.
    dialog.LoadSettings();
    dialog.Show();
    wxPropertyGrid* grid = dialog.GetGrid();
    EXPECT_EQ(grid->GetPropertyValue("Server").GetLong(), c.serverChoice);
    EXPECT_EQ(grid->IsPropertyEnabled("Custom Server"), c.customEnabled);
    EXPECT_EQ(grid->GetPropertyValueAsString("Custom Server"), c.customServer);
    EXPECT_EQ(grid->GetPropertyValue("Stream Server").GetLong(), c.streamChoice);
    EXPECT_EQ(grid->IsPropertyEnabled("Custom Stream Server"), c.customStreamEnabled);
    EXPECT_EQ(grid->GetPropertyValueAsString("Custom Stream Server"), c.customStream);
    EXPECT_EQ(grid->GetPropertyValueAsString("Port"), "8080");
    EXPECT_EQ(grid->GetPropertyValueAsString("SSL Port"), "8443");
    EXPECT_EQ(grid->GetPropertyValueAsString("Update Server"), "10.0.0.9");
}

// A listed host selects its own choice and leaves the custom text empty and disabled. An unknown
// one selects Custom and appears as the text. The word Auto is matched by case, so "auto" is taken
// for a custom stream server.
INSTANTIATE_TEST_SUITE_P(Cases, LauncherSettingsDialogShows,
                         ::testing::Values(ShownCase{"ThirdHost", DeploymentHosts::LauncherTradingHosts[2],
                                                     "Auto", 3, false, "", 1, false, ""},
                                           ShownCase{"UnknownHost", "10.0.0.5", "Auto", 6, true, "10.0.0.5",
                                                     1, false, ""},
                                           ShownCase{"LowerCaseAuto", DeploymentHosts::MainTradingHost,
                                                     "auto", 2, false, "", 2, true, "auto"}),
                         [](const ::testing::TestParamInfo<ShownCase>& p) { return p.param.name; });

TEST_F(LauncherSettingsDialogTest, LayoutAndScreenshot)
{
    UseFile("Server=10.0.0.5\nStreamServer=Auto\nPort=80\nSecurePort=443\nUpdateServer=203.0.113.40\n");
    SettingsDialogProp dialog(nullptr, wxID_ANY, m_Config);
    dialog.Centre(wxBOTH);
    dialog.LoadSettings();
    dialog.Show();
    EXPECT_EQ(dialog.GetTitle(), "Settings");
    EXPECT_EQ(dialog.GetName(), "id");
    wxPropertyGrid* grid = dialog.GetGrid();
    EXPECT_EQ(grid->GetName(), "Property Grid");
    // Lower bounds, since the layout may give the grid more room than its minimum.
    EXPECT_GE(grid->GetSize().GetWidth(), 300);
    EXPECT_GE(grid->GetSize().GetHeight(), 200);
    std::vector<std::string> labels;
    // Collects the labels in display order, so a moved property fails the comparison as well as a
    // missing one.
    for (wxPropertyGridIterator it = grid->GetIterator(); !it.AtEnd(); ++it)
        labels.push_back((*it)->GetLabel().utf8_string());
    EXPECT_THAT(labels, ::testing::ElementsAre("Server", "Custom Server", "Port", "SSL Port", "Update Server",
                                               "Stream Server", "Custom Stream Server"));
    auto* save = wxWindow::FindWindowByName("ID_BTNOK", &dialog);
    auto* cancel = wxWindow::FindWindowByName("ID_BTNCANCEL", &dialog);
    ASSERT_NE(save, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(save->GetLabel(), "Save");
    EXPECT_EQ(cancel->GetLabel(), "Cancel");
    // Lets the window paint before its picture is taken.
    PumpEvents();
    SaveScreenshot(&dialog, "launcher-settings");
}

// Switching away from Custom disables the text but keeps it, so a return to Custom finds it again.
// Save must then go by the choice and ignore the kept text.
TEST_F(LauncherSettingsDialogTest, CustomToServer1KeepsTheTextAndSavesTheHost)
{
    UseFile("Server=10.0.0.5\nStreamServer=10.0.0.6\n");
    SettingsDialogProp dialog(nullptr, wxID_ANY, m_Config);
    dialog.LoadSettings();
    dialog.Show();
    wxPropertyGrid* grid = dialog.GetGrid();
    grid->ChangePropertyValue("Server", 1L);
    EXPECT_FALSE(grid->IsPropertyEnabled("Custom Server"));
    EXPECT_EQ(grid->GetPropertyValueAsString("Custom Server"), "10.0.0.5");
    grid->ChangePropertyValue("Stream Server", 1L);
    EXPECT_FALSE(grid->IsPropertyEnabled("Custom Stream Server"));
    EXPECT_EQ(grid->GetPropertyValueAsString("Custom Stream Server"), "10.0.0.6");
    // Back to Custom: the kept text is there again, editable.
    grid->ChangePropertyValue("Server", 6L);
    EXPECT_TRUE(grid->IsPropertyEnabled("Custom Server"));
    grid->ChangePropertyValue("Server", 1L);

    PressSettingsButton(&dialog, "ID_BTNOK");
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    // Choice 1 is stored as the host at index 0, not as the number and not as the kept 10.0.0.5.
    EXPECT_EQ(m_Config.m_Server, DeploymentHosts::LauncherTradingHosts[0]);
    EXPECT_EQ(m_Config.m_StreamServer, "Auto");
    const std::string file = ReadFileBytes("Tickora.ini");
    EXPECT_THAT(file, HasSubstr(std::string("Server=") + DeploymentHosts::LauncherTradingHosts[0] + "\n"));
    EXPECT_THAT(file, HasSubstr("StreamServer=Auto\n"));
    // This key was not in the file before: Save also writes settings that the file lacked.
    EXPECT_THAT(file, HasSubstr("CondOrderActiveDef=0\n"));
    EXPECT_THAT(file, HasSubstr("[Orders]\nLastBoard=RG\n"));
}

// The values are stored without a check: an empty text stays empty, and a port doesn't have to be
// a number.
TEST_F(LauncherSettingsDialogTest, EmptyCustomServerAndPortsAreSavedAsTyped)
{
    UseFile("Server=10.0.0.5\n");
    SettingsDialogProp dialog(nullptr, wxID_ANY, m_Config);
    dialog.LoadSettings();
    dialog.Show();
    wxPropertyGrid* grid = dialog.GetGrid();
    grid->ChangePropertyValue("Custom Server", wxString());
    grid->ChangePropertyValue("Port", "eighty");
    grid->ChangePropertyValue("Update Server", wxString());
    PressSettingsButton(&dialog, "ID_BTNOK");
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_Config.m_Server, "");
    EXPECT_EQ(m_Config.m_Port, "eighty");
    EXPECT_EQ(m_Config.m_UpdateServer, "");
    const std::string file = ReadFileBytes("Tickora.ini");
    // The leading line break matters: without it, the empty UpdateServer line would match too, as
    // it ends in the same text.
    EXPECT_THAT(file, HasSubstr("\nServer=\n"));
    EXPECT_THAT(file, HasSubstr("\nPort=eighty\n"));
    EXPECT_THAT(file, HasSubstr("\nUpdateServer=\n"));
}

// Edits a choice and a text, so that both kinds of value are seen to be dropped.
TEST_F(LauncherSettingsDialogTest, CancelStoresNothing)
{
    UseFile("Server=10.0.0.5\nPort=8080\n");
    const std::string before = ReadFileBytes("Tickora.ini");
    SettingsDialogProp dialog(nullptr, wxID_ANY, m_Config);
    dialog.LoadSettings();
    dialog.Show();
    wxPropertyGrid* grid = dialog.GetGrid();
    grid->ChangePropertyValue("Server", 3L);
    grid->ChangePropertyValue("Port", "1");
    PressSettingsButton(&dialog, "ID_BTNCANCEL");
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(m_Config.m_Server, "10.0.0.5");
    EXPECT_EQ(m_Config.m_Port, "8080");
    // The whole text is compared, so even a rewrite with unchanged values would show if it added
    // keys, as Save does.
    EXPECT_EQ(ReadFileBytes("Tickora.ini"), before);
}
