/*
 * Creates a manager and a listener for each parameter of the master section, ties them to the
 * section's controls, and swaps a band's controls for a cover when the band goes out of use. The
 * order of calls is fixed: the constructor makes the listeners, init() stores the editor and links
 * the listeners to what they drive, and build() skins the controls, connects them and fills the
 * master control group. From then on BandSpltListener calls show_band() and erase_band() as the
 * split frequencies change. The _band_shown flags record what the group holds, so a repeated call
 * changes nothing.
 */
#include <ClawmereGui.h>
#include <GuiMaster.h>

#include "clawmere/ClawmereDsp.h"
#include "clawmere/gui/ClawmereSkinPos.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/Invalidate.h"
#include "rezi/MetaControl.h"

#include <cstdio>

namespace {

namespace S = clawmere_skin;

void set_box(direzi::ControlInterface& c, int l, int t, int r, int b) { c.set_box(direzi::Rect(l, t, r, b)); }

void place(direzi::ControlInterface& c, S::Pt at) { c.set_rel_coord(direzi::Coord2D(at.x, at.y)); }

}  // namespace

// The parameter's index decides the kind of its listener. The shared pointers in _listener own the
// objects; the split, picture and spin arrays keep plain pointers to the same objects so that
// init() can reach their own setters without a cast.
GuiMaster::GuiMaster() {
  for (int i = 0; i < NBR_PARAM; ++i) {
    _mgr[i] = basic::SharedPtr<rezi::NumParamMgrInterface>(new rezi::NumParamMgrInterface);
    rezi::NumValListenerInterface* l = nullptr;
    if (i >= SPLIT_BASE && i < SPLIT_BASE + NBR_SPLITS) {
      l = _split_listener[i - SPLIT_BASE] = new BandSpltListener;
    } else if (i >= BAND_BASE) {
      // With bands starting at 12 and 7 parameters each, index 22 gives b = 1 and k = 3, the
      // second band's type, which gets a SpinListener.
      const int b = (i - BAND_BASE) / BAND_STRIDE, k = (i - BAND_BASE) % BAND_STRIDE;
      if (k <= 2) {
        l = _pic_listener[b][k] = new PicListener;
      } else if (k == 3) {
        l = _spin_listener[b] = new SpinListener;
      }
    }
    // The remaining parameters get the plain listener, so no entry of _listener is null; init()
    // and build() dereference them unchecked.
    if (l == nullptr) l = new rezi::NumValListenerInterface;
    _listener[i] = basic::SharedPtr<rezi::NumValListenerInterface>(l);
  }
}

GuiMaster::~GuiMaster() = default;

int GuiMaster::init(ClawmereGui& gui) {
  set_gui(gui);
  // The cast gives null when the editor's DSP is of another class. Only the meter listeners use
  // the result, and they are then left without a DSP while the rest is still bound.
  auto* dsp = dynamic_cast<ClawmereDsp*>(gui.get_dsp());
  bind_global();
  // Layers of the pictogram: "Character" 0, "Dist Amnt" 1, "Intensity" 2.
  static const int IMAGE_OF[3] = {0, 2, 1};
  for (int b = 0; b < NBR_BANDS; ++b) {
    const int p = BAND_BASE + BAND_STRIDE * b;
    for (int k = 0; k < BAND_STRIDE; ++k) {
      bind(p + k, use_ctrl(p + k));
      // The last parameter of each band is left out, so its listener gets no such manager and that
      // slot of _rc_mgr is not handed out here.
      if (k < BAND_STRIDE - 1) _listener[p + k].get()->set_misc_mgr(_rc_mgr[BAND_STRIDE * b + k]);
    }
    for (int k = 0; k < 3; ++k) {
      // The parameters run Character, Intensity, Dist Amnt, but the pictogram's layers run
      // Character, Dist Amnt, Intensity, so the second parameter drives layer 2 and the third
      // layer 1.
      _pic_listener[b][k]->set_index_image(IMAGE_OF[k]);
      _pic_listener[b][k]->set_picto(_picto[b]);
    }
    _spin_listener[b]->set_gui(gui);
    _meter[b].set_listener(&_meter_listener[b]);
    _meter_listener[b].set_index_band(b);
    if (dsp != nullptr) _meter_listener[b].set_dsp(*dsp);
  }
  return 0;
}

