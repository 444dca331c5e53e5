// From the customer's release of the button that sends a command to the
// command on the simulated broker's wire, and from there to its answer shown,
// in the whole program: the main window with an order list on its page
// against tickora-sim on the loopback, for an order (the confirmation's OK),
// an amend and a withdraw from the order list (the question's OK) and a
// conditional order (the dialog's OK).
//
// The release is the moment the toolkit reads the button's release from the
// display (a GDK event handler in front of GTK's); the wire is the
// simulator's log of the request whole (steady clock, the same monotonic
// clock across processes); "shown" is the moment the answer's message box is
// mapped on the display (the toolkit reads the map notice), counted from the
// request on the wire, so it includes the simulator's work and the way back
// (an upper bound of reply to screen); "reply" is from the simulator's reply
// ready to be written back on the loopback to the box mapped: what the
// customer waits once the broker has answered; "drawn" is from there to the
// end of the box's first paint (its words handed to the display); "box" is
// from the program's asking for the box to its map.
// The dialogs and questions are shown for real and clicked through the
// display with XTest directly: wxUIActionSimulator yields and sleeps 20 ms
// after a release, which would hold the GUI thread that shows the answer.
//
// Run on a display of its own beside no other load, in a Release build:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/release/bench/tickora_order_commands_gui_bench
// and give /proc/loadavg beside the figures.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "app/MainForm.h"
#include "bench/FakeInput.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/stream/StreamConnection.h"
#include "orders/AdvancedOrderDialog.h"
#include "orders/AmendDlg.h"
#include "orders/CondOrderDialog3.h"
#include "orders/OrderList.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MenuChoice.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ModalPrompt.h"
#include "ui/OrderConfirmationDlg.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/core/GridRowView.h"
#include "workspace/IFMWorkspacePanel.h"

namespace
{
constexpr const char* kAccount = "0011D0001";
constexpr const char* kPin = "246810";
/// Below BBRI's best offer: the orders stay open for the amends and withdraws.
constexpr int kOrderPrice = 4000;
constexpr int kBuy = 5;
constexpr int kBuyConditional = 31;
constexpr int kStockColumn = 4;
constexpr int kPriceColumn = 6;
constexpr int kStatusColumn = 11;

std::int64_t NowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// The release the next click makes, as the toolkit reads it.
std::atomic<bool> g_ReleaseArmed{false};
std::atomic<std::int64_t> g_ReleaseUs{0};

/// The map of the next window on the screen, as the toolkit reads it.
std::atomic<bool> g_MapArmed{false};
std::atomic<std::int64_t> g_MappedUs{0};

/// The first paint of the next message box once it is mapped, as its
/// drawing ends: its words drawn, what the customer sees.
std::atomic<bool> g_DrawArmed{false};
std::atomic<std::int64_t> g_DrawnUs{0};

gboolean OnBoxDrawn(GtkWidget* widget, cairo_t*, gpointer)
{
    if (g_DrawArmed.exchange(false))
        g_DrawnUs = NowUs();
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(OnBoxDrawn), nullptr);
    return FALSE;
}

/// Times the first paint of the message box whose window `window` was just mapped.
void WatchFirstPaint(GdkWindow* window)
{
    gpointer owner = nullptr;
    gdk_window_get_user_data(window, &owner);
    if (owner != nullptr && GTK_IS_MESSAGE_DIALOG(owner))
        g_signal_connect_after(owner, "draw", G_CALLBACK(OnBoxDrawn), nullptr);
}

void OnGdkEvent(GdkEvent* event, gpointer)
{
    if (event->type == GDK_BUTTON_RELEASE && g_ReleaseArmed.exchange(false))
        g_ReleaseUs = NowUs();
    if (event->type == GDK_MAP && g_MapArmed.exchange(false))
    {
        g_MappedUs = NowUs();
        WatchFirstPaint(event->any.window);
    }
    gtk_main_do_event(event);
}

void MoveTo(const wxPoint& at)
{
    FakeInput::MoveTo(at.x, at.y);
}

