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
#include "tests/app/PanelsOfPage.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/PinPromptAnswer.h"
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

/// Chooses the menu item labelled `label` of `form` and waits for the first
/// window of type `Panel` on `page` that `ready` accepts; null when none comes.
template <typename Panel, typename Ready>
Panel* OpenFromMenu(MainFormProbe& form, wxWindow& page, const wxString& label, Ready ready)
{
    ChooseMenuItem(form, form.ItemId(label));
    Panel* opened = nullptr;
    PumpUntil(
        [&]
        {
            const std::vector<Panel*> panels = PanelsOf<Panel>(page);
            opened = panels.empty() ? nullptr : panels.front();
            return opened != nullptr && ready(*opened);
        });
    return opened != nullptr && ready(*opened) ? opened : nullptr;
}