// Needs init() first, as it dereferences the stored editor, and a meta-control list already sized
// to the parameter count, as connect indexes it by parameter number. ClawmereGui::build_sections()
// sees to both.
int GuiMaster::build() {
  ClawmereGui& gui = *use_gui();
  rezi::MetaControlList& mcl = gui.use_mcl();
  direzi::CtrlGroupItem& cgi = gui.use_cgi_master();
  auto connect = [&](int index) { mcl[std::uint64_t(index)].connect(use_ctrl(index), *_listener[index].get()); };
  for (int i = 0; i < 8; ++i) connect(i);
  setup_flip_flop_13(_stereo_boost);
  place(_stereo_boost, S::STEREO_BOOST);
  setup_flip_flop_14(_oversampling);
  place(_oversampling, S::OVERSAMPLING);
  setup_kn_rotating(_tone_freq, "kn_24");
  place(_tone_freq, S::TONE_FREQ);
  setup_kn_rotating(_tone_shape, "kn_24");
  place(_tone_shape, S::TONE_SHAPE);
  setup_kn_25(_stereo_phase);
  place(_stereo_phase, S::STEREO_PHASE);
  setup_kn_rotating(_fdbk_amnt, "kn_23");
  place(_fdbk_amnt, S::FDBK_AMNT);
  setup_kn_rotating(_fdbk_freq, "kn_22");
  place(_fdbk_freq, S::FDBK_FREQ);
  setup_fader_10(_master_vol);
  place(_master_vol, S::MASTER_VOL);
  // The casts give the braced list a single element type; pointers to different control classes
  // would not let the loop deduce one.
  for (direzi::ControlInterface* c : {static_cast<direzi::ControlInterface*>(&_master_vol),
                                      static_cast<direzi::ControlInterface*>(&_stereo_boost),
                                      static_cast<direzi::ControlInterface*>(&_oversampling),
                                      static_cast<direzi::ControlInterface*>(&_tone_freq),
                                      static_cast<direzi::ControlInterface*>(&_tone_shape),
                                      static_cast<direzi::ControlInterface*>(&_stereo_phase),
                                      static_cast<direzi::ControlInterface*>(&_fdbk_amnt),
                                      static_cast<direzi::ControlInterface*>(&_fdbk_freq)}) {
    cgi.push_back(*c);
  }
  // The reserved parameter's control is bound but never drawn and never takes a click.
  connect(8);
  for (int s = 0; s < NBR_SPLITS; ++s) {
    place(_split[s], S::SPLIT[s]);
    setup_kn_13(_split[s]);
    connect(SPLIT_BASE + s);
    cgi.push_back(_split[s]);
  }
  static const char* const CHAR_SKIN[NBR_BANDS] = {"kn_18", "kn_19", "kn_20", "kn_21"};
  static const char* const INT_SKIN[NBR_BANDS] = {"kn_14", "kn_15", "kn_16", "kn_17"};
  for (int b = 0; b < NBR_BANDS; ++b) {
    setup_kn_rotating(_character[b], CHAR_SKIN[b]);
    place(_character[b], S::CHARACTER[b]);
    setup_kn_rotating(_intensity[b], INT_SKIN[b]);
    place(_intensity[b], S::INTENSITY[b]);
    place(_dist_amnt[b], S::DIST_AMNT[b]);
    place(_dist_type[b], S::DIST_TYPE[b]);
    place(_volume[b], S::VOLUME[b]);
    place(_solo[b], S::SOLO[b]);
    place(_meter[b], S::METER[b]);
    place(_picto[b], S::PICTO[b]);
  }
  for (int b = 0; b < NBR_BANDS; ++b) {
    setup_kn_rotating(_dist_amnt[b], "kn_22");
    setup_spin_04(_dist_type[b]);
    setup_fader_08(_volume[b]);
    setup_picto_01(_picto[b]);
    setup_vu_01(_meter[b]);
    setup_flip_flop_15(_solo[b]);
    // The pictogram enters the group ahead of the band's other controls, as it does in
    // band_ctrls(), so it is also first when a band is shown again.
    cgi.push_back(_picto[b]);
    const int p = BAND_BASE + BAND_STRIDE * b;
    for (int k = 0; k < BAND_STRIDE; ++k) connect(p + k);
    for (direzi::ControlInterface* c :
         {static_cast<direzi::ControlInterface*>(&_character[b]), static_cast<direzi::ControlInterface*>(&_intensity[b]),
          static_cast<direzi::ControlInterface*>(&_dist_amnt[b]), static_cast<direzi::ControlInterface*>(&_dist_type[b]),
          static_cast<direzi::ControlInterface*>(&_volume[b]), static_cast<direzi::ControlInterface*>(&_solo[b]),
          static_cast<direzi::ControlInterface*>(&_meter[b])}) {
      cgi.push_back(*c);
    }
  }
  static const char* const OFF_SKIN[NBR_BANDS] = {nullptr, "pl_off_1", "pl_off_2", "pl_off_3"};
  // The covers are only prepared here and stay out of the group until erase_band() adds one.
  // Starting at 1 also keeps the null name of band 0 from being looked up.
  for (int b = 1; b < NBR_BANDS; ++b) {
    _band_off[b].add_pic(use_gui()->get_pic(OFF_SKIN[b]), 1.0f);
    place(_band_off[b], {S::BAND_OFF[b].x, S::BAND_OFF[b].y});
    set_box(_band_off[b], 0, 0, S::BAND_OFF[b].w, S::BAND_OFF[b].h);
    _band_off[b].disable();
  }
  // Every band's controls are in the group by now, so the flags start out true; otherwise the
  // first erase_band() would return without doing anything.
  for (bool& f : _band_shown) f = true;
  return 0;
}

