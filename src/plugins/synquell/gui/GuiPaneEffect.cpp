/*
 * Binds the effect pane's controls to their parameters and passes pane-wide notices down to them.
 * Control starts at the pane's init, which gives each band its index and the gui. The band derives
 * its parameter base from that index, binds its eleven editors and hands nine of the controls to
 * its greying manager. The build step relies on that stored state, so init has to come first.
 * Later notices about units, links and the output connection enter at the pane and fan out to the
 * bands, which update displays or grey single knobs.
 */
#include <GuiPaneEffect.h>

#include <FBTessalyGui.h>
#include <PaneBinding.h>

#include "direzi/CtrlGroupItem.h"
#include "direzi/Rect.h"
#include "rezi/DspInterface.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MetaControl.h"
#include "synquell/FBTessalyDsp.h"

// Ascending from 0 to 4 and handed to the delay listener together with NBR_DELAY_NOTCH. The two
// must change together: an extra value does not compile, and a missing one would be filled up with
// a trailing 0.
const double GuiPaneEffectBand::_delay_time_notch_list[NBR_DELAY_NOTCH] = {
    0,       1.0 / 128, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3,
    3.0 / 8, 1.0 / 2,   2.0 / 3,  3.0 / 4,  1,        4.0 / 3,  3.0 / 2,  2,       3,       4};

GuiPaneEffectBand::GuiPaneEffectBand() = default;

// The offsets are sparse because each parameter is followed by a gap, so an offset inside a gap,
// such as 16 after the cutoff's 15, ends in the default case.
direzi::ControlInterface* GuiPaneEffectBand::use_ctrl(int offset) {
  switch (offset) {
    case OFS_DELAY_TIME: return &_delay_time._ctrl;
    case OFS_FILT_TYPE: return &_filt_type._ctrl;
    case OFS_CUTOFF: return &_cutoff._ctrl;
    case OFS_FATNESS: return &_fatness._ctrl;
    case OFS_RES: return &_res._ctrl;
    case OFS_DIST_TYPE: return &_dist_type._ctrl;
    case OFS_DIST_GAIN: return &_dist_gain._ctrl;
    case OFS_DIST_DENS: return &_dist_dens._ctrl;
    case OFS_BAND_WETDRY: return &_band_wetdry._ctrl;
    case OFS_BAND_GAIN: return &_band_gain._ctrl;
    case OFS_BAND_PAN: return &_band_pan._ctrl;
    default: return nullptr;
  }
}

// Keeps the same cases as use_ctrl. attach_mirror_mgrs uses the result for its eleven offsets
// without a null test, so a case removed here must leave that list as well.
rezi::MainParamCtrlListener* GuiPaneEffectBand::use_listener(int offset) {
  switch (offset) {
    case OFS_DELAY_TIME: return &_delay_time._listener;
    case OFS_FILT_TYPE: return &_filt_type._listener;
    case OFS_CUTOFF: return &_cutoff._listener;
    case OFS_FATNESS: return &_fatness._listener;
    case OFS_RES: return &_res._listener;
    case OFS_DIST_TYPE: return &_dist_type._listener;
    case OFS_DIST_GAIN: return &_dist_gain._listener;
    case OFS_DIST_DENS: return &_dist_dens._listener;
    case OFS_BAND_WETDRY: return &_band_wetdry._listener;
    case OFS_BAND_GAIN: return &_band_gain._listener;
    case OFS_BAND_PAN: return &_band_pan._listener;
    default: return nullptr;
  }
}

