/*
 * Gives a panel neutral answers until it overrides them, and does two jobs itself: it asks the
 * failure line for the account shown, and passes a grid font down the window tree by recursion.
 */
#include "ui/CustomPanel.h"

#include "ui/CustomGrid.h"
#include "ui/ListFailureLine.h"

wxIMPLEMENT_DYNAMIC_CLASS(CustomPanel, wxPanel);

CustomPanel::CustomPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
}

void CustomPanel::ApplyTheme(const std::string& /*skin*/) {}

wxString CustomPanel::GetParam() const
{
    return wxString();
}

bool CustomPanel::SetParam(const wxString& /*param*/)
{
    return true;
}

wxString CustomPanel::UnkeptByLayout() const
{
    return {};
}

std::string CustomPanel::ExportAccount() const
{
    return ListFailureLine::AccountShownIn(*this);
}

bool CustomPanel::BuildNextPart()
{
    return false;
}

void CustomPanel::SetGridFont(const wxFont& font)
{
    // Starts at the panel itself, whose children are walked; the panel's own font is not set.
    ApplyGridFont(this, font);
}

void CustomPanel::ApplyGridFont(wxWindow* window, const wxFont& font)
{
    if (window == nullptr)
        return;
    // A copy: a grid given a font may add or drop overlay children of its own.
    const wxWindowList children = window->GetChildren();
    for (wxWindow* child : children)
    {
        ApplyGridFont(child, font);
        // IsKindOf goes by wx class information, which a class derived from CustomGrid matches as
        // well, so the cast holds.
        if (child->IsKindOf(wxCLASSINFO(CustomGrid)))
            static_cast<CustomGrid*>(child)->SetGridFont(font);
    }
}
