// The main window's Buy and Sell Conditional Order commands: a new
// conditional-order dialog per command, shown without a modal loop, whose
// confirmed order the window sends and reports; and the factory of the
// conditional-order list, whose dialogs are modal.
#include <chrono>
#include <memory>
#include <utility>

#include <wx/datetime.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>

#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/MainWorkspaces.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "orders/CondOrderDialog3.h"
#include "orders/ConditionalOrderList.h"
#include "orders/ConditionalOrderSubmit.h"
#include "orders/OrderLayoutConcerns.h"
#include "settings/AppConfig.h"
#include "ui/ModalPrompt.h"
#include "ui/core/ExchangeDateTime.h"
#include "workspace/PanelFactories.h"

namespace main_form_conditional
{
// Opens conditional-order dialogs in two ways. Those of the list panel run modally and pass a
// confirmed order to the callback the list supplied. Those of the two commands are modeless: a
// confirmed order goes to SendConditionalOrder, which submits it and destroys the dialog after the
// outcome is told, while a cancelled dialog is destroyed at once. m_ConditionalOrderDialog points
// to the latest modeless dialog until that one ends.
constexpr int BuyConditionalCommand = 31;
constexpr int SellConditionalCommand = 32;

} // namespace main_form_conditional

using namespace main_form_conditional;

void MainForm::RegisterConditionalOrderCommands()
{
    // One handler serves both commands; which of them was chosen arrives as the side.
    SetSidePinCommandActions(BuyConditionalCommand, SellConditionalCommand,
                             [this](int side, const std::string& account)
                             { OpenConditionalOrder(side, account); });
    m_Workspaces.GetPanelFactories().Register(
        PanelKind::ConditionalOrderList,
        InGridFont(
            [this](PanelContext& context) -> CustomPanel*
            {
                TIKOProClass& engine = m_Host.GetEngine();
                AppConfig& settings = m_Host.GetConfig();
                // The list keeps this function after the factory has returned. The captures stay
                // valid because engine and settings are themselves references, so the lambda
                // refers to the host's objects and not to locals of the factory.
                auto askOrder = [this, &engine, &settings](
                                    wxWindow& parent, const ConditionalOrderPreset& preset,
                                    ConditionalOrderList::OnOrder onOrder) -> std::unique_ptr<wxDialog>
                {
                    // The exchange clock is handed over twice: its value at this moment, and a
                    // function that reads it again whenever the dialog needs the present time.
                    auto dialog = std::make_unique<CondOrderDialog3>(
                        &parent, CondOrderDialog3::Services{OrderLayoutConcerns::Of(engine),
                                                            engine.GetServers(), engine.GetSession(),
                                                            settings, WallClockDateTime(m_ServerClock.Get()),
                                                            [this]
                                                            {
                                                                return WallClockDateTime(m_ServerClock.Get());
                                                            }});
                    dialog->ApplyTheme(settings.Get().m_Skin);
                    dialog->SetTitle(wxString::FromUTF8(preset.title));
                    dialog->Centre();
                    dialog->SetOrder(preset.active, wxString::FromUTF8(preset.account), preset.side,
                                     wxString::FromUTF8(preset.stock), preset.price, preset.volume,
                                     wxString::FromUTF8(preset.condition), preset.priceCondition,
                                     preset.volumeCondition, wxString::FromUTF8(preset.timeCondition), "");
                    // The order goes on the customer's OK, before the dialog is taken down.
                    dialog->SetOnEnd(
                        [shown = dialog.get(), onOrder = std::move(onOrder)](int code)
                        {
                            // Any code but wxID_OK ends the dialog without an order. The captured
                            // pointer does not own the dialog, since the dialog itself holds this
                            // callback.
                            if (code == wxID_OK)
                                onOrder(shown->GetOrder());
                        });
                    // Returns only when the dialog has ended, so the end callback must be set
                    // before this call.
                    ModalPrompt::ShowModal(*dialog);
                    // Ownership passes to the caller, which decides when the ended dialog is
                    // deleted.
                    return dialog;
                };
                return new ConditionalOrderList(
                    context.parent,
                    ConditionalOrderList::Services{engine.GetServers(), engine.GetSession(),
                                                   engine.GetAccounts(), engine.GetAccountData(),
                                                   engine.GetRequestJoiner(),
                                                   engine.GetDisplay().GetNumberLocale(), askOrder,
                                                   [&settings]
                                                   {
                                                       // Read at each call, so a changed setting counts
                                                       // without rebuilding the panel.
                                                       return settings.Get().m_CondOrderActiveDef != 0;
                                                   }});
            },
            m_Host));
}