// The index is tested before any member is written. A refused band that was never bound therefore
// keeps index -1, and its build() returns -1 too.
int GuiPaneEffectBand::init(FBTessalyGui& gui, int band_index) {
  if (band_index < 0 || band_index >= NBR_BAND) {
    return -1;
  }
  _band_index = band_index;
  // Band 2 gets 652 + 141 * 2 = 934, so its cutoff is parameter 934 + 15 = 949.
  _param_base = PARAM_FIRST + PARAM_STRIDE * band_index;
  _gui_ptr = &gui;

  pane_bind_mod(gui, _delay_time, _param_base + OFS_DELAY_TIME);
  pane_bind_mod(gui, _cutoff, _param_base + OFS_CUTOFF);
  pane_bind_mod(gui, _fatness, _param_base + OFS_FATNESS);
  pane_bind_mod(gui, _res, _param_base + OFS_RES);
  // The one editor of the band bound plain; the other ten take the modulated binding.
  pane_bind_plain(gui, _filt_type, _param_base + OFS_FILT_TYPE);
  pane_bind_mod(gui, _dist_gain, _param_base + OFS_DIST_GAIN);
  pane_bind_mod(gui, _dist_type, _param_base + OFS_DIST_TYPE);
  pane_bind_mod(gui, _dist_dens, _param_base + OFS_DIST_DENS);
  pane_bind_mod(gui, _band_gain, _param_base + OFS_BAND_GAIN);
  pane_bind_mod(gui, _band_pan, _param_base + OFS_BAND_PAN);
  pane_bind_mod(gui, _band_wetdry, _param_base + OFS_BAND_WETDRY);

  // The filter type and the dry/wet knob are not handed over. The filter-type and distortion-gain
  // listeners receive this same manager during the build, after it has been filled here.
  _band_ctrl_mgr.init(_delay_time._ctrl, _cutoff._ctrl, _res._ctrl, _fatness._ctrl, _dist_gain._ctrl,
                      _dist_type._ctrl, _dist_dens._ctrl, _band_gain._ctrl, _band_pan._ctrl);
  return 0;
}

// Needs init() to have run, as the gui pointer is used untested. The listener gets its meter, type
// and band before it is attached, so the meter never holds a half-configured one.
void GuiPaneEffectBand::attach_meter(direzi::ControlInterface& meter, VuMeterBandListener& listener, int type,
                                     direzi::CtrlGroupItem& group) {
  FBTessalyDsp* dsp_ptr = dynamic_cast<FBTessalyDsp*>(_gui_ptr->get_dsp());
  listener.set_ci(meter);
  listener.set_type(type);
  // The cast gives null when the gui has no DSP or one of another class; the meter is still
  // attached and placed, but its listener is given no DSP.
  if (dsp_ptr != nullptr) listener.set_dsp(*dsp_ptr);
  listener.set_index_band(_band_index);
  meter.set_listener(&listener);
  group.push_back(meter);
}

void GuiPaneEffectBand::place_filt_type(direzi::CtrlGroupItem& group) {
  // A tiny box around the origin is enough for the composite, because its switches get coordinates
  // of their own in arrange_filt_type. Placed at (2, 2), the box runs from 1 to 3.
  _filt_type._ctrl.set_box(direzi::Rect(-1, -1, 1, 1));
  pane_place(*_gui_ptr, _filt_type, _param_base + OFS_FILT_TYPE, 2, 2, group);
}

void GuiPaneEffectBand::arrange_filt_type(direzi::CtrlGroupItem& group) {
  fb_lib::FilterTypeCtrl& ftc = _filt_type._ctrl;
  const direzi::Coord2D ofs(_filt_type_offset_arr[_band_index][0], _filt_type_offset_arr[_band_index][1]);
  // Band 2 has the offset (-2, 0), which moves the type switch from (130, 12) to (128, 12); band 0
  // has (0, -1) and gets (130, 11).
  ftc.use_type_switch().set_rel_coord(direzi::Coord2D(TYPE_CTRL_X, TYPE_CTRL_Y) + ofs);
  // Both sub-type switches share one spot, and the four slope switches share another, so a change
  // of place has to go to the whole set.
  const direzi::Coord2D sub_type_pos = direzi::Coord2D(SUB_TYPE_CTRL_X, SUB_TYPE_CTRL_Y) + ofs;
  ftc.use_bq_sub_type_switch().set_rel_coord(sub_type_pos);
  ftc.use_cb_sub_type_switch().set_rel_coord(sub_type_pos);
  const direzi::Coord2D slope_pos = direzi::Coord2D(SLOPE_CTRL_X, SLOPE_CTRL_Y) + ofs;
  ftc.use_slope_6122436_switch().set_rel_coord(slope_pos);
  ftc.use_slope_122436_switch().set_rel_coord(slope_pos);
  ftc.use_slope_2p4p_switch().set_rel_coord(slope_pos);
  ftc.use_slope_61218_switch().set_rel_coord(slope_pos);
  // The switches need their set-ups and coordinates by this point, since the control is now
  // initialised into the group and built. Its label is styled last.
  _filt_type._listener.init(ftc, _band_ctrl_mgr);
  ftc.init(group);
  ftc.build();
  setup_fatness_tb(ftc.use_label_tb());
}

