// A VST 2 plug-in's bank and preset chunks as a host keeps them (effGetChunk, effSetChunk),
// whether or not it announces program chunks: each into a new instance, and damaged ones
// refused. The checks are test failures (nonfatal).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/effect/EffectWorld.h"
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

}  // namespace zolt::fxh
