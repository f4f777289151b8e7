/*
 * Builds the two-way switches from one template, ParamChoice2, which reads its name and both texts
 * from a descriptor struct at compile time. A further switch thus needs a descriptor and an empty
 * subclass, and overrides a method only where it differs, as ParamCutoffLinkMode does for
 * scanning. The link ratio and the master volume are continuous and stand apart from the template.
 * The scanners set ok on success and otherwise leave it alone, so a caller must clear it first.
 */
#pragma once
// Global parameters of the band effect: cutoff and delay links, routing switches, link ratio
// and master volume. Their names are fixed texts.

#include "fb_lib/ParamTxt.h"
#include "fb_lib/ParamVolumeMixin.h"
#include "rezi/MidiModParam.h"

namespace fb_lib {

// A choice between two texts, real and normalised values 0 or 1. D gives NAME, CHOICE_0 and
// CHOICE_1.
template <class D>
class ParamChoice2 : public rezi::NormalizedParamInterface {
public:
  void get_name(char* txt, long len) const override { ParamTxt::copy(txt, len, D::NAME); }
  void get_unit(char* txt, long len) const override { ParamTxt::copy(txt, len, ""); }
  int get_range_type() const override { return 1; }
  // The switch flips at the middle: 0.49 gives 0 and 0.5 gives 1.
  double denormalize_val(float n) const override { return std::floor(ParamTxt::clamp_norm(n) + 0.5); }
  // Clamped before rounding, so a real value of 7 still gives 1.
  float normalize_val(double d) const override { return float(std::floor(ParamTxt::clamp(d, 0, 1) + 0.5)); }

protected:
  void do_print_val(char* txt, long len, double d) const override {
    const int i = ParamTxt::table_index(d, 2);
    // A value that rounds to neither 0 nor 1, such as 1.5 or -0.6, prints the error text instead
    // of the nearest choice.
    ParamTxt::copy(txt, len, (i == 0) ? D::CHOICE_0 : ((i == 1) ? D::CHOICE_1 : ParamTxt::ERROR_TXT));
  }
  // Looks for the choice texts anywhere in the input, in any case. A bare "1" matches neither
  // "Off" nor "On" and fails; the 0 returned then means nothing without ok.
  double do_scan_val(const char* txt, bool& ok) const override {
    // Choice 0 is tested first and wins if the text holds both, so its text must not be part of
    // choice 1's.
    if (ParamTxt::contains_ci(txt, D::CHOICE_0)) {
      ok = true;
      return 0;
    }
    if (ParamTxt::contains_ci(txt, D::CHOICE_1)) {
      ok = true;
      return 1;
    }
    return 0;
  }
};

// A descriptor's CHOICE_0 and CHOICE_1 are the texts of the values 0 and 1; swapping them would
// invert what is shown and typed.
struct ParamCutoffLinkFlagDesc {
  static constexpr const char* NAME = "Frq Lnk";
  static constexpr const char* CHOICE_0 = "Off";
  static constexpr const char* CHOICE_1 = "On";
};
struct ParamDlyTimeLinkFlagDesc {
  static constexpr const char* NAME = "Dly Lnk";
  static constexpr const char* CHOICE_0 = "Off";
  static constexpr const char* CHOICE_1 = "On";
};
struct ParamSerialFlag12Desc {
  static constexpr const char* NAME = "Band 1-2";
  static constexpr const char* CHOICE_0 = "//";
  static constexpr const char* CHOICE_1 = "Serial";
};
struct ParamSerialFlag34Desc {
  static constexpr const char* NAME = "Band 3-4";
  static constexpr const char* CHOICE_0 = "//";
  static constexpr const char* CHOICE_1 = "Serial";
};
struct ParamSerialFlagGlobalDesc {
  static constexpr const char* NAME = "Band 12-34";
  static constexpr const char* CHOICE_0 = "//";
  static constexpr const char* CHOICE_1 = "Serial";
};
struct ParamCutoffLinkModeDesc {
  static constexpr const char* NAME = "Frq Lnk Mode";
  static constexpr const char* CHOICE_0 = "Harmonic";
  static constexpr const char* CHOICE_1 = "Linear";
};

class ParamCutoffLinkFlag : public ParamChoice2<ParamCutoffLinkFlagDesc> {};
class ParamDlyTimeLinkFlag : public ParamChoice2<ParamDlyTimeLinkFlagDesc> {};
class ParamSerialFlag12 : public ParamChoice2<ParamSerialFlag12Desc> {};
class ParamSerialFlag34 : public ParamChoice2<ParamSerialFlag34Desc> {};
class ParamSerialFlagGlobal : public ParamChoice2<ParamSerialFlagGlobalDesc> {};

// "Harmonic" (0) or "Linear" (1); a typed integer is accepted too.
class ParamCutoffLinkMode : public ParamChoice2<ParamCutoffLinkModeDesc> {
protected:
  double do_scan_val(const char* txt, bool& ok) const override;
};

// The link ratio -1..+1.
class ParamCutoffLinkVal : public rezi::MidiModParam {
public:
  // Maps the knob's middle to a ratio of 0: 0 gives -1, 0.5 gives 0 and 0.75 gives 0.5.
  static double conv_n_to_d(float n) { return 2.0 * ParamTxt::clamp_norm(n) - 1; }
  static float conv_d_to_n(double d) { return float((ParamTxt::clamp(d, -1, 1) + 1) * 0.5); }

  void get_name(char* txt, long len) const override { ParamTxt::copy(txt, len, "Frq Lnk Rat"); }
  void get_unit(char* txt, long len) const override { ParamTxt::copy(txt, len, "%"); }
  double denormalize_val(float n) const override { return conv_n_to_d(n); }
  float normalize_val(double d) const override { return conv_d_to_n(d); }

protected:
  void do_print_val(char* txt, long len, double d) const override {
    // Cut to five characters, sign and point included: 0.5 shows "50.00", 1 shows "100.0" and -0.5
    // shows "-50.0".
    ParamTxt::print(txt, len, "%3.2f", 100 * d, 5);
  }
  double do_scan_val(const char* txt, bool& ok) const override {
    // Typed numbers are percentages, to match the display: "50" gives 0.5, and "250" is scaled to
    // 2.5, then clamped to 1.
    return ParamTxt::scan_clamped(txt, ok, 0.01, -1, 1);
  }
};

// The master volume: a linear gain 0..10 on the volume curve.
class ParamMasterVol : public virtual rezi::MidiModParam, public ParamVolumeMixin<10> {
public:
  // Only the name is defined here; the range and the curve come from ParamVolumeMixin<10>.
  void get_name(char* txt, long len) const override { ParamTxt::copy(txt, len, "Master Vol"); }
};

}  // namespace fb_lib
