// Account > "Tax Report": the dialog that asks the broker to e-mail a
// yearly tax report. The command is no PIN command: the report goes only
// to the address the broker has registered for the account.
#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "panels/account/TaxReportRequestDlg.h"

void MainForm::RegisterTaxReport()
{
    SetDialogOpener("TaxReportRequestDlg",
                    [this](wxWindow& parent)
                    {
                        TIKOProClass& engine = m_Host.GetEngine();
                        TaxReportRequestDlg dialog(&parent, engine.GetServers(), engine.GetSession(),
                                                   engine.GetAccounts(), engine.GetReplies());
                        dialog.ApplyTheme(m_AppliedSkin);
                        dialog.CentreOnParent(wxBOTH);
                        dialog.ShowPrompt();
                    });
}