// Fills arr, which must have room for NBR_BAND_VISIBLE pointers, and does not check band; both
// callers do so first. Showing and erasing share this one list, so a control added to a band in
// build() must be added here too, or it would stay on screen when the band is erased.
void GuiMaster::band_ctrls(int band, direzi::ControlInterface** arr) {
  direzi::ControlInterface* list[NBR_BAND_VISIBLE] = {&_picto[band],     &_character[band], &_solo[band],
                                                      &_intensity[band], &_dist_amnt[band], &_dist_type[band],
                                                      &_volume[band],    &_meter[band]};
  for (int i = 0; i < NBR_BAND_VISIBLE; ++i) arr[i] = list[i];
}

void GuiMaster::show_band(int band) {
  if (band < 0 || band >= NBR_BANDS || _band_shown[band]) return;
  direzi::ControlInterface* arr[NBR_BAND_VISIBLE];
  band_ctrls(band, arr);
  direzi::CtrlGroupItem& cgi = use_gui()->use_cgi_master();
  // Band 0 never has its cover in the group, so the cover is looked for before it is erased.
  if (cgi.find_ctrl(_band_off[band]) >= 0) {
    cgi.erase(_band_off[band]);
    // The box is relative to the cover, so its coordinates are added to get the area to redraw.
    // For band 1, with the master group's origin at (0, 66), the cover at (182, 29) sized 156 by
    // 287 gives 182, 95 to 338, 382.
    direzi::Invalidate inv(_band_off[band].get_box() + _band_off[band].get_coord());
    cgi.do_send_message(inv);
  }
  for (direzi::ControlInterface* c : arr) cgi.push_back(*c);
  // Refreshed in a second pass, once the whole band is back in the group.
  for (direzi::ControlInterface* c : arr) c->refresh_display();
  _band_shown[band] = true;
}

void GuiMaster::erase_band(int band) {
  if (band < 0 || band >= NBR_BANDS || !_band_shown[band]) return;
  direzi::ControlInterface* arr[NBR_BAND_VISIBLE];
  band_ctrls(band, arr);
  // The areas are gathered while the controls are still in the group and invalidated after they
  // have left it, so the redraw no longer finds them there.
  direzi::Rect rect_arr[NBR_BAND_VISIBLE];
  for (int i = 0; i < NBR_BAND_VISIBLE; ++i) {
    rect_arr[i] = arr[i]->get_box();
    rect_arr[i] += arr[i]->get_coord();
  }
  direzi::CtrlGroupItem& cgi = use_gui()->use_cgi_master();
  for (direzi::ControlInterface* c : arr) cgi.erase(*c);
  for (const direzi::Rect& r : rect_arr) {
    direzi::Invalidate inv(r);
    cgi.do_send_message(inv);
  }
  // The cover hides the band's labels and slots and says why it is unused.
  if (band > 0) {
    cgi.push_back(_band_off[band]);
    // The cover was not in the group when show_trees() laid out the tree, so its position is
    // worked out here from the group's origin. The band's own controls were in the group then,
    // which is why show_band() sets no coordinates.
    _band_off[band].refresh_coord(cgi.get_coord() + _band_off[band].get_rel_coord());
    _band_off[band].refresh_display();
  }
  _band_shown[band] = false;
}

