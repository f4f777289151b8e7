// States that another of our deliverables saved, given to an instance as a host gives a state
// back: each product's real Audio Unit class information and real VST 2 chunks (saved by its
// bundle with its parameters moved off their defaults), restored into every other deliverable of
// the same form. Another product's state is refused and leaves the instance as it was (its
// saved state and parameters the same before and after); the other edition's state of the same
// product loads. Bundles of one name and identifier never meet in one process: each
// deliverable's part runs in a child process (support/InChild.h), which answers in lines of
// text that the checks turn into test failures (nonfatal).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/coreaudio/AudioUnit.h"
#include "platform/vst2/Vst2Types.h"
#include "support/InChild.h"
#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Vst2Host.h"

namespace zolt::fxh {

// One deliverable: "Grindace AU 2", its product, form ("au" or "vst2") and bundle folder, for
// a VST 2 bundle the folder of its unsanitized copy that the foreign scanner reads, and whether
// the installer ships it (the latest edition of its product's form).
struct Deliverable {
  std::string label;
  std::string product;
  std::string form;
  std::string bundle;
  std::string scan_bundle;
  bool shipped = false;
};
inline void PrintTo(const Deliverable& d, std::ostream* os) { *os << d.label; }

namespace foreign_detail {

// The line-based answers of a child: fields joined by '\x1f', one record a line; binary fields
// as hexadecimal.
inline std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string h;
  for (unsigned char c : bytes) h.append({digits[c >> 4], digits[c & 15]});
  return h;
}
inline std::string unhex(const std::string& h) {
  std::string b;
  for (std::size_t i = 0; i + 1 < h.size(); i += 2) b.push_back(char(std::stoi(h.substr(i, 2), nullptr, 16)));
  return b;
}
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

struct AUUnit {
  host::AUHost host;
  host::InputSource input;
  bool open(const std::string& bundle, std::string& err) {
    input.set_noise(3, 0.3);
    host.set_input(&input);
    if (!host.load(bundle, err) || !host.open(err)) return false;
    if (host.set_format(44100, 2, 512) != 0 || host.initialize() != 0) {
      err = "the unit did not initialise";
      return false;
    }
    return true;
  }
  // Every parameter to 30 % of its range, so that the state is not the default one.
  void move() {
    std::vector<host::ParamDesc> params;
    host.list_params(params);
    for (const host::ParamDesc& p : params) host.set_param(p.id, p.min_value + 0.3f * (p.max_value - p.min_value));
    host.pump(0.1);
  }
  std::string params() {
    std::vector<host::ParamDesc> list;
    host.list_params(list);
    std::string s;
    for (const host::ParamDesc& p : list) {
      float v = 0;
      host.get_param(p.id, v);
      s += std::to_string(v) + ' ';
    }
    return s;
  }
};

struct Vst2Unit {
  host::Vst2Host host;
  bool open(const std::string& bundle, std::string& err) { return host.load(bundle, err) && host.open(44100, 512, err); }
  void move() {
    for (int i = 0; i < host.get_nbr_params(); ++i) host.set_param(i, 0.3f);
    host.pump(0.1);
  }
  std::string chunk(bool preset) { return host.get_chunk(preset); }
  bool set_chunk(bool preset, std::string bytes) { return host.set_chunk(preset, std::move(bytes)); }
  std::string params() {
    std::string s;
    for (int i = 0; i < host.get_nbr_params(); ++i) s += std::to_string(host.get_param(i)) + ' ';
    return s;
  }
};

// The states a deliverable's bundle saves after its parameters moved: the Audio Unit's class
// information, or a VST 2 plug-in's bank chunk and preset chunk; empty when it did not open.
inline std::vector<std::string> saved_states(const Deliverable& d) {
  const std::string text = zolt::test::in_child([&]() -> std::string {
    std::string err;
    if (d.form == "au") {
      AUUnit u;
      std::string st;
      if (!u.open(d.bundle, err)) return "";
      u.move();
      return u.host.save_state(st) == 0 ? hex(st) + "\n" : "";
    }
    Vst2Unit u;
    if (!u.open(d.bundle, err)) return "";
    u.move();
    const std::string bank = u.chunk(false), preset = u.chunk(true);
    return bank.empty() || preset.empty() ? "" : hex(bank) + "\n" + hex(preset) + "\n";
  });
  std::vector<std::string> states;
  for (const std::string& l : lines(text)) states.push_back(unhex(l));
  return states;
}

// The integer entry key of a class-information dictionary in XML; -1 when there is none.
inline long long state_number(const std::string& xml, const std::string& key) {
  const std::size_t k = xml.find("<key>" + key + "</key>");
  const std::size_t v = k == std::string::npos ? k : xml.find("<integer>", k);
  return v == std::string::npos ? -1 : std::stoll(xml.substr(v + 9));
}

}  // namespace foreign_detail

