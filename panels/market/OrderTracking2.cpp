/*
 * Turns a typed order number into a live view of its queue through two polling timers, the first
 * handing over to the second. ShowOrder checks the text, sends the request and starts the lookup
 * timer. OnLookupTimer polls for the answer, gives it to the queue grid as its key and starts the
 * volume timer, whose ticks count the lots from the grid's topic and rewrite the label. The number
 * viewed last is shared by these steps as text and as a value, so ShowOrder sets both before it
 * starts the lookup.
 */
#include "panels/market/OrderTracking2.h"

#include <optional>
#include <utility>

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "panels/market/OrderQueue.h"
#include "panels/market/core/OrderQueueInput.h"
#include "panels/market/core/OrderTrackingRows.h"
#include "panels/market/core/OrderTrackingStatusFilter.h"
#include "ui/CustomButton.h"
#include "ui/ModalPrompt.h"
#include "ui/core/Utf8.h"

namespace
{
constexpr int kTracking2CornerRadius = 3;
constexpr int kLookupMs = 500;
constexpr int kVolumeMs = 2000;

} // namespace

OrderTracking2::OrderTracking2(wxWindow* parent, Subscriptions& subscriptions,
                               std::unique_ptr<OrderDetailLookup> lookup, const std::locale& numbers,
                               OrderTracking::CommandOfKey commandOfKey, wxWindowID id, const wxPoint& pos,
                               const wxSize& size)
    : BaseMenuPanelUI(parent, id, pos, size), m_Lookup(std::move(lookup)),
      m_LookupTimer([this] { OnLookupTimer(); }), m_VolumeTimer([this] { OnVolumeTimer(); })
{
    WindowType = 15;
    m_IdxLabel = new wxStaticText(this, wxID_ANY, "IDX No:", wxDefaultPosition, wxDefaultSize, 0, "IDXNo");
    m_topSizer->Add(m_IdxLabel, 0, wxEXPAND, 0);
    m_IdxField = new wxTextCtrl(this, wxID_ANY);
    m_topSizer->Add(m_IdxField, 1, wxEXPAND, 0);
    m_ViewButton =
        new CustomButton(this, wxID_ANY, "View", wxDefaultPosition, wxDefaultSize, kTracking2CornerRadius);
    m_topSizer->Add(m_ViewButton, 0, wxEXPAND, 0);
    m_VolumeLabel = new wxStaticText(this, wxID_ANY, " Vol. Left : 0", wxDefaultPosition, wxDefaultSize, 0,
                                     "ID_STVOLLEFT");
    m_topSizer->Add(m_VolumeLabel, 0, wxEXPAND, 0);
    m_StatusChoice = OrderQueue::AddStatusChoice(*this, *m_topSizer);
    m_Tracking = new OrderTracking(this, subscriptions, numbers, std::move(commandOfKey));
    m_contentSizer->Add(m_Tracking, 1, wxEXPAND, 0);
    m_ViewButton->Bind(wxEVT_BUTTON, &OrderTracking2::OnView, this);
    m_StatusChoice->Bind(wxEVT_CHOICE, &OrderTracking2::OnStatusChoice, this);
    Layout();
}

OrderTracking2::~OrderTracking2()
{
    // Both callbacks capture this and use the lookup and the grid, so the ticks end before
    // anything they touch is torn down.
    m_LookupTimer.Stop();
    m_VolumeTimer.Stop();
}

void OrderTracking2::OnView(wxCommandEvent& /*event*/)
{
    ShowOrder(m_IdxField->GetValue());
}

void OrderTracking2::ShowOrder(const wxString& text)
{
    const std::optional<std::int64_t> number = OrderQueueInput::ParseWholeNumber(Utf8(text));
    // Refused text returns before any state changes: a lookup or count under way goes on for the
    // former number.
    if (!number)
    {
        ModalPrompt::ShowMessage("Please Input the correct IDX Number", wxMessageBoxCaptionStr,
                                 wxOK | wxCENTRE, this);
        return;
    }
    // The lookup of a number viewed before stops here: its answer, come
    // later, must not replace the queue of this one.
    m_LookupTimer.Stop();
    // The value goes to the lookup; the text goes to the grid and to the count.
    m_IdxNumberText = text;
    m_IdxNumber = *number;
    // Needed when the number comes from SetParam, as the field does not hold it yet. ChangeValue
    // sends no text event, unlike SetValue.
    m_IdxField->ChangeValue(text);
    // The check also guards the cast below, which would turn -1 into 18446744073709551615.
    if (m_IdxNumber <= 0)
        return;
    m_Lookup->RequestOrderByIdxNumber(static_cast<std::uint64_t>(m_IdxNumber));
    m_LookupTimer.Start(kLookupMs);
}

void OrderTracking2::OnLookupTimer()
{
    std::string text;
    // False means no answer yet: the timer keeps running and the next tick asks again.
    if (m_IdxNumber <= 0 || !m_Lookup->GetOrderDetail(static_cast<std::uint64_t>(m_IdxNumber), text))
        return;
    m_LookupTimer.Stop();
    // An empty answer ends the polling too, but leaves the grid's key as it was.
    if (text.empty())
        return;
    m_Tracking->SetKey(wxString::FromUTF8(text), m_IdxNumberText);
    m_VolumeTimer.Start(kVolumeMs);
}

void OrderTracking2::OnVolumeTimer()
{
    // A copy of the topic's reference: the count reads its table whole.
    const TopicTablePtr topic = m_Tracking->GetTopic();
    // Without a topic the label stays as it is and the timer runs on, so the next tick tries
    // again.
    if (!topic)
        return;
    const OrderTrackingRows::VolumeLeft left =
        OrderTrackingRows::CountVolumeLeft(topic->Table, Utf8(m_IdxNumberText));
    m_VolumeLeft = left.lots;
    // Only later ticks are stopped; this one still writes its last count below.
    if (left.left)
        m_VolumeTimer.Stop();
    m_VolumeLabel->SetLabel(
        wxString::Format("%s Vol. Left : %d", wxString::FromUTF8(m_Tracking->GetKey()), m_VolumeLeft));
    // The label's width changes with the key and the number, so the row is laid out again.
    Layout();
}

void OrderTracking2::OnStatusChoice(wxCommandEvent& /*event*/)
{
    m_Tracking->GetStatusFilter().SetFilterValue(m_StatusChoice->GetStringSelection());
}

void OrderTracking2::ApplyTheme(const std::string& skin)
{
    OrderQueue::ApplyQueueTheme(*this, {m_IdxLabel, m_VolumeLabel}, *m_ViewButton, *m_Tracking, skin);
}

wxString OrderTracking2::GetParam() const
{
    return "";
}

bool OrderTracking2::SetParam(const wxString& param)
{
    if (!param.empty())
        ShowOrder(param);
    return true;
}

void OrderTracking2::OnEraseBackground(wxEraseEvent& event)
{
    OrderQueue::FillBackground(*this, event);
}
