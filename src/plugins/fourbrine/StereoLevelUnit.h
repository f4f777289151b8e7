#pragma once
// The last stage of a band: places the band's output into the effect's output with the band's
// gain and pan. Every change is reached by a linear ramp of 256 processed frames, and a change
// that arrives while a ramp runs is taken when it ends. Three forms: mono band to mono output,
// mono band to stereo output (a pan law) and stereo band to stereo output (a balance law).
//
// The gain and pan values come from the band's modulated parameters through set_values, which
// marks the update that the next tick starts.

#include "dsp/StereoLevel.h"
#include "fb_lib/StLevel.h"
#include "rezi/NotificationFlag.h"

namespace fourbrine {

class StereoLevelUnit : public rezi::NotifiedInterface {
public:
  enum { RAMP_LEN = 256 };

  // The modifiers of the two values: base and the sum of the LFO, ADSR and four times the
  // envelope-follower terms, clamped to the parameter's range (a NaN gives the low end).
  class GainModifier {
  public:
    static float apply(float base, float mod_sum, float val_min, float val_max);
  };
  class PanModifier {
  public:
    static float apply(float base, float mod_sum, float val_min, float val_max);
  };

  StereoLevelUnit() = default;
  ~StereoLevelUnit() override = default;

  void set_band(int band) { _band = band; }
  int get_band() const { return _band; }
  // The modulated gain and pan the next ramp goes to; raises the update.
  void set_values(float gain, float pan);

  void notify(rezi::NotifierInterface& source) override;
  void tick(long nbr_spl);
  void update_params(bool force_flag);
  void save_params();
  void calculate_stereo_pans();

  void process_block_mono_mono(float* out_ptr, const float* in_ptr, long nbr_spl, bool add_flag);
  void process_block_mono_stereo(float* const* out_ptr_arr, const float* in_ptr, long nbr_spl, bool add_flag);
  void process_block_stereo_stereo(float* const* out_ptr_arr, const float* const* in_ptr_arr, long nbr_spl, bool add_flag);
  void process_block_mm_vv(float* out_ptr, const float* in_ptr, long nbr_spl, bool add_flag, float gain_beg, float gain_step);
  void process_block_mm_cv(float* out_ptr, const float* in_ptr, long nbr_spl, bool add_flag, float gain, bool aligned_flag);
  void process_block_ms_vv(float* out_l_ptr, float* out_r_ptr, const float* in_ptr, long nbr_spl, bool add_flag,
                           const fb_lib::StLevel& lvl_beg, const fb_lib::StLevel& lvl_step);
  void process_block_ms_cv(float* out_l_ptr, float* out_r_ptr, const float* in_ptr, long nbr_spl, bool add_flag,
                           const fb_lib::StLevel& lvl, bool aligned_flag);

  void clear_buffers();
  void restore() {}

  float get_gain() const { return _gain; }
  float get_pan() const { return _pan; }
  long get_ramp_left() const { return _ramp_left; }

private:
  void start_ramp();
  // Matrix at the given number of frames into the running ramp.
  dsp::StereoLevel matrix_at(long pos) const;

  float _gain_src = 0;
  float _pan_src = 0;
  bool _update_flag = false;
  int _nbr_spl = 0;
  float _gain = 0;
  float _gain_old = 0;
  float _pan = 0;
  float _pan_old = 0;
  fb_lib::StLevel _lvl{0, 0};
  fb_lib::StLevel _lvl_old{0, 0};
  fb_lib::StLevel _lvl_step{0, 0};
  dsp::StereoLevel _mat{0, 0, 0, 0};
  dsp::StereoLevel _mat_old{0, 0, 0, 0};
  dsp::StereoLevel _mat_step{0, 0, 0, 0};
  int _band = -1;
  long _ramp_left = RAMP_LEN;
};

}  // namespace fourbrine
