/*
 * Builds the login dialog's controls and nests them in sizers: a stretching left part with the
 * banner beside a column of fixed width. Text drawn by the derived class gets no control here; a
 * spacer holds its place, and the sizer item kept in a member tells the painter where that place
 * ended up. BindHandlers then ties event sources to the virtual handlers, so overrides in the
 * derived class receive the events. The constructor runs it last and the destructor runs it again
 * to disconnect, so both work from one table.
 */
#include "login/LoginDialog3UI.h"

#include <wx/generic/statbmpg.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "login/PasswordEye.h"
#include "ui/CustomButton.h"
#include "ui/TahomaFont.h"

namespace
{
// The values run on from 1100, so ID_FORGOT_PASSWORD is 1103. Each id appears twice, at the
// button's creation and in BindHandlers, and the two must agree or the click finds no handler.
enum ControlId
{
    ID_LOGIN = 1100,
    ID_CANCEL,
    ID_SETTINGS,
    ID_FORGOT_PASSWORD,
};

/// The right column: its width and the margin of its rows. Wide enough for
/// the painted labels in the fallback font, which runs wider than Tahoma.
constexpr int ColumnWidth = 240;
constexpr int Margin = 12;
constexpr int Gap = 8;
} // namespace

wxFont LoginDialog3UI::DialogFont(bool bold)
{
    return TahomaOrGuiFont(9, bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
}

LoginDialog3UI::LoginDialog3UI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style)
{
    SetMinClientSize(size);
    // Set before the children exist, because they take over the parent's font when created; the
    // fields and buttons are then given the normal weight one by one.
    SetFont(DialogFont(true));
    const wxFont fieldFont = DialogFont(false);

    auto* left = new wxBoxSizer(wxVERTICAL);
    // The banner keeps the left part's size whatever its placeholder picture is.
    const wxSize bannerSize(size.x - ColumnWidth, size.y);
    // With the default 960 x 600 the picture is 720 x 600, which leaves 240 for the column. `size`
    // must therefore be explicit and wider than ColumnWidth; wxDefaultSize would give negative
    // dimensions.
    wxImage blank(bannerSize);
    blank.SetRGB(wxRect(bannerSize), 10, 48, 83);
    m_BannerBitmap = new wxGenericStaticBitmap(this, wxID_ANY, wxBitmap(blank), wxDefaultPosition, bannerSize,
                                               wxBORDER_NONE);
    left->Add(m_BannerBitmap, 0);
    left->AddStretchSpacer();

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->SetMinSize(ColumnWidth, -1);
    const int rowFlags = wxEXPAND | wxLEFT | wxRIGHT;
    // This stretch spacer and the one after "Forgot Password" share the spare height equally,
    // which centres the rows between them and keeps the version area at the bottom.
    column->AddStretchSpacer();
    // The width of 156 is only a minimum: wxEXPAND widens the area to the column less both
    // margins, 240 - 2 * 12 = 216. The item belongs to the sizer and must not be deleted here.
    m_HeaderArea = column->Add(156, 36, 0, rowFlags, Margin);
    column->AddSpacer(2 * Gap);

    m_UserText =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    m_UserText->SetFont(fieldFont);
    column->Add(m_UserText, 0, rowFlags, Margin);
    column->AddSpacer(Gap);

    auto* passwordRow = new wxBoxSizer(wxHORIZONTAL);
    // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and OnPasswordEnter
    // would not be called.
    m_PasswordText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxBORDER_SIMPLE | wxTE_PASSWORD | wxTE_PROCESS_ENTER);
    m_PasswordText->SetFont(fieldFont);
    passwordRow->Add(m_PasswordText, 1, wxALIGN_CENTER_VERTICAL);
    m_ShowPasswordToggle = PasswordEye::CreateToggle(this);
    passwordRow->Add(m_ShowPasswordToggle, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, Gap / 2);
    column->Add(passwordRow, 0, rowFlags, Margin);
    column->AddSpacer(Gap + 2);

    m_CheckArea = column->Add(162, 18, 0, rowFlags, Margin);
    column->AddSpacer(Gap + 4);

    auto* loginRow = new wxBoxSizer(wxHORIZONTAL);
    m_LoginButton = new CustomButton(this, ID_LOGIN, "Login", wxDefaultPosition, wxDefaultSize, 3);
    m_CancelButton = new CustomButton(this, ID_CANCEL, "Cancel", wxDefaultPosition, wxDefaultSize, 3);
    loginRow->Add(m_LoginButton, 1, wxEXPAND);
    loginRow->Add(m_CancelButton, 1, wxEXPAND | wxLEFT, Gap);
    column->Add(loginRow, 0, rowFlags, Margin);
    column->AddSpacer(2 * Gap);

    m_ServerArea = column->Add(162, 72, 0, rowFlags, Margin);
    column->AddSpacer(Gap + 4);

    m_SettingsButton = new CustomButton(this, ID_SETTINGS, "Settings", wxDefaultPosition, wxDefaultSize, 3);
    column->Add(m_SettingsButton, 0, rowFlags, Margin);
    column->AddSpacer(Gap);
    m_ForgotPasswordButton =
        new CustomButton(this, ID_FORGOT_PASSWORD, "Forgot Password", wxDefaultPosition, wxDefaultSize, 3);
    column->Add(m_ForgotPasswordButton, 0, rowFlags, Margin);
    for (CustomButton* button : {m_LoginButton, m_CancelButton, m_SettingsButton, m_ForgotPasswordButton})
        button->SetFont(fieldFont);
    column->AddStretchSpacer();

    m_VersionArea = column->Add(160, 48, 0, rowFlags, Margin);
    m_LogText = new wxTextCtrl(this, wxID_ANY);
    // Sizers give hidden windows no room, so the row takes no height while the box stays hidden.
    m_LogText->Hide();
    column->Add(m_LogText, 0, rowFlags, Margin);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_LeftPart = top->Add(left, 1, wxEXPAND);
    m_RightColumn = top->Add(column, 0, wxEXPAND);
    // The dialog now owns the whole sizer tree. The kept sizer items live only as long as it does,
    // so replacing the sizer would leave those members dangling.
    SetSizer(top);
    Layout();
    Centre(wxBOTH);
    // Has to follow the creation of the controls, since some of them are event sources themselves.
    BindHandlers(true);
}

