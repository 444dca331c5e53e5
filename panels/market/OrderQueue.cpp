/*
 * Lets the user name one price queue by stock, price, side and board, and shows its orders in an
 * OrderTracking child. View checks the inputs and turns them into a key of the form
 * code.board.side.price; SetParam goes the other way, splitting a saved key into the inputs and
 * showing it directly. The key held by the child is the window's whole saved state, while the
 * status choice acts on the child's filter alone. The static helpers for theme, status choice and
 * background work on whatever panel they are given, so another window can share them.
 */
#include "panels/market/OrderQueue.h"

#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include <wx/choice.h>
#include <wx/dc.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "panels/market/OrderTrackingGridTableDT.h"
#include "panels/market/core/OrderQueueInput.h"
#include "panels/market/core/OrderTrackingStatusFilter.h"
#include "ui/CustomButton.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/Utf8.h"

namespace
{
constexpr int kViewCornerRadius = 3;
constexpr int kStockPickerWidth = 110;

/// The choice's selected text, `fallback` when nothing is selected.
wxString ChosenText(const wxChoice& choice, const wxString& fallback)
{
    // Nothing is selected after SelectIgnoringCase has met a text that is not in the list, so a
    // restored but unknown side or board reaches View as the fallback.
    return choice.GetSelection() == wxNOT_FOUND ? fallback : choice.GetStringSelection();
}

/// Selects the entry reading `text`, ignoring case; none when there is no such entry.
void SelectIgnoringCase(wxChoice& choice, const wxString& text)
{
    // FindString returns wxNOT_FOUND for a missing text, and passing that to SetSelection clears
    // the choice.
    choice.SetSelection(choice.FindString(text, false));
}

void Tell(wxWindow* parent, const wxString& message)
{
    ModalPrompt::ShowMessage(message, wxMessageBoxCaptionStr, wxOK | wxCENTRE, parent);
}
} // namespace

OrderQueue::OrderQueue(wxWindow* parent, Subscriptions& subscriptions, ReferenceData& reference,
                       Accounts& accounts, const std::locale& numbers,
                       OrderTracking::CommandOfKey commandOfKey, wxWindowID id, const wxPoint& pos,
                       const wxSize& size)
    : BaseMenuPanelUI(parent, id, pos, size)
{
    WindowType = 14;
    m_StockPicker = new TIKOProStockCombo(this, reference, accounts);
    // Its best width fits no code: the list it opens is as wide as the picker.
    m_StockPicker->SetMinSize(FromDIP(wxSize(kStockPickerWidth, -1)));
    m_topSizer->Add(m_StockPicker, 0, wxEXPAND, 0);
    m_PriceLabel = new wxStaticText(this, wxID_ANY, "Price:", wxDefaultPosition, wxDefaultSize, 0, "Price");
    m_topSizer->Add(m_PriceLabel, 0, wxEXPAND, 0);
    m_PriceField = new wxTextCtrl(this, wxID_ANY);
    m_topSizer->Add(m_PriceField, 0, wxEXPAND, 0);
    // The number field works on the text control and label made just above, so both must exist
    // first. As a member it is destroyed before the base class deletes those child windows.
    m_Price = std::make_unique<NumberField>(*m_PriceField, *m_PriceLabel,
                                            NumberFieldKind::Whole(NumberFieldKind::kLargestExact), numbers);
    const wxString sides[] = {"B", "O"};
    m_SideChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, sides);
    // The first entries, "B" here and "RG" below, match the fallbacks OnView uses, so an untouched
    // window and a cleared choice give the same key.
    m_SideChoice->SetSelection(0);
    m_topSizer->Add(m_SideChoice, 0, wxEXPAND, 0);
    const wxString boards[] = {"RG", "TN", "NG"};
    m_BoardChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, boards);
    m_BoardChoice->SetSelection(0);
    m_topSizer->Add(m_BoardChoice, 0, wxEXPAND, 0);
    m_ViewButton =
        new CustomButton(this, wxID_ANY, "View", wxDefaultPosition, wxDefaultSize, kViewCornerRadius);
    m_topSizer->Add(m_ViewButton, 0, wxEXPAND, 0);
    m_StatusChoice = AddStatusChoice(*this, *m_topSizer);
    m_Tracking = new OrderTracking(this, subscriptions, numbers, std::move(commandOfKey));
    m_contentSizer->Add(m_Tracking, 1, wxEXPAND, 0);
    // Both handlers use m_Tracking, so they are bound after it has been created.
    m_ViewButton->Bind(wxEVT_BUTTON, &OrderQueue::OnView, this);
    m_StatusChoice->Bind(wxEVT_CHOICE, &OrderQueue::OnStatusChoice, this);
    Layout();
}

wxChoice* OrderQueue::AddStatusChoice(wxWindow& panel, wxBoxSizer& row)
{
    row.AddStretchSpacer(1);
    const wxString statuses[] = {"All", "Q", "C", "D"};
    auto* choice = new wxChoice(&panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 4, statuses);
    // The grid's filter starts at "All": the choice shows what it does.
    choice->SetSelection(0);
    row.Add(choice, 0, wxEXPAND, 0);
    return choice;
}

