#pragma once
// The preset section: eight preset memories, the store-mode flip-flop, the bank load and save
// buttons and the fade time's fader and box, run by the framework's preset manager.

#include <GuiPart.h>

#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"
#include "rezi/PresetManager.h"
#include "rezi/ProgStLd.h"

class ClawmereGui;

class GuiPresets : public GuiPart {
public:
  enum { NBR_PRESETS = 8, LOAD_BUTTON = NBR_PRESETS, SAVE_BUTTON = NBR_PRESETS + 1 };

  int init(ClawmereGui& gui);
  int build();
  // Stops a running preset transition.
  void restore();
  rezi::PresetManager& use_preset_mgr() { return _preset_mgr; }

private:
  rezi::PresetManager _preset_mgr{NBR_PRESETS};
  direzi::PushButton _button_arr[NBR_PRESETS + 2];
  direzi::FlipFlop _store;
  direzi::Fader _fade;
  direzi::TextBox _fade_tb;
  rezi::ProgStLdDefault _prog_st_ld;
};