void MainForm::OpenConditionalOrder(unsigned side, const std::string& account)
{
    TIKOProClass& engine = m_Host.GetEngine();
    AppConfig& settings = m_Host.GetConfig();
    // Allocated with new because it is modeless and outlives this function; it must end through
    // Destroy, not delete.
    auto* dialog = new CondOrderDialog3(
        this,
        CondOrderDialog3::Services{OrderLayoutConcerns::Of(engine), engine.GetServers(), engine.GetSession(),
                                   settings, WallClockDateTime(m_ServerClock.Get()),
                                   [this]
                                   {
                                       return WallClockDateTime(m_ServerClock.Get());
                                   }});
    dialog->ApplyTheme(settings.Get().m_Skin);
    dialog->SetTitle("New Conditional Order");
    dialog->Centre();
    // Only the account and the side are filled in from the command; the new order starts inactive,
    // without a stock and with price and volume at zero.
    dialog->SetOrder(false, wxString::FromUTF8(account), side, "", 0, 0, "00:00:00", 0, 0, "", "");
    dialog->SetOnEnd(
        [this, dialog](int code)
        {
            // A second command may have put a newer dialog here. If A is opened, then B, the end
            // of A leaves the pointer on B; only B's own end clears it.
            if (m_ConditionalOrderDialog == dialog)
                m_ConditionalOrderDialog = nullptr;
            // Used once: a top-level window's Destroy waits until its handlers
            // are over. One that sent an order goes once its answer is told.
            if (code == wxID_OK)
                SendConditionalOrder(dialog->GetOrder(), dialog);
            else
                dialog->Destroy();
        });
    // Replaces the pointer without closing an earlier dialog, which stays open and still ends
    // through its own callback.
    m_ConditionalOrderDialog = dialog;
    dialog->Show();
}

// Hands the order to the submitter together with the function that tells the outcome and then
// destroys the ended dialog. When Submit returns false, that function is posted with a default
// outcome instead, so the user still gets a message and the dialog is still destroyed.
void MainForm::SendConditionalOrder(const CondOrderFields& order, wxWindow* ended)
{
    // Its teardown takes the GUI thread for tens of milliseconds: done while
    // the reply comes in, the customer would wait for it to see the answer.
    const wxWeakRef<wxWindow> kept(ended);
    // Runs after this method has returned, so it holds copies: the window pointer and the weak
    // reference, not the order or the raw dialog pointer.
    const auto tell = [this, kept](const ConditionalOrders::CommandOutcome& outcome)
    {
        // The message comes before the teardown. The dialog may be deleted while the box is open,
        // for instance along with its parent; the weak reference is then null, which is why it is
        // tested afterwards.
        ModalPrompt::ShowMessage(wxString::FromUTF8(ConditionalOrderSubmit::OutcomeText(outcome, "Failed")),
                                 wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
        if (kept)
            kept->Destroy();
    };
    // Told once the dialog, still up while the order is handed on, is hidden.
    if (!m_ConditionalOrderSubmit->Submit(order, tell))
        CallAfter([tell] { tell({}); });
}

// Tells whether an order is still being submitted, not whether a dialog is open:
// m_ConditionalOrderDialog is already cleared by the time its order is sent.
bool MainForm::IsConditionalOrderOut() const
{
    return m_ConditionalOrderSubmit->IsBusy();
}