/// A press and release of `button` where the pointer is; `timed`: the
/// release is the one measured from.
void Press(unsigned button, bool timed)
{
    // A yield elsewhere puts GTK's own handler back.
    gdk_event_handler_set(OnGdkEvent, nullptr, nullptr);
    g_ReleaseArmed = timed;
    FakeInput::Click(button);
}

wxPoint Middle(const wxWindow& window)
{
    const wxRect rect = window.GetScreenRect();
    return rect.GetPosition() + rect.GetSize() / 2;
}

/// Runs the event loop until `done`, as the program's own loop runs: it
/// waits for events, never sleeps between them. False after `timeout`.
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    if (done())
        return true;
    wxGUIEventLoop loop;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    wxTimer check;
    check.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if ((done() || std::chrono::steady_clock::now() > deadline) &&
                       wxEventLoopBase::GetActive() == &loop)
                       loop.Exit();
               });
    check.Start(2);
    loop.Run();
    return done();
}

/// Clicks `target()` once it is on the screen: the pointer moves there on
/// one tick, the button goes down and up on a later one (inside whatever
/// modal loop is running then).
class LaterClick
{
public:
    LaterClick(std::function<std::optional<wxPoint>()> target, bool timed)
        : m_Target(std::move(target)), m_Timed(timed)
    {
        m_Timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        m_Timer.Start(5);
    }
    bool Done() const { return m_Done; }

private:
    void Tick()
    {
        const std::optional<wxPoint> at = m_Target();
        if (!at)
            return;
        if (!m_Moved || *at != m_At)
        {
            m_At = *at;
            m_Moved = true;
            MoveTo(m_At);
            m_Settle = 6;
            return;
        }
        if (--m_Settle > 0)
            return;
        m_Timer.Stop();
        m_Done = true;
        Press(1, m_Timed);
    }

    std::function<std::optional<wxPoint>()> m_Target;
    bool m_Timed;
    wxTimer m_Timer;
    wxPoint m_At;
    bool m_Moved = false;
    int m_Settle = 0;
    bool m_Done = false;
};

/// Where the button answering `response` of the GTK message box shown now is.
std::optional<wxPoint> MessageBoxButton(GtkResponseType response)
{
    std::optional<wxPoint> found;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr && !found; at = at->next)
    {
        GtkWidget* window = GTK_WIDGET(at->data);
        if (!GTK_IS_MESSAGE_DIALOG(window) || !gtk_widget_get_mapped(window))
            continue;
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(window), response);
        if (button == nullptr || !gtk_widget_get_mapped(button))
            continue;
        gint x = 0;
        gint y = 0;
        gdk_window_get_origin(gtk_widget_get_window(button), &x, &y);
        GtkAllocation allocation;
        gtk_widget_get_allocation(button, &allocation);
        found = wxPoint(x + allocation.x + allocation.width / 2, y + allocation.y + allocation.height / 2);
    }
    g_list_free(windows);
    return found;
}

std::optional<wxPoint> OnScreen(const wxWindow* window)
{
    if (window == nullptr || !window->IsShownOnScreen())
        return std::nullopt;
    return Middle(*window);
}

