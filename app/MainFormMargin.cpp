// The main window's customer duties: the margin information of the ticker
// banners (their clicks, tooltips and the margin-limit query) and the daily
// customer data-update check.
#include <iterator>

#include <wx/aui/auibar.h>

#include "app/AdsDlg.h"
#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/core/MarginBanner.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "login/RequiresPengkinianDlg.h"
#include "settings/AppConfig.h"
#include "settings/DataUpdateCheck.h"
#include "ui/core/WebLink.h"

namespace main_form_margin
{
// Keeps the tooltips of the ticker banners up to date, handles clicks on them, and runs the
// customer data-update check. A timer tick takes a finished margin reply, starts the next query
// when a banner is due, and writes the reply into the tooltips; one request and one stored reply
// serve all margin banners. The data-update check posts a first request, may ask the customer a
// question, and posts a second one if the answer is OK, with one timer polling for both replies.
// Toolbar control ids are positions in the banner map, not its keys, and the click and tooltip
// code relies on that.
constexpr int DataUpdatePollMilliseconds = 1000;
/// The PIN-gated command a margin banner's click sends: it asks for the PIN only.
constexpr int MarginPinCommand = 23;
/// The folder of the data-update markers in the working directory.
constexpr const char* DataUpdateFolder = "pengkinian";

// Fills a post but does not start it. The request must be Idle, since its fields are overwritten.
// The check and the no-change report send the same body, made from the user id, and differ only in
// the path.
void PrepareDataUpdatePost(thread_wrapper::postrequest_thread& request, TIKOProClass& engine,
                           const char* path)
{
    request.m_Url = engine.GetServers().Get().SecureUrl(path);
    request.m_Cookies = engine.GetSession().GetCookies();
    request.m_Transfer = engine.GetServers().GetTransfer();
    request.m_PostFields = DataUpdateCheck::RequestBody(engine.GetSession().GetUserId());
    request.m_Code = 0;
    request.m_Response.clear();
}

void SetTip(wxWindow& control, const wxString& tip)
{
    // Setting the same text again every second would make a shown tooltip flicker.
    if (control.GetToolTipText() != tip)
        control.SetToolTip(tip);
}
} // namespace main_form_margin

using namespace main_form_margin;

void MainForm::OnBannerClick(wxMouseEvent& event)
{
    // Skipped before any early return, so the control's own mouse handling goes on whatever is
    // decided below.
    event.Skip();
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (m_Host.IsSyariahUser() || window == nullptr)
        return;
    TIKOProClass& engine = m_Host.GetEngine();
    std::map<int, BannerItem>& banners = engine.GetDisplay().GetTickerBanners();
    const int id = window->GetId();
    // The id comes from whatever window sent the event, so its range is checked before the map
    // iterator is advanced; stepping past the end would be undefined.
    if (id < 0 || id >= static_cast<int>(banners.size()) || m_BannerToolBar->FindControl(id) == nullptr)
        return;
    // With banner keys 10, 20 and 30, control id 1 gives the banner with key 20.
    BannerItem& banner = std::next(banners.begin(), id)->second;
    const std::string account = engine.GetAccounts().GetCurrentAccount();
    const bool verified = engine.GetPinValid(account) != 0;
    // Only a margin target, with accounts loaded and no valid PIN, leads to the PIN prompt; the
    // click is noted in the banner first. In the other cases the target is opened as a link.
    if (engine.GetAccounts().GetAccountTable().GetRowCount() != 0 && !verified &&
        MarginBanner::IsMarginTarget(banner.Target))
    {
        banner.Clicked = 1;
        RunPinCommand(MarginPinCommand);
        return;
    }
    // The link comes from the downloaded banner list: only web pages open.
    OpenWebLink(banner.Target);
}

