#pragma once
// The editor's central display: the four bands as soft red shapes that follow the band
// controls, a blurred handle per band for its feedback, the input and output spectra, a
// start-up screen when it is first shown, and a picture view that a press toggles. It changes
// no parameter: it listens to the editor's own controls. Everything runs on the GUI thread; the
// spectra are read from the DSP's spectrum taps at paint time.

#include <cstdint>
#include <memory>
#include <vector>

#include "basic/Array.h"
#include "direzi/AlphaPicData24.h"
#include "direzi/AlphaRGB.h"
#include "direzi/Bullet.h"
#include "direzi/ControlInterface.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/PicData24.h"
#include "direzi/Picture.h"
#include "grindace/FftDataMgrInterface.h"

class GrindacCtrl : public direzi::ControlInterface {
public:
  enum Spectrum : int { Spectrum_IN = 0, Spectrum_OUT, Spectrum_NBR_ELT };
  static constexpr int NBR_BANDS = 4;
  static constexpr int NBR_SPLITS = 3;
  static constexpr int NBR_GROUPS = 12;
  static constexpr int FFT_LEN = 4096;
  static constexpr int NBR_BINS = FFT_LEN / 2 + 1;
  static constexpr int MAX_GATE_LEN = 160;
  static constexpr double TIMER_PERIOD = 0.03;
  static constexpr double STARTUP_DURATION = 4;

  using SpecArray = basic::Array<float, NBR_BINS>;
  using Layer = std::vector<std::uint8_t>;

  class GenericListener : public direzi::DefaultEventListener {
  public:
    double change_num_val(double val, int priority) override;
    void set_parent(GrindacCtrl& parent) { _parent_ptr = &parent; }
    void set_freq_control_flag(bool flag) { _freq_control_flag = flag; }
    void set_shape_body_flag(bool flag) { _shape_body_flag = flag; }
    void set_gate_flag(bool flag) { _gate_flag = flag; }
    void set_band(int band) { _band = band; }

  private:
    GrindacCtrl* _parent_ptr = nullptr;
    bool _freq_control_flag = false;
    bool _shape_body_flag = false;
    bool _gate_flag = false;
    int _band = 0;
  };

  GrindacCtrl();
  // Cancels the timer if one runs and leaves the listener lists of every bound control.
  ~GrindacCtrl() override;

  void set_freq_ctrl(int split, direzi::ControlInterface& ctrl);
  void set_shape_ctrl(int band, direzi::ControlInterface& ctrl) { bind(0, band, ctrl); }
  void set_body_ctrl(int band, direzi::ControlInterface& ctrl) { bind(1, band, ctrl); }
  void set_gain_ctrl(int band, direzi::ControlInterface& ctrl) { bind(2, band, ctrl); }
  void set_gate_threshold_ctrl(int band, direzi::ControlInterface& ctrl) { bind(3, band, ctrl); }
  void set_gate_attack_ctrl(int band, direzi::ControlInterface& ctrl) { bind(4, band, ctrl); }
  void set_gate_release_ctrl(int band, direzi::ControlInterface& ctrl) { bind(5, band, ctrl); }
  void set_gate_amount_ctrl(int band, direzi::ControlInterface& ctrl) { bind(6, band, ctrl); }
  void set_solo_ctrl(int band, direzi::ControlInterface& ctrl) { bind(7, band, ctrl); }
  void set_mute_ctrl(int band, direzi::ControlInterface& ctrl) { bind(8, band, ctrl); }
  void set_volume_ctrl(int band, direzi::ControlInterface& ctrl) { bind(9, band, ctrl); }
  void set_pan_ctrl(int band, direzi::ControlInterface& ctrl) { bind(10, band, ctrl); }
  void set_feedback_ctrl(int band, direzi::ControlInterface& ctrl) { bind(11, band, ctrl); }
  void set_fft_mgr(FftDataMgrInterface& in, FftDataMgrInterface& out) {
    _fft_in_mgr_ptr = &in;
    _fft_out_mgr_ptr = &out;
  }

  bool is_fft_in_enabled() const { return _fft_in_flag; }
  bool is_fft_out_enabled() const { return _fft_out_flag; }
  void enable_fft_in(bool flag);
  void enable_fft_out(bool flag);
  void invalidate_gate_alpha(int band);
  void invalidate_shape_body_alpha(int band);
  void invalidate_band(int band);
  void set_startup_pic(const direzi::Picture& pic);