void GuiPaneEffectBand::setup_fatness_tb(direzi::TextBox& tb) {
  FBTessalyGui& gui = *_gui_ptr;
  // Without a font in slot 1 the box keeps the font it already has.
  if (gui.get_font(1) != nullptr) {
    tb.set_font(*gui.get_font(1));
  }
  tb.set_text_hot_point(direzi::Coord2D(0, 0));
  tb.set_editable_flag(false);
  tb.set_frame_size(direzi::Coord2D(FATNESS_TB_W, FATNESS_TB_H));
  tb.set_justification(direzi::TextFrame::Justification_CENTER);
  tb.set_font_color(FATNESS_COLOR);
  tb.set_text("1234567");
  tb.set_box(direzi::Rect(FATNESS_TB_BOX_L, FATNESS_TB_BOX_T, FATNESS_TB_BOX_R, FATNESS_TB_BOX_B));
  const char* bkg_0 = FATNESS_TB_BKG_PIC_0;
  const char* mask_0 = FATNESS_TB_MASK_PIC_0;
  // The picture names are edition constants. An edition that sets one to null leaves the box
  // without that background or mask.
  if (bkg_0 != nullptr) tb.set_background(gui.get_pic(bkg_0));
  if (mask_0 != nullptr) tb.set_mask(gui.get_pic(mask_0));
  tb.set_rel_coord(direzi::Coord2D(FATNESS_TB_X, FATNESS_TB_Y));
}

void GuiPaneEffectBand::attach_mirror_mgrs() {
  static const int mirrored_arr[] = {OFS_DELAY_TIME, OFS_CUTOFF,    OFS_FATNESS,   OFS_RES,
                                     OFS_FILT_TYPE,  OFS_DIST_GAIN, OFS_DIST_TYPE, OFS_DIST_DENS,
                                     OFS_BAND_GAIN,  OFS_BAND_PAN,  OFS_BAND_WETDRY};
  for (int offset : mirrored_arr) {
    // The manager array has one slot per offset of the stride, 141 in all, and is indexed by the
    // offset itself: the cutoff uses slot 15. Slots of offsets that are not listed stay
    // unattached.
    use_listener(offset)->set_misc_mgr(_rc_mgr_arr[offset]);
  }
  // Seven is the type switch, two sub-type switches and four slope switches, and it must match the
  // size of _filt_rc_mgr_arr.
  for (int k = 0; k < 7; ++k) {
    direzi::DefaultEventListener* sw_listener_ptr =
        dynamic_cast<direzi::DefaultEventListener*>(_filt_type._ctrl.use_switch_listener(k));
    // A switch whose listener is missing or of another class is skipped, and its manager then gets
    // no listener either.
    if (sw_listener_ptr != nullptr) {
      sw_listener_ptr->set_misc_mgr(_filt_rc_mgr_arr[k]);
      // All the switch managers point at the single filter-type listener, as the switches together
      // edit one parameter.
      _filt_rc_mgr_arr[k].set_listener_ptr(&_filt_type._listener);
    }
  }
}

void GuiPaneEffectBand::change_time_unit(const rezi::TimeUnit& unit) {
  _delay_time._mgr.change_time_unit(unit);
  // The delay time needs the unit twice, in its manager and in its listener. The listener is
  // reached through its unit-sensitive base.
  static_cast<rezi::TimeUnitSensitiveInterface&>(_delay_time._listener).change_time_unit(unit);
  _cutoff._mgr.change_time_unit(unit);
  _fatness._mgr.change_time_unit(unit);
  _res._mgr.change_time_unit(unit);
  _dist_gain._mgr.change_time_unit(unit);
  _dist_type._mgr.change_time_unit(unit);
  _dist_dens._mgr.change_time_unit(unit);
  _band_gain._mgr.change_time_unit(unit);
  _band_pan._mgr.change_time_unit(unit);
  // Comes last, when both the manager and the listener hold the new unit; an earlier update could
  // still show the old one.
  _delay_time._listener.update_display();
}

void GuiPaneEffectBand::change_freq_unit(const rezi::FreqUnit& unit) {
  _cutoff._listener.set_freq_unit(unit);
  _cutoff._listener.update_display();
}

// The first answer always applies, so a mono output greys the pan knob from the start.
void GuiPaneEffectBand::notify_band_path_changed() {
  // Any missing link in the chain ends the call before the flags are touched, so the next notice
  // asks again as if this one had not come.
  if (_gui_ptr == nullptr || _gui_ptr->get_dsp() == nullptr || _gui_ptr->get_dsp()->get_host() == nullptr) {
    return;
  }
  const bool stereo = _gui_ptr->get_dsp()->get_host()->is_output_connected(0, 1);
  // _stereo_out_flag starts as false, so a first mono answer would look unchanged and be dropped.
  // The known flag prevents that; later equal answers are skipped.
  if (_stereo_known_flag && stereo == _stereo_out_flag) {
    return;
  }
  _stereo_known_flag = true;
  _stereo_out_flag = stereo;
  _band_ctrl_mgr.set_ctrl_transparent(GuiBandCtrlMgr::BAND_PAN, !stereo);
}

