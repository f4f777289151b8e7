// Checks of a product's second edition against its first through the harness, as test failures
// (nonfatal). Both editions' bundles carry one name and identifier, so the first edition's part
// runs in a child process (support/InChild.h) and this process opens the second edition only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/InChild.h"
#include "support/effect/EffectWorld.h"

namespace zolt::fxh {

using OpenWorld = std::function<std::unique_ptr<World>()>;

// A state saved by the first edition after move restores in the second: the parameters of a
// second-edition instance after the same move, the same state saved again; the second edition's
// state restored by the first saves the same bytes.
inline void expect_states_cross_editions(const OpenWorld& open_first, const OpenWorld& open_second,
                                         const std::function<void(World&)>& move) {
  const std::string state_1 = zolt::test::in_child([&] {
    auto w = open_first();
    std::string st;
    if (!w) return st;
    move(*w);
    return w->save_state(st) ? st : std::string();
  });
  ASSERT_FALSE(state_1.empty());
  auto ref = open_second();
  auto b = open_second();
  ASSERT_TRUE(ref && b);
  move(*ref);
  ASSERT_TRUE(b->restore_state(state_1));
  for (const Param& p : ref->params()) EXPECT_EQ(b->get_param(p), ref->get_param(p)) << p.name;
  std::string again;
  ASSERT_TRUE(b->save_state(again));
  EXPECT_TRUE(again == state_1);
  std::string state_2;
  ASSERT_TRUE(ref->save_state(state_2));
  const std::string back = zolt::test::in_child([&] {
    auto w = open_first();
    std::string st;
    if (!w || !w->restore_state(state_2)) return st;
    return w->save_state(st) ? st : std::string();
  });
  EXPECT_TRUE(back == state_2);
}

// The same samples from either edition: a seeded noise (half a second at the world's rate, in
// blocks of 256) through a world of each after set, compared as bytes.
inline void expect_same_samples_across_editions(const OpenWorld& open_first, const OpenWorld& open_second,
                                                const std::function<void(World&)>& set) {
  const auto render = [&set](const OpenWorld& open) {
    auto w = open();
    std::string bytes;
    if (!w) return bytes;
    set(*w);
    w->use_input().set_noise(11, 0.3);
    for (const auto& c : w->render(22050, 256)) bytes.append(reinterpret_cast<const char*>(c.data()), c.size() * sizeof(float));
    return bytes;
  };
  const std::string one = zolt::test::in_child([&] { return render(open_first); });
  ASSERT_FALSE(one.empty());
  const std::string two = render(open_second);
  EXPECT_EQ(two.size(), one.size());
  EXPECT_TRUE(two == one);
}

}  // namespace zolt::fxh
