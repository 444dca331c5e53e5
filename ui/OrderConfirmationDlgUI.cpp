#include "ui/OrderConfirmationDlgUI.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/fontenum.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int kMessagePoints = 14;
const wxSize kMessageSize(434, 262);
} // namespace

wxFont OrderConfirmationDlgUI::ConfirmationFont(int points)
{
    // Summaries align their values with tabs, which only a face of one width keeps in columns.
    static const bool hasCourierNew = wxFontEnumerator::IsValidFacename("Courier New");
    if (hasCourierNew)
        return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                      "Courier New");
    return wxFont(wxFontInfo(points).Family(wxFONTFAMILY_TELETYPE).Bold());
}

OrderConfirmationDlgUI::OrderConfirmationDlgUI(wxWindow* parent, wxWindowID, const wxString& title,
                                               const wxPoint& pos, const wxSize& size, long style)
    : DialogBase(parent, wxID_ANY, title, pos, size, style)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_MessageArea = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    m_MessageArea->SetScrollRate(0, 10);
    m_MessageLabel = new wxStaticText(m_MessageArea, wxID_ANY, "Buy", wxDefaultPosition, kMessageSize, 0);
    m_MessageLabel->Wrap(-1);
    m_MessageLabel->SetFont(ConfirmationFont(kMessagePoints));
    m_MessageLabel->SetForegroundColour(wxColour(255, 255, 255));
    m_MessageMinSize = kMessageSize;
    auto* area = new wxBoxSizer(wxVERTICAL);
    area->Add(m_MessageLabel, 1, wxEXPAND, 0);
    m_MessageArea->SetSizer(area);
    main->Add(m_MessageArea, 1, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_OKButton = new wxButton(this, wxID_ANY, "OK");
    buttons->Add(m_OKButton, 0, wxALL | wxEXPAND, 1);
    buttons->Add(0, 0, 1, wxEXPAND, 5);
    m_CancelButton = new wxButton(this, wxID_ANY, "Cancel");
    buttons->Add(m_CancelButton, 0, wxALL | wxEXPAND, 1);
    main->Add(buttons, 0, wxEXPAND, 5);

    SetSizer(main);
    Layout();
    BindHandlers(true);
}

void OrderConfirmationDlgUI::ShowMessage(const wxString& message)
{
    m_MessageLabel->SetLabelText(message);
    // Measured in the label's font: the toolkit's own measure of a label is
    // not below the size it was made at, and takes the label's font only once
    // the dialog is shown.
    wxClientDC dc(m_MessageLabel);
    dc.SetFont(m_MessageLabel->GetFont());
    wxString lines = message;
    lines.Replace("\r\n", "\n");
    // The toolkit's label takes a pixel more than the measure, on each side.
    const wxSize text = dc.GetMultiLineTextExtent(lines) + wxSize(2, 2);
    const wxSize label(std::max(m_MessageMinSize.x, text.x), std::max(m_MessageMinSize.y, text.y));
    m_MessageLabel->SetMinSize(label);
    m_MessageArea->SetMinSize(label);
    m_MessageArea->FitInside();
    Fit();

    // A message taller than the screen's work area scrolls in its area, which
    // gives up what the dialog is too tall and takes a scroll bar's width.
    const int display = wxDisplay::GetFromWindow(GetParent() != nullptr ? GetParent() : this);
    const wxRect screen =
        wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const int excess = GetSize().y - screen.height;
    if (excess > 0)
    {
        m_MessageArea->SetMinSize(
            wxSize(label.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_MessageArea), label.y - excess));
        Fit();
    }
    Layout();
    m_MessageArea->FitInside();
    CentreOnParent();
    // Centred on a parent near the screen's edge, it would stand partly off it.
    wxRect placed = GetScreenRect();
    placed.SetX(std::clamp(placed.x, screen.x, std::max(screen.x, screen.GetRight() - placed.width + 1)));
    placed.SetY(std::clamp(placed.y, screen.y, std::max(screen.y, screen.GetBottom() - placed.height + 1)));
    Move(placed.GetPosition());
}

OrderConfirmationDlgUI::~OrderConfirmationDlgUI()
{
    BindHandlers(false);
}

void OrderConfirmationDlgUI::BindHandlers(bool bind)
{
    if (bind)
    {
        m_OKButton->Bind(wxEVT_BUTTON, &OrderConfirmationDlgUI::OnOKClick, this);
        m_CancelButton->Bind(wxEVT_BUTTON, &OrderConfirmationDlgUI::OnCancelClick, this);
    }
    else
    {
        m_OKButton->Unbind(wxEVT_BUTTON, &OrderConfirmationDlgUI::OnOKClick, this);
        m_CancelButton->Unbind(wxEVT_BUTTON, &OrderConfirmationDlgUI::OnCancelClick, this);
    }
}
