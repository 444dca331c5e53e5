#pragma once

#include <array>
#include <locale>

class AdvancedOrderForm;
class AppConfig;
class wxBoxSizer;
class wxRadioButton;
class wxSpinCtrl;
class wxWindow;

/// The column of ten preset volumes the order layouts share: a radio without
/// a label beside a spin control, per preset.
namespace PresetVolumes
{
inline constexpr int Count = 10;
inline constexpr int MaxVolume = 50000;

using Radios = std::array<wxRadioButton*, Count>;
using Spins = std::array<wxSpinCtrl*, Count>;

/// Creates the pairs on `parent` in order: radio n with id firstId + 2n
/// (the first starts the group the other nine join), spin n with the next
/// id ("0", 55 x 18 or the toolkit's smallest spin control if that is
/// larger, arrow keys, 0 to MaxVolume), whose text is read in `numbers`
/// (TIKOProSpinCtrl::ReadAs).
void Create(wxWindow* parent, int firstId, Radios& radios, Spins& spins, const std::locale& numbers);
/// The column: `caption` centred in a heading row, then a row per pair.
wxBoxSizer* Column(wxWindow* caption, const Radios& radios, const Spins& spins);
/// The radio of event id `id` (made with Create at `firstId`) chosen: the
/// form takes its preset's volume and the settings keep it as the default.
/// False, nothing changed, for an id of no radio.
bool Choose(int id, int firstId, AdvancedOrderForm& form, AppConfig& settings);
/// The spin of event id `id` changed: the form and the settings keep its
/// volume. Nothing for an id of no spin.
void Store(int id, int firstId, const Spins& spins, AdvancedOrderForm& form, AppConfig& settings);
} // namespace PresetVolumes
