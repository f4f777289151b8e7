#pragma once
// The tap delay editor's test rig for both editions (each test includes its edition's
// <OrbitladsGui.h> through its include path): a built editor over its own DSP object on the
// generated skin of TAPFELLOWS_SKIN_DIR, a window that records the zones it is asked to redraw,
// and the mouse and typing helpers.
#include <gtest/gtest.h>

#include <vector>

#include <OrbitladsGui.h>

#include "direzi/Fader.h"
#include "direzi/Invalidate.h"
#include "direzi/Knob.h"
#include "direzi/MouseCapture.h"
#include "direzi/MouseClick.h"
#include "direzi/SetTimer.h"
#include "direzi/TextBox.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"
#include "support/EditorRig.h"
#include "support/SkinBundle.h"
#include "tapfellows/Algo.h"

namespace tapfellows_test {

// The process's resources become those of a bundle holding the generated skin.
void use_skin() { ASSERT_TRUE(zolt::test::use_skin_bundle("Tapfellows.component", TAPFELLOWS_SKIN_DIR)); }

// A window that keeps the zones it was asked to redraw and grants every mouse capture and timer,
// as an open window does.
struct SpyWindow : direzi::WindowCocoa {
  std::vector<direzi::Rect>* zones = nullptr;
  SpyWindow() : direzi::WindowCocoa(direzi::Coord2D(100, 100)) {}
  int send_message(direzi::MessageInterface& msg) override {
    if (auto* inv = dynamic_cast<direzi::Invalidate*>(&msg); inv != nullptr && zones != nullptr) {
      zones->push_back(inv->get_zone());
    }
    if (dynamic_cast<direzi::MouseCapture*>(&msg) != nullptr || dynamic_cast<direzi::SetTimer*>(&msg) != nullptr) return 0;
    return direzi::WindowCocoa::send_message(msg);
  }
};

// The redraws a rig's window was asked for.
struct Zones {
  std::vector<direzi::Rect> zones;
};

SpyWindow* spy_window(std::vector<direzi::Rect>& zones) {
  auto* window = new SpyWindow;
  window->zones = &zones;
  return window;
}

// A built editor over its own DSP object, its window a SpyWindow; dual: the second delay line on.
struct Rig : Zones, zolt::test::EditorRig<Algo, OrbitladsGui> {
  explicit Rig(double can_tempo = 1.0, bool dual = true)
      : EditorRig("Tapfellows.component", TAPFELLOWS_SKIN_DIR, can_tempo, spy_window(zones),
                  [dual](Algo& d) { d.get_param_ref(0).set_val_norm(float(dual ? 0x20 : 0) / 256); }) {}
  void set_flags(int bits) { dsp->get_param_ref(0).set_val_norm(float(bits) / 256); }
  rezi::NormalizedParamInterface& param(int index) { return dsp->get_param_ref(index); }
  void set_time_unit(rezi::TimeUnit::UnitType unit) {
    dsp->get_time_unit().set_unit(unit);
    gui->change_time_unit();
  }
};

direzi::MouseClick press(direzi::MouseMessage::MouseState state, direzi::MouseMessage::AltKeys keys,
                         direzi::Coord2D at = direzi::Coord2D(0, 0)) {
  return direzi::MouseClick(direzi::Rect(0, 0, OrbitladsGui::W, OrbitladsGui::H), at, state, keys, direzi::MouseMessage::MouseState_RELEASED);
}

std::size_t nbr_notches(const direzi::ControlInterface* c) {
  const std::vector<double>* list = nullptr;
  if (auto* f = dynamic_cast<const direzi::Fader*>(c)) list = f->use_notch_list();
  if (auto* k = dynamic_cast<const direzi::Knob*>(c)) list = k->use_notch_list();
  return list != nullptr ? list->size() : 0;
}

// Types text into a box and ends the editing.
void type(direzi::TextBox& tb, const char* text) {
  tb.set_text(text);
  ASSERT_NE(tb.get_listener(), nullptr);
  tb.get_listener()->send_custom_event(2, nullptr);
}

}  // namespace tapfellows_test
