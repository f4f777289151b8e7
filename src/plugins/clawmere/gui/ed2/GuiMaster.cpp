/*
 * Builds the main area in stages and then shows or takes out its band strips. The constructor
 * makes one parameter manager and one value listener per parameter, init ties the parts to the
 * editor and to the DSP where there is one, and build dresses, places and connects the controls
 * and adds them to the editor's master group. Init comes before build because it hands over the
 * editor that build and the set-ups reach through use_gui. From then on show_band and erase_band
 * move whole strips in and out of that group, with _band_shown as the record of which are in it.
 */
#include <ClawmereGui.h>
#include <GuiMaster.h>

#include "clawmere/ClawmereDsp.h"
#include "clawmere/gui/ed2/ClawmereSkinPos2.h"
#include "direzi/CtrlGroupItem.h"
#include "rezi/MetaControl.h"

#include <cstdio>

namespace {

namespace S = clawmere_2_skin;

void set_box(direzi::ControlInterface& c, S::Hit h) { c.set_box(direzi::Rect(h.l, h.t, h.r, h.b)); }

void place(direzi::ControlInterface& c, S::Pt at) { c.set_rel_coord(direzi::Coord2D(at.x, at.y)); }

// n frames from the picture of that name on, by table index.
template <class Ctrl>
void set_frames(const ClawmereGui& gui, Ctrl& c, const char* first_0, int n) {
  // Only the first picture is looked up by name; the rest are the next indices in the picture
  // table. With "ff_18_0" and n = 5 the frames are first to first + 4, so the pictures of a set
  // must stay consecutive and in frame order in that table.
  const int first = gui.get_pic_index(first_0);
  c.set_nbr_button_frames(n);
  for (int k = 0; k < n; ++k) c.set_button_pic(k, gui.get_pic(long(first + k)));
}

}  // namespace

GuiMaster::GuiMaster() {
  for (int i = 0; i < NBR_PARAM; ++i) {
    _mgr[i] = basic::SharedPtr<rezi::NumParamMgrInterface>(new rezi::NumParamMgrInterface);
    rezi::NumValListenerInterface* l = nullptr;
    // Parameters 9, 10 and 11 are the split frequencies and get the derived listener.
    if (i >= SPLIT_BASE && i < SPLIT_BASE + NBR_SPLITS) {
      // The raw pointer in _split_listener only gives typed access: the shared pointer in
      // _listener owns the object, so the two must keep naming the same one.
      l = _split_listener[i - SPLIT_BASE] = new BandSpltListener;
    } else {
      l = new rezi::NumValListenerInterface;
    }
    _listener[i] = basic::SharedPtr<rezi::NumValListenerInterface>(l);
  }
  generate_notch_list();
}

GuiMaster::~GuiMaster() = default;

// The positions of the 13 distortion types, accumulated in single precision as the parameter
// steps through them: the last is 0.9999998808, not 1.
void GuiMaster::generate_notch_list() {
  for (std::vector<double>& list : _notch_list) {
    list.resize(NBR_NOTCHES, 0.0);
    float pos = 0;
    for (int k = 0; k < NBR_NOTCHES; ++k) {
      // The sum is kept in float and widened only when stored. Summing in double, or computing k /
      // 12.0, would give slightly different positions from those the parameter steps through.
      list[std::size_t(k)] = double(pos);
      pos += 1.0f / 12;
    }
  }
}

int GuiMaster::init(ClawmereGui& gui) {
  set_gui(gui);
  // Null when the editor has no DSP or one of another type. The listeners are then left without
  // one, and the peak listener's refresh does nothing.
  auto* dsp = dynamic_cast<ClawmereDsp*>(gui.get_dsp());
  bind_global();
  _peak.set_listener(&_peak_listener);
  if (dsp != nullptr) _peak_listener.set_dsp(*dsp);
  for (int b = 0; b < NBR_BANDS; ++b) {
    const int p = BAND_BASE + BAND_STRIDE * b;
    for (int k = 0; k < BAND_STRIDE; ++k) {
      bind(p + k, use_ctrl(p + k));
      // The resource managers are numbered from the first band parameter, not from parameter 0:
      // band 2, k = 3 is parameter 29 and manager 17. The last of a band's seven parameters gets
      // none.
      if (k < BAND_STRIDE - 1) _listener[p + k].get()->set_misc_mgr(_rc_mgr[BAND_STRIDE * b + k]);
    }
    _dist_type[b].set_notch_list(_notch_list[b]);
    _meter_listener[b].set_precision(0);
    _meter[b].set_listener(&_meter_listener[b]);
    _meter_listener[b].set_index_band(b);
    if (dsp != nullptr) _meter_listener[b].set_dsp(*dsp);
  }
  return 0;
}

