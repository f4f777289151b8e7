#include "synquell/FbtMPCPresetConf.h"

namespace {

using Entry = rezi::MPCPresetConf::Entry;

// Levels are the single-precision values, as the presets always stored them.
constexpr double L02 = double(0.2f);
constexpr double L03 = double(0.3f);
constexpr double L04 = double(0.4f);
constexpr double L064 = double(0.64f);
constexpr double L012 = double(0.12f);

// Parameter, source, curve, level. Sources: 0 key pitch, 5 channel pressure, 6 modulation
// wheel, 8 foot pedal, 9 portamento, 10 volume, 11 balance, 12 and 13 effect controls 1 and 2,
// 14 sound variation, 15 timbre, 16 attack, 17 release, 18 brightness, 19 tremolo.
const Entry kMidiStandard[] = {
    {17, 6, 0, L03},    {29, 14, 0, L03},   {133, 6, 0, L03},   {145, 14, 0, L03},  {234, 18, 0, L02},
    {236, 19, 0, L04},  {241, 15, 0, 0.5},  {263, 18, 0, L03},  {307, 6, 0, L03},   {376, 11, 13, 0.5},
    {390, 10, 0, L03},  {398, 16, 0, L04},  {399, 16, 0, L03},  {400, 8, 4, 1.0},   {402, 17, 0, 0.5},
    {404, 9, 0, 1.0},   {408, 5, 0, 0.5},   {422, 5, 0, 0.5},   {436, 5, 0, 0.5},   {450, 5, 0, 0.5},
    {464, 5, 0, 0.5},   {478, 5, 0, 0.5},   {492, 5, 0, 0.5},   {506, 5, 0, 0.5},   {520, 5, 0, 0.5},
    {534, 5, 0, 0.5},   {548, 5, 0, 0.5},   {562, 5, 0, 0.5},   {709, 12, 13, 1.0}, {723, 13, 0, 0.5},
    {850, 12, 13, 1.0}, {864, 13, 0, 0.5},  {-1, 0, 0, 0}};

// The cutoffs of the four bands follow the key.
const Entry kTunedFilters[] = {
    {667, 0, 13, L064}, {808, 0, 13, L064}, {949, 0, 13, L064}, {1090, 0, 13, L064}, {-1, 0, 0, 0}};

const Entry kTunedFiltersOctave[] = {
    {667, 0, 12, L012}, {808, 0, 12, L012}, {949, 0, 12, L012}, {1090, 0, 12, L012}, {-1, 0, 0, 0}};

const Entry kLayeredPerNote[] = {{57, 0, 12, 1.0}, {173, 0, 12, 1.0}, {-1, 0, 0, 0}};

const Entry kLayerPerOctave[] = {{57, 0, 11, 1.0}, {173, 0, 11, 1.0}, {-1, 0, 0, 0}};

const Entry kNothing[] = {{-1, 0, 0, 0}};

const rezi::MPCPresetConf::ConfData kConfList[] = {
    {kMidiStandard, "MIDI standard"},
    {kTunedFilters, "tuned filters"},
    {kTunedFiltersOctave, "tuned filters octave"},
    {kLayeredPerNote, "layered per note"},
    {kLayerPerOctave, "layer per octave"},
    {kNothing, "Nothing Connected"},
    {nullptr, nullptr}};

}  // namespace

FbtMPCPresetConf::FbtMPCPresetConf() : rezi::MPCPresetConf(kConfList) {}

const FbtMPCPresetConf& FbtMPCPresetConf::use_preset_conf() {
  static const FbtMPCPresetConf conf;
  return conf;
}