// Sets the first tooltips, walking control ids and banners side by side. The banner moves on even
// if an id has no control, or later tips would land on the wrong banner. With three tools and two
// banners, id 2 has no banner and gets the general tip.
void MainForm::InitBannerToolTips()
{
    const std::map<int, BannerItem>& banners = m_Host.GetEngine().GetDisplay().GetTickerBanners();
    const int count = static_cast<int>(m_BannerToolBar->GetToolCount());
    auto banner = banners.begin();
    for (int id = 0; id < count; ++id)
    {
        const bool isBanner = banner != banners.end();
        if (wxControl* control = m_BannerToolBar->FindControl(id))
        {
            const bool margin = isBanner && MarginBanner::IsMarginBanner(banner->second.Title);
            control->SetToolTip(margin ? MarginBanner::PinFirstTip : MarginBanner::MoreInfoTip);
        }
        if (isBanner)
            ++banner;
    }
}

void MainForm::OnMarginBannerTimer(wxTimerEvent&)
{
    MarginBannerTick(std::chrono::steady_clock::now());
}

// One round of the margin tooltips. The time is a parameter, so a caller can run a round for any
// moment without waiting. Nothing happens for syariah users, or while there are no accounts or no
// banners.
void MainForm::MarginBannerTick(std::chrono::steady_clock::time_point now)
{
    TIKOProClass& engine = m_Host.GetEngine();
    std::map<int, BannerItem>& banners = engine.GetDisplay().GetTickerBanners();
    if (m_Host.IsSyariahUser() || engine.GetAccounts().GetAccountTable().GetRowCount() == 0 ||
        banners.empty())
        return;

    thread_wrapper::getrequest_thread& request = *m_MarginRequest;
    // A finished reply is taken before the loop, which frees the request so that a due banner can
    // start the next query in this same tick.
    if (request.IsDone())
    {
        // A failed request or another status leaves no reply: the tooltip stays.
        m_MarginReply = request.m_Code == 200 ? request.m_Response : std::string();
        request.TryFinish();
    }

    const std::string account = engine.GetAccounts().GetCurrentAccount();
    const bool verified = engine.GetPinValid(account) == 1;
    int id = 0;
    for (auto& entry : banners)
    {
        BannerItem& banner = entry.second;
        // The id is counted up before the title test, so banners that are not margin banners still
        // use up their position.
        wxControl* control = m_BannerToolBar->FindControl(id++);
        if (!MarginBanner::IsMarginBanner(banner.Title))
            continue;
        if (!verified)
        {
            if (control != nullptr)
                SetTip(*control, MarginBanner::PinFirstTip);
            continue;
        }
        // If banners A and B are both due, A starts the request and B, finding it busy, stays due.
        // When the reply is in, A gets its tooltip, then B starts its own query.
        const bool due = banner.FirstUpdate == 1 ||
                         now - banner.LastUpdate >= std::chrono::seconds(MarginBanner::RefreshSeconds);
        if (due && request.GetState() == thread_wrapper::thread_request::Idle)
        {
            banner.FirstUpdate = 0;
            banner.UpdateState = 0;
            // Set at the start, not on success, so a failed query is tried again only after
            // RefreshSeconds and not on every tick.
            banner.LastUpdate = now;
            // The old reply is dropped, so banners from here on keep their present tooltip until
            // the new reply is in.
            m_MarginReply.clear();
            request.m_Url =
                MarginBanner::MarginLimitUrl(engine.GetServers().Get().DefaultPortUrl(""), account);
            request.m_Cookies = engine.GetSession().GetCookies();
            request.m_Transfer = engine.GetServers().GetTransfer();
            request.m_Code = 0;
            request.m_Response.clear();
            request.Start();
        }
        if (!m_MarginReply.empty() && control != nullptr)
            SetTip(*control,
                   wxString::FromUTF8(MarginBanner::MarginTooltip(m_MarginReply, m_Host.IsMarginUser(),
                                                                  engine.GetDisplay().GetNumberLocale())));
    }
}

bool MainForm::IsMarginRequestOut() const
{
    return m_MarginRequest->GetState() != thread_wrapper::thread_request::Idle;
}