// Expects init to have run. The result is 0 on every path.
int GuiMaster::build() {
  ClawmereGui& gui = *use_gui();
  rezi::MetaControlList& mcl = gui.use_mcl();
  direzi::CtrlGroupItem& cgi = gui.use_cgi_master();
  auto connect = [&](int index) { mcl[std::uint64_t(index)].connect(use_ctrl(index), *_listener[index].get()); };
  // The first eight parameters, 0 to 7, are the master panel's; 8 is the reserved one, 9 to 11 the
  // splits, and the bands start at 12.
  for (int i = 0; i < 8; ++i) connect(i);
  // The LEDs: after the connections, which would replace a control's listeners otherwise.
  direzi::ControlInterface* const watched[3] = {&_tone_shape, &_stereo_boost, &_fdbk_amnt};
  // LED 0 follows the tone shape, LED 1 the stereo boost and LED 2 the feedback amount. The
  // listener is added behind the one connect installed, so the control keeps reporting to its
  // parameter as well.
  for (int k = 0; k < 3; ++k) {
    setup_flip_flop_18(_led[k]);
    _led_listener[k].set_ctrl(_led[k]);
    place(_led[k], S::LED[k]);
    watched[k]->push_back_listener(&_led_listener[k]);
  }
  setup_diode_01(_peak);
  place(_peak, S::PEAK);
  setup_flip_flop_04(_stereo_boost);
  place(_stereo_boost, S::STEREO_BOOST);
  setup_flip_flop_16(_oversampling);
  place(_oversampling, S::OVERSAMPLING);
  const struct {
    direzi::Knob& knob;
    S::Pt at;
  } knobs[] = {{_tone_freq, S::TONE_FREQ}, {_tone_shape, S::TONE_SHAPE}, {_stereo_phase, S::STEREO_PHASE},
               {_fdbk_amnt, S::FDBK_AMNT}, {_fdbk_freq, S::FDBK_FREQ},   {_master_vol, S::MASTER_VOL}};
  for (const auto& k : knobs) {
    setup_kn_26(k.knob);
    place(k.knob, k.at);
  }
  for (direzi::ControlInterface* c :
       {static_cast<direzi::ControlInterface*>(&_led[0]), static_cast<direzi::ControlInterface*>(&_led[1]),
        static_cast<direzi::ControlInterface*>(&_led[2]), static_cast<direzi::ControlInterface*>(&_peak),
        static_cast<direzi::ControlInterface*>(&_master_vol), static_cast<direzi::ControlInterface*>(&_stereo_boost),
        static_cast<direzi::ControlInterface*>(&_oversampling), static_cast<direzi::ControlInterface*>(&_tone_freq),
        static_cast<direzi::ControlInterface*>(&_tone_shape), static_cast<direzi::ControlInterface*>(&_stereo_phase),
        static_cast<direzi::ControlInterface*>(&_fdbk_amnt), static_cast<direzi::ControlInterface*>(&_fdbk_freq)}) {
    cgi.push_back(*c);
  }
  // The reserved parameter's control is bound but never set up, placed or drawn.
  connect(8);
  for (int s = 0; s < NBR_SPLITS; ++s) place(_split[s], S::SPLIT[s]);
  for (int s = 0; s < NBR_SPLITS; ++s) {
    setup_fader_09(_split[s]);
    connect(SPLIT_BASE + s);
    cgi.push_back(_split[s]);
  }
  for (int b = 0; b < NBR_BANDS; ++b) {
    place(_character[b], S::character(b));
    place(_intensity[b], S::intensity(b));
    place(_dist_amnt[b], S::dist_amnt(b));
    place(_dist_type[b], S::dist_type(b));
    place(_volume[b], S::volume(b));
    place(_solo[b], S::solo(b));
    place(_meter[b], S::meter(b));
  }
  for (int b = 0; b < NBR_BANDS; ++b) {
    for (direzi::Knob* k : {&_character[b], &_intensity[b], &_dist_type[b], &_dist_amnt[b], &_volume[b]}) {
      setup_kn_26(*k);
    }
    setup_flip_flop_17(_solo[b]);
    // The meter's pictures are numbered from 1, the bands from 0.
    setup_vn_01_04(_meter[b], b + 1);
    const int p = BAND_BASE + BAND_STRIDE * b;
    // Connects all seven parameters of the band, 12 to 18 for band 0 and 33 to 39 for band 3. The
    // meter is no parameter, so it is not among them and keeps the listener init gave it.
    for (int k = 0; k < BAND_STRIDE; ++k) connect(p + k);
    for (direzi::ControlInterface* c :
         {static_cast<direzi::ControlInterface*>(&_character[b]), static_cast<direzi::ControlInterface*>(&_intensity[b]),
          static_cast<direzi::ControlInterface*>(&_dist_amnt[b]), static_cast<direzi::ControlInterface*>(&_dist_type[b]),
          static_cast<direzi::ControlInterface*>(&_volume[b]), static_cast<direzi::ControlInterface*>(&_solo[b]),
          static_cast<direzi::ControlInterface*>(&_meter[b])}) {
      cgi.push_back(*c);
    }
  }
  // Every strip has just been pushed into the group, so the flags must say so: otherwise
  // erase_band would return at once and show_band would push the controls a second time.
  for (bool& f : _band_shown) f = true;
  return 0;
}

