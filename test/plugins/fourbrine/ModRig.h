#pragma once
// A rig for the modulation blocks' generators: the plug-in's parameter registry, the routing
// plan, the working buffers and one channel with an active listening destination, so that a
// generator's source sits on a live channel. Signals are written into the watched signal's
// working buffer sub-block by sub-block.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "basic/fnc.h"
#include "fourbrine/BufMgr.h"
#include "fourbrine/FourbMidiModFiltersMgr.h"
#include "fourbrine/FourbModHostInterface.h"
#include "fourbrine/ModGeneratorBase.h"
#include "lib/rezi/mod/StubDsp.h"
#include "rezi/ModChannel.h"
#include "rezi/ModChannelContainerInterface.h"
#include "rezi/ModDest.h"
#include "rezi/ModDestContainerInterface.h"

namespace fourbrine::test {

struct Listener : rezi::ModDestContainerInterface, rezi::ModChannelContainerInterface {
  rezi::ModDest dest;
  rezi::ModChannel chn;
  Listener() {
    dest.set_container(this);
    chn.set_container(this);
  }
  int get_nbr_dest() const override { return 1; }
  const rezi::ModDest& use_dest(int) const override { return dest; }
  rezi::ModDest& use_dest(int) override { return dest; }
  void mod_value_changed(rezi::ModDest*) override {}
  void dest_connection_changed(rezi::ModDest*) override {}
  int get_nbr_chn() const override { return 1; }
  const rezi::ModChannel& use_channel(int) const override { return chn; }
  rezi::ModChannel& use_channel(int) override { return chn; }
  void channel_status_changed() override {}
  // Puts the source on the channel, with the destination listening.
  void listen(rezi::ModSrc& src) {
    chn.set_src(src);
    chn.add_dest(&dest);
  }
};

struct ModRig {
  static constexpr float FS = 44100;
  static constexpr int BLK = 64;

  rezi::test::StubDsp dsp;
  BufMgr buf_mgr;
  std::vector<std::vector<float>> bufs{BufMgr::NBR_BUFS, std::vector<float>(BufMgr::BUF_LEN)};
  std::vector<float*> buf_ptrs;
  Listener listener;

  ModRig() {
    for (auto& b : bufs) buf_ptrs.push_back(b.data());
    dsp.set_tempo(120);
    buf_mgr.init_data();
  }
  // Fills the watched signal's buffer with the sub-block starting at frame t0.
  void fill(int input, long t0, const std::function<float(long)>& sig) {
    float* x = buf_ptrs[std::size_t(buf_mgr.use_mod_input(input)._buf)];
    for (int i = 0; i < BLK; ++i) x[i] = sig(t0 + i);
  }
  // Runs the generator over the signal on the input, sub-block by sub-block as the DSP object
  // does (tick, the bands' processing, then the analysis); returns the published value of each.
  template <class Gen>
  std::vector<float> render(Gen& gen, const std::function<float(long)>& sig, float seconds, int input = 0) {
    std::vector<float> out;
    const int nbr = int(seconds * FS) / BLK;
    for (int b = 0; b < nbr; ++b) {
      gen.tick(BLK);
      fill(input, long(b) * BLK, sig);
      gen.process_block(BLK);
      out.push_back(gen.use_mod_src().get_val());
    }
    return out;
  }
  // A sine of the amplitude between the two times (seconds), silence elsewhere.
  static std::function<float(long)> burst(float amp, float t_on, float t_off, float freq = 440) {
    return [=](long t) {
      const double s = double(t) / FS;
      return (s >= t_on && s < t_off) ? float(amp * std::sin(2 * M_PI * freq * s)) : 0.0f;
    };
  }
};

// A generator of the given block on the rig, at its default state, watching the input, with
// its source on a live channel.
template <class Gen, int BLOCK>
struct GenFixture : ::testing::Test {
  ModRig rig;
  Gen gen;

  void SetUp() override {
    gen.init(rig.dsp, rig.buf_mgr, rig.buf_ptrs.data(), BLOCK);
    gen.set_sample_freq(ModRig::FS);
    gen.set_default_state();
    gen.set_cur_input(0);
    rig.listener.listen(gen.use_mod_src());
  }
  std::vector<float> render(const std::function<float(long)>& sig, float seconds, int input = 0) {
    return rig.render(gen, sig, seconds, input);
  }
};

// A value of lo .. hi (0 .. 100 unless given), linear.
class ValParam : public rezi::ParamNamed {
public:
  explicit ValParam(double lo = 0, double hi = 100) : _lo(lo), _hi(hi) {}
  void get_unit(char* txt, long len) const override { basic::strncpy_0(txt, "", len); }
  double denormalize_val(float norm) const override { return _lo + (_hi - _lo) * norm; }
  float normalize_val(double real) const override { return float((real - _lo) / (_hi - _lo)); }

protected:
  void do_get_name_prefix(char* txt, long len) const override { basic::strncpy_0(txt, "", len); }
  void do_get_name(char* txt, long len) const override { basic::strncpy_0(txt, "", len); }
  void do_print_val(char* txt, long len, double) const override { basic::strncpy_0(txt, "", len); }
  double do_scan_val(const char*, bool& ok) const override {
    ok = false;
    return 0;
  }

private:
  double _lo;
  double _hi;
};

// Base in real units plus ten times the modulation sum.
struct AddModifier {
  static double apply(float base, float mod_sum, double, double) { return double(base) + 10.0 * double(mod_sum); }
};

struct Host : rezi::test::StubDsp, FourbModHostInterface {
  FourbMidiModFiltersMgr midi;
  std::map<const rezi::NormalizedParamInterface*, FullFourbParamBase*> reg;
  FourbMidiModFiltersMgr& use_midi_filters_mgr() override { return midi; }
  void register_fourb_param(rezi::NormalizedParamInterface* p, FullFourbParamBase* f) override { reg.emplace(p, f); }
};

}  // namespace fourbrine::test
