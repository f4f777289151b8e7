// A VST 2 plug-in's bank and preset chunks as a host keeps them (effGetChunk, effSetChunk),
// whether or not it announces program chunks: each into a new instance, damaged ones refused,
// and a restored bank in the editor's memories. The checks are test failures (nonfatal).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "tools/zolt_host/Editor.h"
#include "tools/zolt_host/Vst2Host.h"

namespace zolt::fxh {

struct Vst2Instance {
  host::Vst2Host host;
  host::InputSource input;

  explicit Vst2Instance(const std::string& bundle, double rate = 44100) {
    std::string err;
    EXPECT_TRUE(host.load(bundle, err) && host.open(rate, 512, err)) << err;
    input.set_noise(5, 0.3);
    host.set_input(&input);
  }
  std::string text(VstInt32 opcode) {
    char buf[256] = {};
    host.call(opcode, 0, 0, buf);
    return buf;
  }
  std::string chunk(bool preset) { return host.get_chunk(preset); }
  bool set_chunk(bool preset, std::string bytes) { return host.set_chunk(preset, std::move(bytes)); }
  std::vector<float> params() {
    std::vector<float> v;
    for (int i = 0; i < host.get_nbr_params(); ++i) v.push_back(host.get_param(i));
    return v;
  }
  std::vector<float> render(long frames) {
    input.rewind();
    std::vector<float> out;
    host.render(frames, 256, {}, 0, 0, [&](const float* const* chn, int len) {
      for (int i = 0; i < len; ++i) out.insert(out.end(), {chn[0][i], chn[1][i]});
      return true;
    });
    return out;
  }
};

// The bank chunk and the preset chunk of an instance whose parameters move_all moved, each into a
// new instance: the same parameters, the same chunk again, the same samples.
inline void expect_vst2_chunks_round_trip(const std::string& bundle, const std::function<void(Vst2Instance&)>& move_all) {
  for (const bool preset : {false, true}) {
    SCOPED_TRACE(preset ? "preset chunk" : "bank chunk");
    Vst2Instance a(bundle);
    move_all(a);
    const std::string chunk = a.chunk(preset);
    ASSERT_FALSE(chunk.empty());
    Vst2Instance b(bundle);
    ASSERT_TRUE(b.set_chunk(preset, chunk));
    EXPECT_EQ(b.params(), a.params());
    EXPECT_EQ(b.chunk(preset), chunk);
    const std::vector<float> oa = a.render(8192), ob = b.render(8192);
    EXPECT_GT(rms(oa), 0.01);
    EXPECT_EQ(oa, ob);
  }
}

// Chunks cut short, lengthened or overwritten are refused; the instance keeps its parameters,
// renders, and still takes the good chunk.
inline void expect_damaged_vst2_chunks_refused(const std::string& bundle,
                                               const std::function<void(Vst2Instance&)>& move_all) {
  Vst2Instance src(bundle);
  move_all(src);
  for (const bool preset : {false, true}) {
    SCOPED_TRACE(preset ? "preset chunk" : "bank chunk");
    const std::string good = src.chunk(preset);
    ASSERT_GT(good.size(), 16u);
    const std::vector<std::string> bad = {good.substr(0, 1), good.substr(0, good.size() / 2),
                                          good.substr(0, good.size() - 1), good + std::string(7, '\x5a'),
                                          std::string(good.size(), '\xff')};
    Vst2Instance fx(bundle);
    const std::vector<float> before = fx.params();
    for (std::size_t k = 0; k < bad.size(); ++k) {
      EXPECT_FALSE(fx.set_chunk(preset, bad[k])) << k;
      EXPECT_EQ(fx.params(), before) << k;
    }
    EXPECT_GT(rms(fx.render(4096)), 0.01);
    EXPECT_TRUE(fx.set_chunk(preset, good));
  }
}

// Where an editor's memories are, in window pixels: its store switch and a memory other than
// the first (the first is the current program's, which a bank chunk holds as it then sounds).
struct MemoryKeys {
  int store_x, store_y;
  int key_x, key_y;
};

// The memories are the host's program list of a VST 2 instance: a memory stores a value of
// parameter param through the editor (its recall checked there), the parameter moves, and the
// host keeps the bank chunk with no block rendered since the store (a host that saves while
// stopped) and gives it to a fresh instance. The memory then recalls that value, not the
// factory bank's, whether the editor first opens after the restore or was open while the host
// restored.
inline void expect_memories_of_a_restored_bank(const std::string& bundle, int param, const MemoryKeys& keys) {
  const std::string store = click_script(keys.store_x, keys.store_y);
  // The recall, its fade (a second) and its last step.
  const std::string recall = click_script(keys.key_x, keys.key_y) + "wait 1300\n";
  const auto run_script = [](Vst2Instance& fx, const std::string& script) {
    host::Editor editor;
    host::Vst2ScriptHost script_host(fx.host, 512);
    std::string err;
    ASSERT_TRUE(editor.open(fx.host.effect(), err)) << err;
    // The host's claims on the parameters (above the editor's) lapse first.
    EXPECT_TRUE(editor.run_gui_script("wait 550\n" + script, fx.host.effect(), script_host, err)) << err;
    editor.close();
  };
  std::string bank;
  float stored = 0, moved = 0;
  {
    Vst2Instance source(bundle);
    ASSERT_LT(param, source.host.get_nbr_params());
    source.host.set_param(param, 0.75f);
    moved = source.host.get_param(param);
    source.host.set_param(param, 0.125f);
    stored = source.host.get_param(param);
    ASSERT_GT(std::fabs(moved - stored), 0.2f);
    run_script(source, store + click_script(keys.key_x, keys.key_y));
    source.host.set_param(param, moved);
    run_script(source, recall);
    ASSERT_NEAR(source.host.get_param(param), stored, 1e-4) << "the memory stored and recalled in its own editor";
    // The recall's claims on the parameters (above the host's) lapse, then the host moves it.
    source.host.pump(0.6);
    source.host.set_param(param, moved);
    ASSERT_NEAR(source.host.get_param(param), moved, 1e-4);
    bank = source.chunk(false);
    ASSERT_FALSE(bank.empty());
  }
  for (const bool open_during_restore : {false, true}) {
    SCOPED_TRACE(open_during_restore ? "editor open during the restore" : "editor first opened after the restore");
    Vst2Instance fx(bundle);
    host::Editor editor;
    std::string err;
    if (open_during_restore) {
      ASSERT_TRUE(editor.open(fx.host.effect(), err)) << err;
      fx.host.pump(0.1);
    }
    ASSERT_TRUE(fx.set_chunk(false, bank));
    fx.host.pump(0.1);
    editor.close();
    EXPECT_NEAR(fx.host.get_param(param), moved, 1e-4) << "the restored current program";
    run_script(fx, recall);
    EXPECT_NEAR(fx.host.get_param(param), stored, 1e-4) << "the memory of the restored bank";
  }
}

// The same with the parameter the host names so (effGetParamName).
inline void expect_memories_of_a_restored_bank(const std::string& bundle, const std::string& param_name,
                                               const MemoryKeys& keys) {
  int param = -1;
  {
    Vst2Instance fx(bundle);
    for (int i = 0; i < fx.host.get_nbr_params() && param < 0; ++i) {
      if (fx.host.get_param_text(effGetParamName, i) == param_name) param = i;
    }
  }
  ASSERT_GE(param, 0) << param_name;
  expect_memories_of_a_restored_bank(bundle, param, keys);
}

}  // namespace zolt::fxh