// The caller provides room for NBR_BAND_VISIBLE pointers and a band already checked to be in
// range. The band's reserved control is left out, as it is never in the group.
void GuiMaster::band_ctrls(int band, direzi::ControlInterface** arr) {
  direzi::ControlInterface* list[NBR_BAND_VISIBLE] = {&_character[band], &_solo[band],   &_intensity[band],
                                                      &_dist_amnt[band], &_dist_type[band], &_volume[band],
                                                      &_meter[band]};
  for (int i = 0; i < NBR_BAND_VISIBLE; ++i) arr[i] = list[i];
}

// Does nothing for a band out of range or already shown, so repeated calls don't push the same
// controls twice.
void GuiMaster::show_band(int band) {
  if (band < 0 || band >= NBR_BANDS || _band_shown[band]) return;
  // The background goes in before the controls are refreshed, so that they are drawn over it. Band
  // 0 makes no background call, here or in erase_band.
  if (band != 0) use_gui()->show_bkg_band(band);
  direzi::ControlInterface* arr[NBR_BAND_VISIBLE];
  band_ctrls(band, arr);
  direzi::CtrlGroupItem& cgi = use_gui()->use_cgi_master();
  for (direzi::ControlInterface* c : arr) cgi.push_back(*c);
  for (direzi::ControlInterface* c : {static_cast<direzi::ControlInterface*>(&_meter[band]),
                                      static_cast<direzi::ControlInterface*>(&_character[band]),
                                      static_cast<direzi::ControlInterface*>(&_intensity[band]),
                                      static_cast<direzi::ControlInterface*>(&_dist_amnt[band]),
                                      static_cast<direzi::ControlInterface*>(&_dist_type[band]),
                                      static_cast<direzi::ControlInterface*>(&_volume[band]),
                                      static_cast<direzi::ControlInterface*>(&_solo[band])}) {
    c->refresh_display();
  }
  _band_shown[band] = true;
}

// The counterpart of show_band: a band out of range or already out is left alone, so only controls
// that are in the group are erased from it.
void GuiMaster::erase_band(int band) {
  if (band < 0 || band >= NBR_BANDS || !_band_shown[band]) return;
  direzi::CtrlGroupItem& cgi = use_gui()->use_cgi_master();
  for (direzi::ControlInterface* c : {static_cast<direzi::ControlInterface*>(&_meter[band]),
                                      static_cast<direzi::ControlInterface*>(&_character[band]),
                                      static_cast<direzi::ControlInterface*>(&_intensity[band]),
                                      static_cast<direzi::ControlInterface*>(&_dist_amnt[band]),
                                      static_cast<direzi::ControlInterface*>(&_dist_type[band]),
                                      static_cast<direzi::ControlInterface*>(&_volume[band]),
                                      static_cast<direzi::ControlInterface*>(&_solo[band])}) {
    cgi.erase(*c);
  }
  // The controls are out of the group before the background is taken away, the reverse of
  // show_band's order.
  if (band != 0) use_gui()->erase_bkg_band(band);
  _band_shown[band] = false;
}

// ---- Skin set-ups ----

