/*
 * Creates pairs of radio button and spin control, lays them out in a column, and turns their
 * events back into a preset index. Create fixes the id scheme that Choose and Store later reverse,
 * so all three must be given the same firstId. Both write first to the order form and then to the
 * settings, which keeps the two in step.
 */
#include "orders/PresetVolumes.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include "orders/OrderFormParts.h"
#include "orders/core/AdvancedOrderForm.h"
#include "settings/AppConfig.h"
#include "ui/TIKOProSpinCtrl.h"

using OrderFormParts::Centred;

namespace
{
const wxSize PresetSpinSize(55, 18);

/// The preset size, raised to what the toolkit needs: GTK 3 draws a spin
/// button with its entry and both buttons side by side at no less than its
/// best size, and prints a critical for every smaller allocation.
wxSize PresetSpinSizeFor(const wxSpinCtrl& spin)
{
    wxSize size = PresetSpinSize;
    // IncTo raises width and height separately: a best size of 90 x 16 would give 90 x 18.
    size.IncTo(spin.GetBestSize());
    return size;
}
} // namespace

void PresetVolumes::Create(wxWindow* parent, int firstId, Radios& radios, Spins& spins,
                           const std::locale& numbers)
{
    for (int preset = 0; preset < Count; ++preset)
    {
        // Even offsets are radios and odd ones spins. With firstId 100, preset 3 gets radio 106
        // and spin 107, and the ten pairs fill ids 100 to 119.
        const int radioId = firstId + 2 * preset;
        radios[preset] = new wxRadioButton(parent, radioId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                           preset == 0 ? wxRB_GROUP : 0);
        auto* spin = new TIKOProSpinCtrl(parent, radioId + 1, "0", wxDefaultPosition, wxDefaultSize,
                                         wxSP_ARROW_KEYS, 0, MaxVolume, 0, "wxSpinCtrl");
        spin->ReadAs(NumberFieldKind::Whole(MaxVolume), numbers);
        spins[preset] = spin;
        spins[preset]->SetInitialSize(PresetSpinSizeFor(*spins[preset]));
    }
}

wxBoxSizer* PresetVolumes::Column(wxWindow* caption, const Radios& radios, const Spins& spins)
{
    // Nothing owns the returned sizer yet; the caller has to add it to another sizer or set it on
    // a window.
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    heading->Add(caption, 1, Centred, 1);
    column->Add(heading, 0, wxEXPAND, 0);
    for (int preset = 0; preset < Count; ++preset)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(radios[preset], 0, Centred, 1);
        row->Add(spins[preset], 0, Centred, 1);
        column->Add(row, 0, wxEXPAND, 0);
    }
    return column;
}

bool PresetVolumes::Choose(int id, int firstId, AdvancedOrderForm& form, AppConfig& settings)
{
    const int offset = id - firstId;
    const int preset = offset / 2;
    // With firstId 100, id 106 gives offset 6 and preset 3, 107 is odd and refused, and 120 gives
    // preset 10 and is refused. The sign test is needed too: offset -2 is even and would pass as
    // preset -1.
    if (offset < 0 || offset % 2 != 0 || preset >= Count)
        return false;
    form.ChoosePreset(preset);
    settings.Update([preset](AppConfig::Values& values) { values.m_DefaultVol = preset; });
    return true;
}

void PresetVolumes::Store(int id, int firstId, const Spins& spins, AdvancedOrderForm& form,
                          AppConfig& settings)
{
    // One less than in Choose, as a spin's id follows its radio's: 107 gives 6 and preset 3, while
    // radio 106 gives 5 and is refused.
    const int offset = id - firstId - 1;
    const int preset = offset / 2;
    if (offset < 0 || offset % 2 != 0 || preset >= Count)
        return;
    // The guard above leaves preset within 0 to 9, so it is a valid index here and in m_PresetVol.
    const int volume = spins[static_cast<std::size_t>(preset)]->GetValue();
    form.SetPresetVolume(preset, volume);
    settings.Update([preset, volume](AppConfig::Values& values) { values.m_PresetVol[preset] = volume; });
}
