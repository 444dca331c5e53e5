#include "orders/OrderFormParts.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "ui/OrderBoardPanel.h"

wxStaticText* OrderFormParts::Caption(wxWindow* parent, const char* text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
}

wxBoxSizer* OrderFormParts::Row(wxSizer* column, int proportion, int border, wxWindow* caption)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, proportion, Grown, border);
    if (caption != nullptr)
        row->Add(caption, 1, Centred, 2);
    return row;
}

void OrderFormParts::LabelToggles(OrderBoardPanel* panel, std::initializer_list<const char*> texts)
{
    int index = 0;
    for (const char* text : texts)
        panel->GetToggle(index++)->SetLabel(text);
    panel->GetToggle(2)->Hide();
    panel->GetToggle(3)->Hide();
}

wxSpinButton* OrderFormParts::PriceStepper(wxWindow* parent, int id, const char* name)
{
    auto* stepper =
        new wxSpinButton(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS, name);
    // GTK draws its two buttons side by side at their natural size whatever
    // the size given: a smaller minimum lets the sizer cut them to a sliver.
    wxSize least = stepper->GetBestSize();
    least.IncTo(wxSize(22, 22));
    stepper->SetMinSize(least);
    return stepper;
}

wxStaticText* OrderFormParts::EstimateValue(wxWindow* parent)
{
    return new wxStaticText(parent, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                            wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
}

void OrderFormParts::LayOutEstimates(wxPanel* panel, wxStaticText* const (&captions)[3],
                                     wxStaticText* const (&values)[3])
{
    auto* rows = new wxBoxSizer(wxVERTICAL);
    for (int row = 0; row < 3; ++row)
    {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(captions[row], 1, Centred, 2);
        line->Add(values[row], 2, Centred, 2);
        rows->Add(line, 1, wxEXPAND, 2);
    }
    panel->SetSizer(rows);
    panel->Layout();
    rows->Fit(panel);
}