  void init();
  void init_screen();
  // Also activates the control; starts the 0.03 s timer and the start-up clock unless a timer
  // already runs.
  void activate();
  void deactivate();

  void do_activate(bool flag) override;
  int redraw_begin(direzi::RedrawBegin& msg) override;
  int redraw(direzi::Redraw& msg) override;
  int mouse_click(direzi::MouseClick& msg) override;
  int notify(direzi::Notify& msg) override;

  // Band rendering.
  void draw_bands();
  void update_band_freqs();
  void update_band_pre_vol(int band, bool audible);
  void draw_band(int band, bool audible);
  void refresh_gate_alpha(int band);
  std::uint8_t get_gate_alpha(int band, int col) const;
  void refresh_shape_body_alpha(int band);
  float calculate_shape_body_alpha(int band, float x) const;
  std::uint8_t get_shape_body_alpha(int band, unsigned char v) const { return _sb_alpha_table[v / 16][band]; }

  // Spectra.
  // True when the tap gave a new transform (the levels changed).
  bool update_spectrum(FftDataMgrInterface& mgr, SpecArray& lvl_arr, SpecArray& decay_arr);
  void draw_spectrum(const FftDataMgrInterface& mgr, const SpecArray& lvl_arr, float intensity, Spectrum layer);
  // The enabled spectra whose levels or rate changed since they were last drawn.
  void draw_spectrum();
  void draw_vertical_line(unsigned char* layer_ptr, long stride, long col, float top, float bottom, float intensity);
  static float normalize_amp_sq(float p);
  static float get_dB_fast(float x);
  static float fast_log2(float x);

  void draw_startup();
  // The screen pixels from the mask (start-up screen, picture view) or the layers (analysis).
  void mask();

  // For tests and benchmarks.
  bool is_analysis_view() const { return _analysis_flag; }
  bool is_startup_running() const { return _startup_flag; }
  bool is_bands_dirty() const { return _bands_dirty_flag; }
  int get_timer_id() const { return _timer_id; }
  const std::vector<direzi::AlphaRGB>& use_screen_pixels() const { return _screen_pixels; }
  const Layer& use_mask() const { return _mask; }
  Layer& use_band_layer() { return _band_layer; }
  Layer& use_handle_layer() { return _handle_layer; }
  Layer& use_spec_layer(Spectrum s) { return _spec_layer_arr[s]; }
  const std::vector<std::uint8_t>& use_gate_alpha(int band) const { return _gate_alpha_arr[band]; }
  const SpecArray& use_spec_lvl(Spectrum s) const { return _spec_lvl_arr[s]; }
  const SpecArray& use_spec_decay(Spectrum s) const { return _spec_decay_arr[s]; }
  SpecArray& use_spec_lvl(Spectrum s) { return _spec_lvl_arr[s]; }
  SpecArray& use_spec_decay(Spectrum s) { return _spec_decay_arr[s]; }
  float get_split_pos(int s) const { return _split_pos_arr[s]; }
  void get_band_geometry(int band, int& x, int& y, int& w, int& h) const {
    x = _band_x_arr[band];
    y = _band_y_arr[band];
    w = _band_w_arr[band];
    h = _band_h_arr[band];
  }
  // Where bin i of a rate lies on the display, and where a level is drawn.
  float bin_x(int bin, float sample_freq) const;
  float level_y(float level) const;

private:
  void bind(int group, int band, direzi::ControlInterface& ctrl);
  // A bound control's value as a float clamped to 0..1 (not a number, or no control: 0).
  static float val(const direzi::ControlInterface* ctrl_ptr);
  float lo(int band) const { return band == 0 ? 0.0f : _split_pos_arr[band - 1]; }
  float hi(int band) const { return band == NBR_BANDS - 1 ? 1.0f : _split_pos_arr[band]; }
  // The red byte of the start-up picture at display coordinates; 0 outside the picture.
  std::uint8_t startup_red(int x, int y) const;
  // The start-up picture's red bytes, read from it the first time the display is drawn.
  void read_startup_red();
  // The modes mask() composes by, as bits.
  int screen_mode() const;