// ---- Skin set-ups ----

namespace {

// Frame i of a twelve-frame knob shows the picture numbered (3 - i) mod 12.
void setup_twelve(const ClawmereGui& gui, direzi::Knob& knob, const char* stem_0) {
  // The longest name is a five-character stem with "_spn", ten bytes with the terminator; snprintf
  // would cut a longer one short and the lookup would then miss.
  char name[32];
  std::snprintf(name, sizeof name, "%s_p", stem_0);
  knob.set_graduation_pic(gui.get_pic(name));
  knob.set_button_angle_base(0);
  knob.set_button_angle_per(1.0f / 7);
  knob.set_nbr_button_frames(12);
  for (int i = 0; i < 12; ++i) {
    // The second modulo is needed because the remainder of a negative number is negative in C++:
    // frame 0 shows picture 3 and frame 3 picture 0, but frame 4 gives -1, which becomes 11.
    std::snprintf(name, sizeof name, "%s_%02d", stem_0, ((3 - i) % 12 + 12) % 12);
    knob.set_button_pic(i, gui.get_pic(name));
  }
  knob.set_rotating_button_flag(true);
  std::snprintf(name, sizeof name, "%s_spn", stem_0);
  knob.set_spot_pic(gui.get_pic(name));
  std::snprintf(name, sizeof name, "%s_s", stem_0);
  knob.set_selection_pic(gui.get_pic(name));
  knob.set_height(256);
  knob.set_xy_rate(0.03125f);
  knob.set_angles(0.625f, -0.75f);
  knob.set_radius(8);
  knob.set_side_click_speed(1.0f);
  knob.set_rotating_spot_flag(false);
  set_box(knob, -14, -14, 15, 15);
}

// One row per knob skin: the stem its picture names are built from, whether a "_p" graduation
// picture goes with it, and its box around the control's position.
struct RotatingSkin {
  const char* stem_0;
  bool graduation;
  int l, t, r, b;
};

// The flag keeps setup_kn_rotating() from asking for a "_p" picture where it is false; a name
// outside the skin table would be logged and give an empty picture.
const RotatingSkin ROTATING[] = {
    {"kn_14", true, -25, -25, 25, 25}, {"kn_15", true, -25, -25, 25, 25}, {"kn_16", true, -25, -25, 25, 25},
    {"kn_17", false, -21, -21, 23, 23}, {"kn_18", true, -29, -29, 29, 29}, {"kn_19", true, -29, -29, 29, 29},
    {"kn_20", true, -29, -29, 29, 29}, {"kn_21", false, -22, -22, 25, 25}, {"kn_22", false, -13, -13, 14, 14},
    {"kn_23", false, -17, -17, 17, 17}, {"kn_24", false, -20, -20, 20, 20}};

// A vertical fader of the given travel; no graduation when grad_0 is null.
void setup_fader(const ClawmereGui& gui, direzi::Fader& fader, const char* grad_0, const char* handle_0,
                 const char* sel_0, int travel) {
  if (grad_0 != nullptr) fader.set_graduation_pic(gui.get_pic(grad_0));
  fader.set_button_pic(gui.get_pic(handle_0));
  fader.set_selection_pic(gui.get_pic(sel_0));
  fader.set_direction(direzi::Fader::Direction_VERTICAL);
  fader.set_amplitude(travel);
  fader.set_xy_rate(0.03125f);
  fader.set_side_click_speed(1.0f);
  fader.set_mouse_amp(256);
}

// Reads n names, so each caller's count has to match its own array.
void set_frames(const ClawmereGui& gui, direzi::FlipFlop& ff, const char* const* names, int n) {
  ff.set_nbr_button_frames(n);
  for (int k = 0; k < n; ++k) ff.set_button_pic(k, gui.get_pic(names[k]));
  ff.set_transition_time(0.3);
  set_box(ff, -16, -16, 16, 16);
}

}  // namespace

void GuiMaster::setup_kn_13(direzi::Knob& knob) const { setup_twelve(*use_gui(), knob, "kn_13"); }

void GuiMaster::setup_kn_25(direzi::Knob& knob) const { setup_twelve(*use_gui(), knob, "kn_25"); }