LoginDialog3UI::~LoginDialog3UI()
{
    // The child windows are destroyed later, by the base class, so the pointers used as event
    // sources are still valid here.
    BindHandlers(false);
}

void LoginDialog3UI::BindHandlers(bool bind)
{
    // Unbind finds a connection only by the same type, handler, sink and id that Bind was given;
    // passing both through one call keeps them matched.
    const auto connect =
        [bind](wxEvtHandler* source, const auto& type, auto handler, LoginDialog3UI* sink, int id = wxID_ANY)
    {
        if (bind)
            source->Bind(type, handler, sink, id);
        else
            source->Unbind(type, handler, sink, id);
    };
    connect(this, wxEVT_ERASE_BACKGROUND, &LoginDialog3UI::OnEraseBackground, this);
    connect(this, wxEVT_LEFT_UP, &LoginDialog3UI::OnLeftUp, this);
    connect(this, wxEVT_PAINT, &LoginDialog3UI::OnPaint, this);
    // Mouse events do not travel up to the parent window, so the banner itself must be the source;
    // OnLeftUp does not see clicks on it.
    connect(m_BannerBitmap, wxEVT_LEFT_UP, &LoginDialog3UI::OnBannerLeftUp, this);
    connect(m_PasswordText, wxEVT_TEXT_ENTER, &LoginDialog3UI::OnPasswordEnter, this);
    connect(m_ShowPasswordToggle, wxEVT_TOGGLEBUTTON, &LoginDialog3UI::OnShowPasswordToggle, this);
    // The flat buttons queue their clicks to this dialog, their parent.
    connect(this, wxEVT_BUTTON, &LoginDialog3UI::OnLoginClick, this, ID_LOGIN);
    connect(this, wxEVT_BUTTON, &LoginDialog3UI::OnCancelClick, this, ID_CANCEL);
    connect(this, wxEVT_BUTTON, &LoginDialog3UI::OnSettingsClick, this, ID_SETTINGS);
    connect(this, wxEVT_BUTTON, &LoginDialog3UI::OnForgotPasswordClick, this, ID_FORGOT_PASSWORD);
    // The three timers all send wxEVT_TIMER to this dialog, and only the id tells them apart.
    connect(this, wxEVT_TIMER, &LoginDialog3UI::OnBannerTimer, this, BannerTimerId);
    connect(this, wxEVT_TIMER, &LoginDialog3UI::OnLauncherTimer, this, LauncherTimerId);
    connect(this, wxEVT_TIMER, &LoginDialog3UI::OnAutoLoginTimer, this, AutoLoginTimerId);
}
