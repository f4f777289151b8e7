// What a bundle costs before anything is heard, measured in a child process that has not loaded
// it yet: the allocations and the time its loading takes (the static set-up of its code), and
// the heap that an idle instance adds (opened, initialised, its default state set, no editor),
// for a first instance and for a second one beside it (which shares what the first made once).
#pragma once

#include <dlfcn.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/AllocCounter.h"
#include "support/HeapInUse.h"
#include "support/InChild.h"
#include "support/effect/EffectWorld.h"
#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Editor.h"
#include "tools/zolt_host/Vst2Host.h"

namespace zolt::fxh {

using zolt::test::heap_in_use;

// One instance, opened as a host opens it (an Audio Unit effect or instrument formatted and
// initialised, a VST 2 plug-in opened and resumed at the rate), open while the object lives.
class IdleInstance {
public:
  bool open(Form form, const Setup& setup, std::string& err) {
    if (form == Form::VST2)
      return _vst.load(setup.bundle, err) && _vst.open(setup.rate, setup.max_block, err);
    if (!_au.load(setup.bundle, err) || !_au.open(err)) return false;
    if (_au.set_format(setup.rate, UInt32(setup.out_chn), UInt32(setup.max_block)) != 0 ||
        _au.initialize() != 0) {
      err = "the format or the initialisation was refused";
      return false;
    }
    return true;
  }

  // Its editor, as the host opens it (after open).
  bool open_editor(host::Editor& editor, Form form, std::string& err) {
    return form == Form::VST2 ? editor.open(_vst.effect(), err) : editor.open(_au.use_unit(), err);
  }

  // What a host does with an instance besides: play a while (MIDI from the render's start),
  // save and restore its state, and run its main loop.
  bool render(Form form, long frames, const std::vector<host::MidiEvent>& events) {
    if (form == Form::VST2) return _vst.render(frames, 512, events, 0, 0, [](const float* const*, int) { return true; });
    std::vector<std::vector<float>> out;
    return _au.render(frames, 512, events, out) == 0;
  }
  bool save_state(Form form, std::string& state) {
    return form == Form::VST2 ? _vst.save_state(state) : _au.save_state(state) == 0;
  }
  bool restore_state(Form form, const std::string& state, std::string& err) {
    if (form == Form::VST2) return _vst.restore_state(state, err);
    if (_au.restore_state(state) == 0) return true;
    err = "the state was refused";
    return false;
  }
  void pump(Form form, double seconds = 0.25) { form == Form::VST2 ? _vst.pump(seconds) : _au.pump(seconds); }
  // Every k-th parameter set at the share s of its range, as the host's automation sets it.
  bool set_every_param(Form form, int k, float s) {
    if (form == Form::VST2) {
      for (int i = 0; i < _vst.get_nbr_params(); i += k) _vst.set_param(i, s);
      return true;
    }
    std::vector<host::ParamDesc> list;
    if (_au.list_params(list) != 0) return false;
    for (std::size_t i = 0; i < list.size(); i += std::size_t(k)) {
      const host::ParamDesc& p = list[i];
      if (_au.set_param(p.id, p.min_value + s * (p.max_value - p.min_value)) != 0) return false;
    }
    return true;
  }

private:
  host::AUHost _au;
  host::Vst2Host _vst;
};

struct IdleCost {
  bool measured = false;  // false: the child failed, or this process had the bundle loaded
  std::int64_t load_allocs = 0;
  double load_ms = 0;
  std::int64_t first_bytes = 0;
  std::int64_t second_bytes = 0;
};

inline IdleCost measure_idle_cost(Form form, const Setup& setup) {
  const std::filesystem::path bundle(setup.bundle);
  const std::string exe = (bundle / "Contents/MacOS" / bundle.stem()).string();
  IdleCost cost;
  if (::dlopen(exe.c_str(), RTLD_LAZY | RTLD_NOLOAD) != nullptr) return cost;
  std::istringstream in(zolt::test::in_child([&]() -> std::string {
    const zolt::test::AllocCounter allocs;
    const auto t0 = std::chrono::steady_clock::now();
    void* handle = ::dlopen(exe.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto t1 = std::chrono::steady_clock::now();
    if (handle == nullptr) return "";
    const std::int64_t nbr_allocs = allocs.count();
    std::string err;
    const std::int64_t h0 = heap_in_use();
    IdleInstance first;
    if (!first.open(form, setup, err)) {
      std::fprintf(stderr, "%s: %s\n", setup.bundle.c_str(), err.c_str());
      return "";
    }
    const std::int64_t h1 = heap_in_use();
    IdleInstance second;
    if (!second.open(form, setup, err)) return "";
    const std::int64_t h2 = heap_in_use();
    std::ostringstream out;
    out << nbr_allocs << ' ' << std::chrono::duration<double, std::milli>(t1 - t0).count() << ' ' << h1 - h0
        << ' ' << h2 - h1;
    return out.str();
  }));
  cost.measured = bool(in >> cost.load_allocs >> cost.load_ms >> cost.first_bytes >> cost.second_bytes);
  return cost;
}

}  // namespace zolt::fxh