void GuiMaster::setup_kn_rotating(direzi::Knob& knob, const char* stem_0) const {
  const ClawmereGui& gui = *use_gui();
  // A stem that is not in the table falls back to the first row.
  const RotatingSkin* skin = &ROTATING[0];
  for (const RotatingSkin& s : ROTATING) {
    // Compares the text, as two equal string literals need not share an address.
    if (std::string(s.stem_0) == stem_0) skin = &s;
  }
  // Taken from the row and not from the argument, so that after a fallback the pictures, the
  // graduation flag and the box still belong together.
  const std::string stem = skin->stem_0;
  if (skin->graduation) knob.set_graduation_pic(gui.get_pic((stem + "_p").c_str()));
  knob.set_nbr_button_frames(1);
  knob.set_button_pic(0, gui.get_pic(stem.c_str()));
  knob.set_rotating_button_flag(true);
  knob.set_selection_pic(gui.get_pic((stem + "_s").c_str()));
  knob.set_height(256);
  knob.set_xy_rate(0.03125f);
  knob.set_angles(0.625f, -0.75f);
  knob.set_side_click_speed(1.0f);
  knob.set_rotating_spot_flag(true);
  set_box(knob, skin->l, skin->t, skin->r, skin->b);
}

void GuiMaster::setup_fader_10(direzi::Fader& fader) const {
  setup_fader(*use_gui(), fader, nullptr, "fd_10", "fd_10_s", S::MASTER_TRAVEL);
  // The box has to cover the handle over its whole travel: 51 plus 5 at either end runs from -5 to
  // 56. A change to MASTER_TRAVEL needs this box changed as well.
  set_box(fader, -6, -5, 7, 56);
}

void GuiMaster::setup_fader_08(direzi::Fader& fader) const {
  setup_fader(*use_gui(), fader, "fd_08_p", "fd_08", "fd_08_s", S::BAND_TRAVEL);
  set_box(fader, -6, -4, 7, 52);
}

void GuiMaster::setup_flip_flop_13(direzi::FlipFlop& ff) const {
  static const char* const N[] = {"ff_13_0", "ff_13_1", "ff_13_2", "ff_13_3"};
  set_frames(*use_gui(), ff, N, 4);
}

void GuiMaster::setup_flip_flop_14(direzi::FlipFlop& ff) const {
  static const char* const N[] = {"ff_14_0_hq", "ff_14_1_hq", "ff_14_2_hq", "ff_14_3_hq"};
  set_frames(*use_gui(), ff, N, 4);
}

void GuiMaster::setup_flip_flop_15(direzi::FlipFlop& ff) const {
  static const char* const N[] = {"ff_15_0", "ff_15_1", "ff_15_2"};
  set_frames(*use_gui(), ff, N, 3);
}

void GuiMaster::setup_spin_04(direzi::Spin& spin) const {
  const ClawmereGui& gui = *use_gui();
  spin.set_button_up_pic_up(gui.get_pic("sp_04_up_0"));
  spin.set_button_up_pic_down(gui.get_pic("sp_04_up_1"));
  // These two centre pictures only serve until SpinListener::change_num_val() replaces both with
  // the hand for the current value.
  spin.set_button_center_pic_up(gui.get_pic("sp_04_hnd_00"));
  spin.set_button_center_pic_down(gui.get_pic("sp_04_hnd_01"));
  spin.set_button_down_pic_up(gui.get_pic("sp_04_dwn_0"));
  spin.set_button_down_pic_down(gui.get_pic("sp_04_dwn_1"));
  spin.set_quick_step(1.0 / 13);
  spin.set_mouse_step(1.0 / 720);
  spin.set_very_quick_step(1.0 / 13);
  set_box(spin, -16, -16, 16, 16);
}

void GuiMaster::setup_picto_01(direzi::PicLayer& picto) const {
  const ClawmereGui& gui = *use_gui();
  // The order of adding sets the layer numbers that init() hands to the picture listeners, so the
  // names cannot be reordered alone. Each layer starts opaque until its listener sets the opacity.
  for (const char* n : {"pl_01_0", "pl_01_1", "pl_01_2"}) picto.add_pic(gui.get_pic(n), 1.0f);
  set_box(picto, -25, -25, 25, 25);
}

void GuiMaster::setup_vu_01(direzi::VuMeterRail& rail) const {
  rail.set_rail_pic(use_gui()->get_pic("vr_01"));
  rail.set_time_refresh(0.04f);
  rail.set_type(1);
  rail.set_amplitude(-1.0f);
  // The box extends upwards from the control's position: band 0's meter, placed at y = 131, covers
  // 82 to 131 within the master group.
  set_box(rail, -4, -S::METER_H, 4, 0);
}