void GuiMaster::setup_kn_26(direzi::Knob& knob) const {
  const ClawmereGui& gui = *use_gui();
  // -0.75 of a turn over 97 frames, as the single-precision value of -0.75 * 98 / 97.
  knob.set_button_angle_base(0.625f);
  knob.set_button_angle_per(-0.757732f);
  set_frames(gui, knob, "kn_26_00", 97);
  knob.set_graduation_pic(gui.get_pic("kn_26_p"));
  knob.set_selection_pic(gui.get_pic("kn_26_s"));
  knob.set_rotating_button_flag(true);
  knob.set_rotating_spot_flag(false);
  knob.set_height(256);
  knob.set_xy_rate(0.03125f);
  // From 0.625 of a turn through -0.75 the travel ends at -0.125, with its middle at 0.25. The
  // start matches the button's base angle above; change the two together.
  knob.set_angles(0.625f, -0.75f);
  knob.set_side_click_speed(1.0f);
  set_box(knob, S::KNOB_HIT);
}

void GuiMaster::setup_fader_09(direzi::Fader& fader) const {
  const ClawmereGui& gui = *use_gui();
  fader.set_button_pic(gui.get_pic("fd_09"));
  fader.set_selection_pic(gui.get_pic("fd_09_s"));
  fader.set_direction(direzi::Fader::Direction_HORIZONTAL);
  fader.set_amplitude(S::SPLIT_TRAVEL);
  fader.set_xy_rate(0.03125f);
  fader.set_side_click_speed(1.0f);
  set_box(fader, S::SPLIT_HIT);
}

void GuiMaster::setup_flip_flop_04(direzi::FlipFlop& ff) const {
  set_frames(*use_gui(), ff, "ff_04_0", 5);
  ff.set_transition_time(0.2);
  set_box(ff, S::BOOST_HIT);
}

void GuiMaster::setup_flip_flop_16(direzi::FlipFlop& ff) const {
  set_frames(*use_gui(), ff, "ff_16_0", 5);
  ff.set_graduation_pic(use_gui()->get_pic("ff_16_p"));
  ff.set_transition_time(0.3);
  set_box(ff, S::OVERSAMPLING_HIT);
}

void GuiMaster::setup_flip_flop_17(direzi::FlipFlop& ff) const {
  set_frames(*use_gui(), ff, "ff_17_0", 5);
  ff.set_transition_time(0.3);
  set_box(ff, S::SOLO_HIT);
}

void GuiMaster::setup_flip_flop_18(direzi::FlipFlop& ff) const {
  set_frames(*use_gui(), ff, "ff_18_0", 5);
  // An indicator only: its value comes from its DiodeListener, not from the mouse.
  ff.disable();
  ff.set_transition_time(0.3);
  set_box(ff, S::LED_HIT);
}

void GuiMaster::setup_diode_01(direzi::Diode& diode) const {
  // The same five pictures as the threshold LEDs, so both kinds of lamp look alike.
  set_frames(*use_gui(), diode, "ff_18_0", 5);
  diode.set_time_refresh(0.05);
  // No attack time and a release of 0.5: the diode lights at once when clipping is reported and
  // fades when it ends, so a short clip can still be seen.
  diode.set_attack_transition_time(0);
  diode.set_release_transition_time(0.5);
  set_box(diode, S::PEAK_HIT);
}

// Takes n from 1 to 4. For n = 3 the three pictures are "vn_03", "vn_03_p" and "vn_03_o".
void GuiMaster::setup_vn_01_04(direzi::VuMeterNeedle& needle, int n) const {
  const ClawmereGui& gui = *use_gui();
  // The longest name has 7 characters and its terminator, well within 16. The buffer is written
  // again for each picture, so each lookup must be over before the next name is formed.
  char name[16];
  std::snprintf(name, sizeof name, "vn_0%d", n);
  needle.set_arrow_pic(gui.get_pic(name));
  std::snprintf(name, sizeof name, "vn_0%d_p", n);
  needle.set_graduation_pic(gui.get_pic(name));
  std::snprintf(name, sizeof name, "vn_0%d_o", n);
  needle.set_cover_pic(gui.get_pic(name));
  // From 0.3175 through -0.135 the needle ends at 0.1825, which puts the middle of its swing at
  // 0.25 of a turn, as for the knobs.
  needle.set_angles(0.3175f, -0.135f);
  needle.set_radius(4.0f);
  needle.set_time_refresh(0.04f);
  set_box(needle, S::METER_HIT);
}
