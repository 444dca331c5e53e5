// The workspace Save dialog as the customer meets it: the toolkit's own file
// chooser, a name typed fast and Return pressed straight after.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/uiaction.h>

#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "panels/market/RunningTrade.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/MainWindowInput.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/FileDialogTyping.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MenuChoice.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/ModalPrompt.h"
#include "workspace/IFMWorkspacePanel.h"

namespace workspace_save_dialog_test
{
/// The main window, its notebook and toolbar in reach.
class Window : public MainForm
{
public:
    using MainForm::MainForm;
    using MainFrameUI::m_MainToolBar;
    using MainFrameUI::m_Notebook;
};

/// demo06 logged in on the simulated broker and the main window up as the
/// program starts it. The file dialogs are the toolkit's own; message boxes
/// are recorded and answered OK.
class WorkspaceSaveDialogTest : public SimBrokerTest
{
protected:
    WorkspaceSaveDialogTest()
        : m_Prompts(
              [this](const wxString& message, const wxString&, long, wxWindow*)
              {
                  m_Messages.push_back(message.utf8_string());
                  return wxOK;
              },
              {})
    {
        LogInDemo06WithItsAccount(m_Host.m_Engine, m_Sim, m_Dir.Path());
        m_Form = new Window(m_Host, nullptr, wxID_ANY, wxPoint(20, 20), wxSize(1000, 600));
        ShowAsStarted(*m_Form);
    }

    ~WorkspaceSaveDialogTest() override
    {
        m_Form->Destroy();
        PumpEvents();
    }

    void PressOnTheWindow(int key, int modifiers) { PressOverWindow(*m_Form, key, modifiers); }

    void ChooseMenuItem(int toolId, const std::string& item)
    {
        ChooseToolMenuItem(*m_Form->m_MainToolBar, toolId, item);
    }

    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    std::vector<std::string> m_Messages;
    ModalPrompt::ScopedHandlers m_Prompts;
    Window* m_Form = nullptr;
};

// The chooser greys Save until the typed name has rested for 150 ms: a
// Return straight after the last letter found it greyed and did nothing.
// Twice, the second time with the first file in the folder and through the
// Display menu.
TEST_F(WorkspaceSaveDialogTest, TheFirstReturnAfterANameTypedFastSaves)
{
    PressOnTheWindow('N', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return m_Form->m_Notebook->GetPageCount() == 1; }));
    PressOnTheWindow('1', wxMOD_ALT);
    ASSERT_TRUE(PumpUntil([&] { return !PanelsOf<RunningTrade>(*m_Form->GetWorkspacePage(0)).empty(); }));

    struct Round
    {
        const char* how;
        std::string name;
        std::function<void()> open;
    };
    const std::vector<Round> rounds = {
        {"Ctrl+S", "ws1",
         [this]
         {
             PressOnTheWindow('S', wxMOD_CONTROL);
         }},
        {"Display > Save As", "ws2",
         [this]
         {
             ChooseMenuItem(MainFrameUI::DisplayToolId, "Save As");
         }},
    };
    for (const Round& round : rounds)
    {
        SCOPED_TRACE(round.how);
        FileDialogTyping typist(round.name);
        round.open();
        ASSERT_TRUE(PumpUntil([&] { return typist.Done(); }, std::chrono::seconds(60)));
        EXPECT_FALSE(typist.Lost()) << "the first Return did nothing; the field showed \""
                                    << typist.ShownName() << "\"";
        const std::filesystem::path file = m_Dir.Path() / (round.name + ".kxw");
        EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists(file); }));
        EXPECT_NE(ReadFileBytes(file).find("\"WindowType\""), std::string::npos)
            << "the page's window is saved";
        EXPECT_EQ(m_Form->m_Notebook->GetPageText(0), round.name + ".kxw");
        EXPECT_EQ(m_Form->GetCurrentWorkspacePage()->GetLayoutPath(), round.name + ".kxw");
    }
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}
} // namespace workspace_save_dialog_test