void MainForm::OnDataUpdateCheckTimer(wxTimerEvent&)
{
    RunDataUpdateCheck();
}

// Stops its own timer first, so each start of that timer gives one check. The marker file is kept
// per user; it is only read here and is written once the reply has been handled.
void MainForm::RunDataUpdateCheck()
{
    m_DataUpdateCheckTimer.Stop();
    TIKOProClass& engine = m_Host.GetEngine();
    const auto marker = DataUpdateCheck::MarkerFile(DataUpdateFolder, engine.GetSession().GetUserId());
    if (!DataUpdateCheck::IsDue(marker, DataUpdateCheck::Today()) ||
        m_DataUpdateCheckRequest->GetState() != thread_wrapper::thread_request::Idle)
        return;
    PrepareDataUpdatePost(*m_DataUpdateCheckRequest, engine, DataUpdateCheck::RequiresPath);
    m_DataUpdateCheckRequest->Start();
    m_DataUpdateReplyTimer.Start(DataUpdatePollMilliseconds);
}

void MainForm::OnDataUpdateReplyTimer(wxTimerEvent&)
{
    PollDataUpdateReplies();
}

// Handles both replies, the check's and then the report's, as one timer serves the two.
void MainForm::PollDataUpdateReplies()
{
    TIKOProClass& engine = m_Host.GetEngine();
    thread_wrapper::jsonrequest_thread& check = *m_DataUpdateCheckRequest;
    // The promotion is answered first, and the question follows it: asked
    // over it, the question took the Esc the customer pressed to close the
    // promotion, was gone before it was seen, and the day's check with it.
    // The timer polls on until the promotion is closed.
    m_DataUpdateWaitsForPromotion = check.IsDone() && AdsDlg::IsShownOver(*this);
    if (m_DataUpdateWaitsForPromotion)
        return;
    if (check.IsDone())
    {
        // The timer must stop before the question opens: the prompt keeps handling events while
        // the check still counts as done, so another tick would ask a second time.
        m_DataUpdateReplyTimer.Stop();
        if (check.m_Code == 200)
        {
            engine.ParseRequiresPengkinianReply(check.m_Response);
            const std::string token = engine.GetDataUpdateToken();
            // A token containing "false" means there is nothing to ask, and the reply is simply
            // finished.
            if (token.find("false") == std::string::npos)
            {
                RequiresPengkinianDlg prompt(this, m_Host.GetConfig().Get().m_DataUpdateUrl.utf8_string(),
                                             token, engine.GetSession().GetSessionId());
                if (prompt.ShowPrompt() == wxID_OK &&
                    m_NoDataChangeRequest->GetState() == thread_wrapper::thread_request::Idle)
                {
                    PrepareDataUpdatePost(*m_NoDataChangeRequest, engine, DataUpdateCheck::NoChangesPath);
                    m_NoDataChangeRequest->Start();
                    // OK sends the no-change report and starts the timer again; its reply is
                    // picked up by the second half of this method on a later tick.
                    m_DataUpdateReplyTimer.Start(DataUpdatePollMilliseconds);
                }
            }
        }
        check.TryFinish();
        // Whatever the outcome: the check runs once a day at most.
        DataUpdateCheck::WriteDate(
            DataUpdateCheck::MarkerFile(DataUpdateFolder, engine.GetSession().GetUserId()),
            DataUpdateCheck::Today());
    }
    thread_wrapper::jsonrequest_thread& report = *m_NoDataChangeRequest;
    if (report.IsDone())
    {
        m_DataUpdateReplyTimer.Stop();
        if (report.m_Code == 200)
            engine.ParseRequiresPengkinianReply(report.m_Response);
        report.TryFinish();
    }
}

// Covers both requests, as the report may still be out after the check itself is finished.
bool MainForm::IsDataUpdateOut() const
{
    return m_DataUpdateCheckRequest->GetState() != thread_wrapper::thread_request::Idle ||
           m_NoDataChangeRequest->GetState() != thread_wrapper::thread_request::Idle;
}
