#pragma once
// The preset section: eight preset memories, the store-mode flip-flop, the bank load and save
// buttons and the fade time's control and box, run by the framework's preset manager. The fade
// time's control is the edition's (ClawmereEdition.h).

#include <ClawmereEdition.h>
#include <GuiPart.h>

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
  clawmere_ed::FadeCtrl _fade;
  direzi::TextBox _fade_tb;
  rezi::ProgStLdDefault _prog_st_ld;
};