  // The mask's content as the start-up screen or the picture view left it: a fill of one value
  // (0 .. 255), the start-up picture's red bytes, or anything else.
  static constexpr int MASK_PICTURE = -1;
  static constexpr int MASK_OTHER = -2;

  direzi::ControlInterface* _freq_ctrl_ptr_arr[NBR_SPLITS] = {};
  // By group (shape, body, gain, gate threshold, attack, release, amount, solo, mute, volume,
  // pan, feedback), then band.
  direzi::ControlInterface* _ctrl_ptr_arr[NBR_GROUPS][NBR_BANDS] = {};
  bool _analysis_flag = true;
  direzi::Picture _screen_pic;
  std::unique_ptr<direzi::AlphaPicData24> _screen_data_ptr;
  // The same pixels as opaque data, drawn as a copy while mask() has made them all opaque (the
  // start-up screen): the same bytes as their blend.
  direzi::Picture _screen_opaque_pic;
  std::unique_ptr<direzi::PicData24> _screen_opaque_data_ptr;
  bool _screen_opaque_flag = false;
  std::vector<direzi::AlphaRGB> _screen_pixels;
  int _width = -1;
  int _height = -1;
  Layer _mask;
  Layer _spec_layer_arr[Spectrum_NBR_ELT];
  Layer _band_layer;
  Layer _handle_layer;
  std::vector<std::uint8_t> _band_img_arr[NBR_BANDS];
  int _band_w_arr[NBR_BANDS] = {-1, -1, -1, -1};
  int _band_h_arr[NBR_BANDS] = {-1, -1, -1, -1};
  int _band_x_arr[NBR_BANDS] = {-1, -1, -1, -1};
  int _band_y_arr[NBR_BANDS] = {-1, -1, -1, -1};
  bool _bands_dirty_flag = true;
  bool _band_dirty_flag_arr[NBR_BANDS] = {true, true, true, true};
  bool _gate_alpha_dirty_flag_arr[NBR_BANDS] = {true, true, true, true};
  bool _sb_alpha_dirty_flag_arr[NBR_BANDS] = {true, true, true, true};
  bool _pre_vol_dirty_flag_arr[NBR_BANDS] = {true, true, true, true};
  GenericListener _freq_listener_arr[NBR_SPLITS];
  GenericListener _listener_arr[NBR_GROUPS * NBR_BANDS];
  direzi::Bullet _spec_pen;
  direzi::Bullet _handle_pen;
  float _spec_thickness = 1.0f;
  bool _fft_in_flag = true;
  bool _fft_out_flag = true;
  SpecArray _spec_lvl_arr[Spectrum_NBR_ELT];
  SpecArray _spec_decay_arr[Spectrum_NBR_ELT];
  float _fft_buf[FFT_LEN] = {};
  FftDataMgrInterface* _fft_in_mgr_ptr = nullptr;
  FftDataMgrInterface* _fft_out_mgr_ptr = nullptr;
  float _split_pos_arr[NBR_SPLITS] = {};
  float _sb_edge_arr[NBR_BANDS] = {};
  float _sb_width_arr[NBR_BANDS] = {};
  float _sb_centre_arr[NBR_BANDS] = {};
  float _sb_knee_arr[NBR_BANDS] = {};
  std::uint8_t _sb_alpha_table[16][NBR_BANDS] = {};
  std::vector<std::uint8_t> _gate_alpha_arr[NBR_BANDS];
  direzi::Picture _startup_pic;
  std::vector<std::uint8_t> _startup_red;
  int _startup_w = 0;
  int _startup_h = 0;
  bool _startup_flag = true;
  double _startup_time = 0;
  double _last_time = 0;
  int _timer_id = -1;
  // What the screen pixels were made from: a paint whose mask and layers have not changed since
  // the last mask(), in the same modes, keeps them.
  bool _screen_fresh_flag = false;
  int _screen_mode = 0;
  int _mask_src = MASK_OTHER;
  // The spectrum layers drawn from their levels as they are, at that rate.
  bool _spec_drawn_flag_arr[Spectrum_NBR_ELT] = {};
  float _spec_drawn_rate_arr[Spectrum_NBR_ELT] = {};
};