/// The button of `dialog` labelled `label`, at any depth.
const wxWindow* ButtonLabelled(const wxWindow& dialog, const wxString& label)
{
    for (const wxWindow* child : Descendants(dialog))
        if (dynamic_cast<const wxButton*>(child) != nullptr && child->GetLabel() == label)
            return child;
    return nullptr;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Max(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

/// The program logged in as demo01 with its PIN verified, the main window
/// shown with an order list of the account on a workspace page.
class Program
{
public:
    Program()
    {
        TIKOProClass& engine = m_Host.m_Engine;
        PrepareMainFormTest(engine, m_Sim, m_Dir.Path());
        if (!LogInWithAccountsOnSim(engine, m_Sim, "demo01", "Tickora#01") ||
            engine.StorePin(kAccount, kPin) != 1)
            return;
        engine.SetCurrentAccount(kAccount);
        engine.GetStream().SetServer("127.0.0.1", std::to_string(m_Sim.StreamPort()));
        if (!engine.StartThread() || !RunUntil([&] { return StockListHolds(engine, "BBRI"); }))
            return;
        m_Form = new MainForm(m_Host, nullptr, wxID_ANY, wxPoint(0, 0), wxSize(1500, 900));
        m_Form->SetHeartbeatTimerRunning(false);
        m_Form->SetAdvancedOrderAgreementPrompt([](wxWindow&) { return true; });
        m_Form->Show();
        m_Form->NewWorkspace();
        IFMWorkspacePanel& page = *m_Form->GetCurrentWorkspacePage();
        page.AddOrderList(kAccount);
        const std::vector<OrderList*> lists = PanelsOf<OrderList>(page);
        if (lists.empty())
            return;
        m_List = lists.front();
        m_Ready = RunUntil([&] { return Rows().GetShownRows().size() > 0; });
    }

    ~Program()
    {
        if (m_Form != nullptr)
            m_Form->Destroy();
        PumpEvents();
    }

    bool Ready() const { return m_Ready; }
    MainForm& Form() { return *m_Form; }
    const SimProcess& Sim() const { return m_Sim; }
    GridRowView& Rows() { return m_List->GetGrid()->GetGridTable()->GetRowView(); }
    CustomGrid& Grid() { return *m_List->GetGrid(); }

    /// The grid row of an open BBRI order at kOrderPrice or above; -1 for none.
    int OpenOrderRow()
    {
        GridRowView& rows = Rows();
        for (int row = 0; row < static_cast<int>(rows.GetShownRows().size()); ++row)
            if (rows.GetCellText(row, kStockColumn) == "BBRI" &&
                rows.GetCellText(row, kStatusColumn) == "Open")
                return row;
        return -1;
    }

private:
    TempWorkDir m_Dir;
    SimProcess m_Sim;
    PlainMainFormHost m_Host;
    MainForm* m_Form = nullptr;
    OrderList* m_List = nullptr;
    bool m_Ready = false;
};

/// One command's figures, in milliseconds.
struct Figures
{
    std::vector<double> wire;
    std::vector<double> shown;
    /// From the simulator's reply ready to the box mapped.
    std::vector<double> reply;
    /// From the simulator's reply ready to the end of the box's first paint.
    std::vector<double> drawn;
    /// From the program's asking for the answer's box to the box mapped.
    std::vector<double> box;
};

/// The prompts as the program shows them: a question before sending is a
/// real message box, clicked on its positive button; an answer is noted as
/// shown at once; a dialog runs its real modal loop, the caller's `onDialog`
/// given it first.
class Prompts
{
public:
    Prompts()
        : m_Handlers([this](const wxString& message, const wxString& caption, long style, wxWindow* parent)
                     { return Message(message, caption, style, parent); },
                     [this](wxDialog& dialog)
                     {
                         std::unique_ptr<LaterClick> click;
                         if (m_OnDialog)
                             click = m_OnDialog(dialog);
                         return dialog.ShowModal();
                     })
    {
    }

    std::function<std::unique_ptr<LaterClick>(wxDialog&)> m_OnDialog;
    /// When the last answer's box was on the screen (mapped), when the
    /// program asked for it, and its text.
    std::int64_t m_ShownUs = 0;
    std::int64_t m_AskedUs = 0;
    std::int64_t m_DrawnUs = 0;
    std::string m_Shown;

private:
    int Message(const wxString& message, const wxString& caption, long style, wxWindow* parent)
    {
        if ((style & (wxCANCEL | wxNO)) == 0)
        {
            // The answer: the program's own box, shown once the display has
            // mapped it, then closed on its OK.
            m_Shown = message.utf8_string();
            g_MappedUs = 0;
            g_MapArmed = true;
            g_DrawnUs = 0;
            g_DrawArmed = true;
            gdk_event_handler_set(OnGdkEvent, nullptr, nullptr);
            m_AskedUs = NowUs();
            LaterClick close([] { return MessageBoxButton(GTK_RESPONSE_OK); }, false);
            const int answer = ModalPrompt::ShowMessageBox(message, caption, style, parent);
            g_MapArmed = false;
            g_DrawArmed = false;
            m_ShownUs = g_MappedUs;
            m_DrawnUs = g_DrawnUs;
            return answer;
        }
        const bool yesNo = (style & wxYES_NO) != 0;
        LaterClick click([yesNo] { return MessageBoxButton(yesNo ? GTK_RESPONSE_YES : GTK_RESPONSE_OK); },
                         true);
        // The program's own box, handing the command on at its answer as it does.
        return ModalPrompt::ShowMessageBox(message, caption, style, parent);
    }

    ModalPrompt::ScopedHandlers m_Handlers;
};

bool Record(const Program& program, const Prompts& prompts, const char* request, std::size_t sentBefore,
            Figures& figures)
{
    const std::vector<SimRequest> sent = program.Sim().Received(request);
    if (sent.size() != sentBefore + 1 || prompts.m_ShownUs == 0 || g_ReleaseUs == 0 ||
        sent.back().answeredUs == 0)
        return false;
    figures.wire.push_back(static_cast<double>(sent.back().receivedUs - g_ReleaseUs) / 1000.0);
    figures.shown.push_back(static_cast<double>(prompts.m_ShownUs - sent.back().receivedUs) / 1000.0);
    figures.reply.push_back(static_cast<double>(prompts.m_ShownUs - sent.back().answeredUs) / 1000.0);
    figures.drawn.push_back(prompts.m_DrawnUs == 0
                                ? 0.0
                                : static_cast<double>(prompts.m_DrawnUs - sent.back().answeredUs) / 1000.0);
    figures.box.push_back(static_cast<double>(prompts.m_ShownUs - prompts.m_AskedUs) / 1000.0);
    return true;
}

void BM_OrderCommandsFromTheButtonRelease(benchmark::State& state)
{
    Program program;
    if (!program.Ready())
    {
        state.SkipWithError("the program did not come up against the simulator");
        return;
    }
    Prompts prompts;
    MainForm& form = program.Form();
    Figures order;
    Figures amend;
    Figures withdraw;
    Figures conditional;
    int round = 0;
    for (auto _ : state)
    {
        ++round;
        // An order from the main window's Buy: a form of its own, Execute,
        // then the confirmation's OK.
        prompts.m_OnDialog = [](wxDialog& dialog) -> std::unique_ptr<LaterClick>
        {
            if (auto* entry = dynamic_cast<AdvancedOrderDialog*>(&dialog))
            {
                entry->SetOrder(0, kAccount, "BBRI", "RG", kOrderPrice);
                return std::make_unique<LaterClick>(
                    [entry]() -> std::optional<wxPoint>
                    {
                        if (entry->IsLimitBusy() || entry->IsPortfolioBusy())
                            return std::nullopt;
                        return OnScreen(entry->m_ExecuteButton);
                    },
                    false);
            }
            auto* confirmation = dynamic_cast<OrderConfirmationDlg*>(&dialog);
            if (confirmation == nullptr)
                return nullptr;
            const wxWindow* ok = ButtonLabelled(*confirmation, "OK");
            return std::make_unique<LaterClick>([ok] { return OnScreen(ok); }, true);
        };
        std::size_t sent = program.Sim().Received("orderAdvanced").size();
        prompts.m_ShownUs = 0;
        g_ReleaseUs = 0;
        form.RunPinCommand(kBuy);
        if (!RunUntil([&] { return prompts.m_ShownUs != 0; }))
            return state.SkipWithError("the order's answer was not shown");
        if (!Record(program, prompts, "orderAdvanced", sent, order))
            return state.SkipWithError("the order did not go out once");
        RunUntil([&] { return !form.IsAdvancedOrderOut() && !form.IsOrderListOut(); });

        // An amend of an open order from the list's menu: Amend, then the question's OK.
        int row = -1;
        if (!RunUntil([&] { return (row = program.OpenOrderRow()) >= 0; }))
            return state.SkipWithError("no open order to amend");
        prompts.m_OnDialog = [round](wxDialog& dialog) -> std::unique_ptr<LaterClick>
        {
            auto* amendDialog = dynamic_cast<AmendDlg*>(&dialog);
            if (amendDialog == nullptr)
                return nullptr;
            amendDialog->m_NewPriceText->ChangeValue(
                wxString::Format("%d", kOrderPrice - 10 * (round % 5 + 1)));
            return std::make_unique<LaterClick>(
                [amendDialog] { return OnScreen(amendDialog->m_AmendButton); }, false);
        };
        sent = program.Sim().Received("orderAmend").size();
        prompts.m_ShownUs = 0;
        g_ReleaseUs = 0;
        {
            MenuChoice choice("Amend");
            MoveTo(CellOnScreen(program.Grid(), row, kPriceColumn));
            RunUntil([] { return false; }, std::chrono::milliseconds(30));
            Press(3, false);
            if (!RunUntil([&] { return prompts.m_ShownUs != 0; }))
                return state.SkipWithError("the amend's answer was not shown");
        }
        if (!Record(program, prompts, "orderAmend", sent, amend))
            return state.SkipWithError("the amend did not go out once");
        RunUntil([&] { return !form.IsOrderListOut(); });

        // A withdraw of an open order from the list's menu: the question's OK.
        if (!RunUntil([&] { return (row = program.OpenOrderRow()) >= 0; }))
            return state.SkipWithError("no open order to withdraw");
        prompts.m_OnDialog = nullptr;
        sent = program.Sim().Received("orderWithdraw").size();
        prompts.m_ShownUs = 0;
        g_ReleaseUs = 0;
        {
            MenuChoice choice("Withdraw");
            MoveTo(CellOnScreen(program.Grid(), row, kPriceColumn));
            RunUntil([] { return false; }, std::chrono::milliseconds(30));
            Press(3, false);
            if (!RunUntil([&] { return prompts.m_ShownUs != 0; }))
                return state.SkipWithError("the withdraw's answer was not shown");
        }
        if (!Record(program, prompts, "orderWithdraw", sent, withdraw))
            return state.SkipWithError("the withdraw did not go out once");
        RunUntil([&] { return !form.IsOrderListOut(); });

        // A conditional order from the main window's command: the dialog's OK.
        form.RunPinCommand(kBuyConditional);
        if (!RunUntil([&] { return form.GetConditionalOrderDialog() != nullptr; }))
            return state.SkipWithError("no conditional-order dialog");
        CondOrderDialog3& dialog = *form.GetConditionalOrderDialog();
        dialog.m_StockCombo->SetText("BBRI");
        dialog.m_PriceText->SetValue(wxString::Format("%d", kOrderPrice));
        dialog.m_VolumeSpin->SetValue(1);
        dialog.m_PriceOpChoice->SetSelection(0);
        dialog.m_PriceCondText->SetValue("4500");
        sent = program.Sim().Received("orderConditional").size();
        prompts.m_ShownUs = 0;
        g_ReleaseUs = 0;
        {
            LaterClick ok([&] { return OnScreen(dialog.m_OkButton); }, true);
            if (!RunUntil([&] { return prompts.m_ShownUs != 0; }))
                return state.SkipWithError("the conditional order's answer was not shown");
        }
        if (!Record(program, prompts, "orderConditional", sent, conditional))
            return state.SkipWithError("the conditional order did not go out once");
        RunUntil([&] { return !form.IsConditionalOrderOut(); });
    }
    const auto report = [&state](const char* name, const Figures& figures)
    {
        const std::string command(name);
        state.counters[command + "_wire_ms_median"] = Median(figures.wire);
        state.counters[command + "_wire_ms_max"] = Max(figures.wire);
        state.counters[command + "_shown_ms_median"] = Median(figures.shown);
        state.counters[command + "_shown_ms_max"] = Max(figures.shown);
        state.counters[command + "_reply_ms_median"] = Median(figures.reply);
        state.counters[command + "_reply_ms_max"] = Max(figures.reply);
        state.counters[command + "_drawn_ms_median"] = Median(figures.drawn);
        state.counters[command + "_drawn_ms_max"] = Max(figures.drawn);
        state.counters[command + "_box_ms_median"] = Median(figures.box);
        state.counters[command + "_box_ms_max"] = Max(figures.box);
    };
    report("order", order);
    report("amend", amend);
    report("withdraw", withdraw);
    report("conditional", conditional);
}
} // namespace

BENCHMARK(BM_OrderCommandsFromTheButtonRelease)->Iterations(15)->Unit(benchmark::kMillisecond);
