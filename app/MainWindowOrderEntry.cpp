/*
 * Answers an order request by finding the main form in the toolkit's list of top-level windows,
 * afresh on each call, and filling its order dialog. The three getters pass on what the engine
 * holds, so nothing is cached here.
 */
#include "app/MainWindowOrderEntry.h"

#include <wx/toplevel.h>

#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "orders/AdvancedOrderDialog.h"

MainWindowOrderEntry::MainWindowOrderEntry(TIKOProClass& engine) : m_Engine(engine) {}

Accounts& MainWindowOrderEntry::GetAccounts()
{
    return m_Engine.GetAccounts();
}

const Servers& MainWindowOrderEntry::GetServers()
{
    return m_Engine.GetServers();
}

const Session& MainWindowOrderEntry::GetSession()
{
    return m_Engine.GetSession();
}

void MainWindowOrderEntry::OpenOrderEntry(int side, const std::string& account, const std::string& code,
                                          const std::string& board, double price)
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* form = dynamic_cast<MainForm*>(window);
        // A window being destroyed can still be in the list until the toolkit deletes it, so such
        // a form is passed over.
        if (form == nullptr || form->IsBeingDeleted())
            continue;
        AdvancedOrderDialog& dialog = form->GetAdvancedOrderDialog();
        dialog.Centre();
        dialog.SetOrder(side, wxString::FromUTF8(account), wxString::FromUTF8(code),
                        wxString::FromUTF8(board), price);
        dialog.Show();
        dialog.Raise();
        return;
    }
}