void GuiPaneEffectBand::notify_delay_link(bool linked) {
  // Linking greys the delay knobs of bands 1 to 3, while band 0 keeps its knob usable.
  if (_band_index != 0) {
    _band_ctrl_mgr.set_ctrl_transparent(GuiBandCtrlMgr::DELAY, linked);
  }
}

void GuiPaneEffectBand::notify_freq_link(bool linked) {
  // Same rule as for the delay: band 0's cutoff knob stays usable while the others are greyed.
  if (_band_index != 0) {
    _band_ctrl_mgr.set_ctrl_transparent(GuiBandCtrlMgr::CUTOFF, linked);
  }
}

int GuiPaneEffectGlob::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  pane_bind_plain(gui, _delay_lnk, PARAM_DELAY_LNK);
  pane_bind_plain(gui, _cutoff_lnk, PARAM_CUTOFF_LNK);
  pane_bind_plain(gui, _cutoff_lnk_mode, PARAM_CUTOFF_LNK_MODE);
  pane_bind_mod(gui, _cutoff_lnk_val, PARAM_CUTOFF_LNK_VAL);
  // The link managers get the gui here, before attach_link_mgrs connects them to the flip-flops at
  // the end of the build.
  _delay_link_mgr.init(gui);
  _freq_link_mgr.init(gui);
  return 0;
}

void GuiPaneEffectGlob::attach_link_mgrs() {
  _delay_lnk._listener.set_misc_mgr(_delay_link_mgr);
  _cutoff_lnk._listener.set_misc_mgr(_freq_link_mgr);
}

// The link value is the only editor of this part with the modulated binding; the three flip-flops
// are bound plain and receive no time unit.
void GuiPaneEffectGlob::change_time_unit(const rezi::TimeUnit& unit) { _cutoff_lnk_val._mgr.change_time_unit(unit); }

int GuiPaneEffect::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  for (int b = 0; b < NBR_BAND; ++b) {
    // b stays within 0 to 3, so the band's index test always passes here.
    const int ret = _band_arr[b].init(gui, b);
    if (ret != 0) return ret;
  }
  const int ret = _glob.init(gui);
  if (ret != 0) return ret;
  return _path.init(gui);
}

int GuiPaneEffect::build(GuiPaneLayout& layout) {
  // The bands go first. The global part places its controls in band 3's group, so they follow that
  // band's own controls there.
  for (GuiPaneEffectBand& band : _band_arr) {
    const int ret = band.build(layout);
    if (ret != 0) return ret;
  }
  int ret = _glob.build(layout);
  if (ret != 0) return ret;
  return _path.build(layout);
}

void GuiPaneEffect::show() {
  for (GuiPaneEffectBand& band : _band_arr) band.show();
}

void GuiPaneEffect::hide() {
  for (GuiPaneEffectBand& band : _band_arr) band.hide();
}

void GuiPaneEffect::change_time_unit(const rezi::TimeUnit& unit) {
  for (GuiPaneEffectBand& band : _band_arr) band.change_time_unit(unit);
  _glob.change_time_unit(unit);
}

void GuiPaneEffect::change_freq_unit(const rezi::FreqUnit& unit) {
  for (GuiPaneEffectBand& band : _band_arr) band.change_freq_unit(unit);
}

void GuiPaneEffect::notify_band_path_changed() {
  for (GuiPaneEffectBand& band : _band_arr) band.notify_band_path_changed();
  _path.notify_band_path_changed();
}

void GuiPaneEffect::notify_delay_link(bool linked) {
  for (GuiPaneEffectBand& band : _band_arr) band.notify_delay_link(linked);
  // In this edition show_delay_link does nothing, both for the bands and for the global part, so
  // only the greying above has an effect.
  for (GuiPaneEffectBand& band : _band_arr) band.show_delay_link(linked);
  _glob.notify_delay_link(linked);
}

void GuiPaneEffect::notify_freq_link(bool linked) {
  for (GuiPaneEffectBand& band : _band_arr) band.notify_freq_link(linked);
  for (GuiPaneEffectBand& band : _band_arr) band.show_freq_link(linked);
  _glob.notify_freq_link(linked);
}
