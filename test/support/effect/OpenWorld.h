#pragma once
// A product's world opened as its bundle tests open it: a world of the form on the setup given,
// or on the Audio Unit's or the VST 2 bundle by form. An open that fails is a test failure; the
// world is answered unopened then.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/effect/EffectWorld.h"

namespace zolt::fxh {

inline std::unique_ptr<World> open_world_of(Form form, const Setup& setup) {
  auto world = make_world(form);
  std::string err;
  EXPECT_TRUE(world->open(setup, err)) << err;
  return world;
}

inline std::unique_ptr<World> open_world_of(Form form, const char* au_bundle_0, const char* vst_bundle_0) {
  return open_world_of(form, {.bundle = form == Form::AU ? au_bundle_0 : vst_bundle_0});
}

}  // namespace zolt::fxh