// An Audio Unit's bundle declares, where a host reads them (its Info.plist), the type, subtype
// and manufacturer that its unit writes into its state, whatever description it is opened with.
inline void expect_declared_codes_saved(const Deliverable& d) {
  using namespace foreign_detail;
  ComponentDescription declared{};
  std::string factory, err;
  ASSERT_TRUE(host::read_audio_component(d.bundle, declared, factory, err)) << err;
  EXPECT_NE(declared.componentSubType, 0u);
  EXPECT_EQ(declared.componentManufacturer, OSType('Z') << 24 | OSType('o') << 16 | OSType('W') << 8 | OSType('e'));
  const std::string state = zolt::test::in_child([&]() -> std::string {
    AUUnit u;
    std::string e, st;
    return u.open(d.bundle, e) && u.host.save_state(st) == 0 ? st : "";
  });
  ASSERT_FALSE(state.empty());
  EXPECT_EQ(state_number(state, "type"), (long long)SInt32(declared.componentType));
  EXPECT_EQ(state_number(state, "subtype"), (long long)SInt32(declared.componentSubType));
  EXPECT_EQ(state_number(state, "manufacturer"), (long long)SInt32(declared.componentManufacturer));
}

// The states of every deliverable in all (of the target's form) restored into target, in a new
// instance of its own: another product's refused (the Audio Unit's kAudioUnitErr_InvalidPropertyValue,
// a VST 2 plug-in's 0), its state and parameters unchanged, and it still renders; the same
// product's other edition taken.
inline void expect_foreign_states_refused(const Deliverable& target, const std::vector<Deliverable>& all) {
  using namespace foreign_detail;
  std::vector<Deliverable> sources;
  std::vector<std::vector<std::string>> states;
  for (const Deliverable& d : all) {
    if (d.form != target.form || d.bundle == target.bundle) continue;
    sources.push_back(d);
    states.push_back(saved_states(d));
    ASSERT_FALSE(states.back().empty()) << d.label << " saved no state";
  }
  const std::string report = zolt::test::in_child([&]() -> std::string {
    std::ostringstream out;
    std::string err;
    for (std::size_t k = 0; k < sources.size(); ++k) {
      const bool same_product = sources[k].product == target.product;
      for (std::size_t s = 0; s < states[k].size(); ++s) {
        const std::string what = sources[k].label + (target.form == "vst2" ? (s == 0 ? " bank chunk" : " preset chunk") : "");
        // A new instance for each state, moved as the sources were, so that a state taken by
        // mistake shows as a change.
        if (target.form == "au") {
          AUUnit u;
          if (!u.open(target.bundle, err)) return "FAIL the target did not open: " + err + "\n";
          u.move();
          std::string before, after;
          u.host.save_state(before);
          const std::string params_before = u.params();
          const OSStatus r = u.host.restore_state(states[k][s]);
          u.host.pump(0.1);
          u.host.save_state(after);
          if (same_product) {
            if (r != 0) out << "FAIL " << what << ": the other edition's state was refused (" << r << ")\n";
          } else {
            if (r != kAudioUnitErr_InvalidPropertyValue) out << "FAIL " << what << ": restore answered " << r << "\n";
            if (after != before) out << "FAIL " << what << ": the saved state changed\n";
            if (u.params() != params_before) out << "FAIL " << what << ": the parameters changed\n";
          }
        } else {
          Vst2Unit u;
          if (!u.open(target.bundle, err)) return "FAIL the target did not open: " + err + "\n";
          u.move();
          const bool preset = s == 1;
          const std::string before = u.chunk(preset), params_before = u.params();
          const bool taken = u.set_chunk(preset, states[k][s]);
          u.host.pump(0.1);
          if (same_product) {
            if (!taken) out << "FAIL " << what << ": the other edition's chunk was refused\n";
          } else {
            if (taken) out << "FAIL " << what << ": the chunk was taken\n";
            if (u.chunk(preset) != before) out << "FAIL " << what << ": the saved chunk changed\n";
            if (u.params() != params_before) out << "FAIL " << what << ": the parameters changed\n";
          }
        }
      }
    }
    out << "DONE\n";
    return out.str();
  });
  ASSERT_FALSE(report.empty()) << target.label << ": the child failed";
  bool done = false;
  for (const std::string& l : lines(report)) {
    if (l == "DONE") done = true;
    else ADD_FAILURE() << target.label << ": " << l;
  }
  EXPECT_TRUE(done);
}

}  // namespace zolt::fxh
