// What the tests that work the main window through its menus share: its
// menu items by label, a menu choice as the menu sends it, and the PIN
// prompt answered as a customer types the PIN.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "app/MainForm.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/InputPinDlg.h"

/// The main window with its menu items at hand.
class MainFormProbe : public MainForm
{
public:
    using MainForm::MainForm;
    using MainFrameUI::m_NewWorkspaceItem;

    /// The item labelled `label` of the Market, Account or Information menu.
    int ItemId(const wxString& label) const
    {
        for (wxMenu* menu : {m_MarketMenu.get(), m_AccountMenu.get(), m_InformationMenu.get()})
            if (const int id = menu->FindItem(label); id != wxNOT_FOUND)
                return id;
        ADD_FAILURE() << label;
        return wxID_NONE;
    }
};

/// The menu item `id` of `window` chosen.
inline void ChooseMenuItem(wxWindow& window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

/// Types `pin` into the prompt and presses Enter in its field; the prompt's end code.
inline int AnswerPinPrompt(InputPinDlg& prompt, const std::string& pin)
{
    prompt.Show();
    PumpEvents();
    prompt.m_PinText->SetValue(wxString::FromUTF8(pin));
    wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt.m_PinText->GetId());
    enter.SetEventObject(prompt.m_PinText);
    prompt.m_PinText->GetEventHandler()->ProcessEvent(enter);
    return prompt.GetReturnCode();
}