void OrderQueue::OnView(wxCommandEvent& /*event*/)
{
    // A price the field rejects ends the call before the button is disabled, and the key shown
    // stays.
    if (!m_Price->Validate())
        return;
    // The button stays disabled while a message is up, so View can't be pressed again meanwhile.
    // The switch branches break rather than return, so that the Enable at the end is reached.
    m_ViewButton->Disable();
    // The key carries the price in plain digits, whatever grouping was typed.
    const std::optional<double> price = m_Price->Value();
    // For code ABCD, board RG, side B and a typed price of 1,250, the price goes in as "1250" and
    // the key is ABCD.RG.B.1250. A missing price goes in as an empty string, leaving the verdict
    // to CheckView.
    const OrderQueueInput::ViewCheck check = OrderQueueInput::CheckView(
        Utf8(m_StockPicker->GetValue()), Utf8(ChosenText(*m_BoardChoice, "RG")),
        Utf8(ChosenText(*m_SideChoice, "B")), price ? fmt::format("{:.0f}", *price) : std::string());
    switch (check.error)
    {
    case OrderQueueInput::ViewError::Stock:
        Tell(this, "Please Input the Correct Stock Code");
        break;
    case OrderQueueInput::ViewError::Price:
        Tell(this, "Please Input the Correct Price");
        break;
    case OrderQueueInput::ViewError::None:
        m_Tracking->SetKey(wxString::FromUTF8(check.key), "");
        break;
    }
    m_ViewButton->Enable();
}

void OrderQueue::OnStatusChoice(wxCommandEvent& /*event*/)
{
    // Nothing is redrawn here: the new filter shows with the tracking grid's next timer tick,
    // about a second later at most while a key is shown.
    m_Tracking->GetStatusFilter().SetFilterValue(m_StatusChoice->GetStringSelection());
}

void OrderQueue::ApplyTheme(const std::string& skin)
{
    ApplyQueueTheme(*this, {m_PriceLabel}, *m_ViewButton, *m_Tracking, skin);
}

void OrderQueue::ApplyQueueTheme(wxWindow& panel, std::initializer_list<wxStaticText*> labels,
                                 CustomButton& view, OrderTracking& tracking, const std::string& skin)
{
    const bool dark = skin == "Dark";
    const bool material = skin == "Material";
    // A skin other than "Dark" or "Material" gets the near-black background and the dimmer grey
    // text. The View button's colours below are the same for every skin.
    const wxColour background = dark || material ? wxColour(0, 0, 0) : wxColour(16, 16, 16);
    const wxColour text = dark       ? wxColour(240, 240, 240)
                          : material ? wxColour(255, 255, 255)
                                     : wxColour(192, 192, 192);
    // FillBackground paints with this colour, so it is set before the Refresh at the end.
    panel.SetBackgroundColour(background);
    for (wxStaticText* label : labels)
    {
        label->SetForegroundColour(text);
        label->SetBackgroundColour(background);
    }
    view.FaceColour = wxColour(0, 0, 0);
    view.TextColour = wxColour(240, 240, 240);
    view.FocusFaceColour = wxColour(40, 40, 40);
    view.Refresh();
    tracking.m_grid->ApplyTheme(skin);
    panel.Refresh();
}

wxString OrderQueue::GetParam() const
{
    // This is the key on display, not the inputs: edits made since the last successful View are
    // not saved.
    return wxString::FromUTF8(m_Tracking->GetKey());
}

bool OrderQueue::SetParam(const wxString& param)
{
    // A new window is handed an empty state: its inputs keep their defaults
    // ("B", "RG"), which View would fall back to anyway.
    if (param.empty())
    {
        m_Tracking->SetKey("", "");
        return true;
    }
    // "ABCD.TN.O.500" fills the picker with ABCD, the board with TN, the side with O and the price
    // with 500.
    const OrderQueueInput::KeyParts parts = OrderQueueInput::SplitKey(Utf8(param));
    m_StockPicker->SetValue(wxString::FromUTF8(parts.code));
    SelectIgnoringCase(*m_BoardChoice, wxString::FromUTF8(parts.board));
    SelectIgnoringCase(*m_SideChoice, wxString::FromUTF8(parts.side));
    m_PriceField->SetValue(wxString::FromUTF8(parts.price));
    // The saved text itself becomes the key instead of one rebuilt from the inputs, so a choice
    // that found no match doesn't change which queue is shown.
    m_Tracking->SetKey(param, "");
    return true;
}

void OrderQueue::OnEraseBackground(wxEraseEvent& event)
{
    FillBackground(*this, event);
}

void OrderQueue::FillBackground(wxWindow& panel, wxEraseEvent& event)
{
    // Without a device context there is nothing to paint on, so the event is left at that.
    wxDC* dc = event.GetDC();
    if (dc == nullptr)
        return;
    dc->SetBrush(wxBrush(panel.GetBackgroundColour()));
    // DrawRectangle outlines with the current pen; a transparent one leaves a plain fill with no
    // border.
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->DrawRectangle(panel.GetClientRect());
}
