/*
 * Points an engine at the simulated broker and gives the dialog tests their logins, records and
 * input events. The fixture's constructor sets addresses and transfer settings first, since both
 * kinds of login use those settings. LogIn feeds the reply to the engine and so opens its session,
 * while CanLogIn only asks the simulator. The input helpers send events straight to a control,
 * whose handlers have run when they return.
 */
#include "tests/login/PasswordDialogTestSupport.h"
#include "engine/servers/ServerSettings.h"
#include "transport/HttpTransport.h"

#include <rapidjson/document.h>
#include <wx/simplebook.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

int Wizard::Page() const
{
    return m_Pages->GetSelection();
}

void ChangeDialog::Fill(const char* oldPassword, const char* newPassword, const char* confirmation)
{
    m_OldPasswordText->SetValue(oldPassword);
    m_NewPasswordText->SetValue(newPassword);
    m_ConfirmText->SetValue(confirmation);
}

PasswordDialogsTest::PasswordDialogsTest() : m_Engine(std::make_unique<TIKOProClass>())
{
    const std::string port = std::to_string(m_Sim.HttpsPort());
    // The simulator's one HTTPS port serves for both port settings.
    m_Engine->SetServerSettings("127.0.0.1", port, port, "/tk2/tickoraData", "/tk2/oltOrder",
                                "/tk2/orderStatus", "", "");
    TransferSettings transfer;
    // Lets the TLS check accept the simulator's certificate.
    transfer.caBundle = m_Sim.CaFile();
    transfer.timeout = std::chrono::seconds(10);
    m_Engine->SetTransferSettings(transfer);
}

PasswordDialogsTest::~PasswordDialogsTest() = default;

namespace
{
// Nothing is escaped, so neither value may contain a quote or a backslash.
std::string LoginBody(const std::string& user, const std::string& password)
{
    return R"({"user":")" + user + R"(","password":")" + password + R"("})";
}
} // namespace

int PasswordDialogsTest::LogIn(const std::string& user, const std::string& password)
{
    HttpRequest login;
    login.method = HttpMethod::JsonPost;
    login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
    login.body = LoginBody(user, password);
    // The engine's login parser takes the cookies along with the body.
    login.captureCookies = true;
    const HttpReply reply = PerformTransfer(login, m_Engine->GetTransferSettings());
    EXPECT_EQ(reply.status, 200);
    return m_Engine->ProcessLoginV3(reply.body, reply.cookies, user, "");
}

bool PasswordDialogsTest::CanLogIn(const std::string& user, const std::string& password) const
{
    const std::string body = R"({"user":")" + user + R"(","password":")" + password + R"("})";
    const HttpReply reply =
        HttpPostJson(m_Sim.Url("/tk2/tickoraData?request=login3"), body, {}, m_Engine->GetTransferSettings());
    rapidjson::Document document;
    document.Parse(reply.body.c_str());
    // The order matters: a member may be looked up only in an object that has it. The result is
    // the string "true", not a boolean.
    return reply.completed && reply.status == 200 && document.IsObject() && document.HasMember("result") &&
           document["result"] == "true";
}

std::vector<SimRequest> PasswordDialogsTest::Requests(const std::string& name) const
{
    std::vector<SimRequest> requests;
    for (SimRequest& request : m_Sim.Received())
        if (request.name == name)
            requests.push_back(std::move(request));
    return requests;
}

std::vector<std::string> PasswordDialogsTest::Messages() const
{
    std::vector<std::string> texts;
    for (const MessageBoxCapture::Message& message : m_Capture.Messages())
        texts.push_back(message.text);
    return texts;
}

void Click(wxWindow* control)
{
    wxCommandEvent click(wxEVT_BUTTON, control->GetId());
    click.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(click);
}

void PressEnter(wxWindow* field)
{
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    // The cast is unchecked, so the window passed must be a wxTextCtrl.
    enter.SetString(static_cast<wxTextCtrl*>(field)->GetValue());
    field->GetEventHandler()->ProcessEvent(enter);
}

void Toggle(wxBitmapToggleButton* eye)
{
    // SetValue sends no event, so one follows by hand, after the flip, for handlers that read the
    // new state.
    eye->SetValue(!eye->GetValue());
    wxCommandEvent toggle(wxEVT_TOGGLEBUTTON, eye->GetId());
    toggle.SetEventObject(eye);
    eye->GetEventHandler()->ProcessEvent(toggle);
}
