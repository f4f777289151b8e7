/*
 * Plays a sample through one of three engines (free playback and two kinds of sync) and turns
 * modulated parameters into the pitches, positions and speeds they need. For each block, tick
 * moves the parameters on and runs the updates whose flags are up; render then wraps the play
 * position, fills the output in chunks, passes them through the compressor and moves the sync
 * position on. Pitches count 65536 to the octave, and positions are 32.32 fixed point in level-0
 * samples. Pitches go only to the current engine, so a change of mode or style has to send them
 * again.
 */
#include "synquell/OscWrapper.h"

#include <cmath>
#include <initializer_list>

#include "dsp/OnePole.h"
#include "rezi/PluginInternal.h"
#include "synquell/FullFbtParamBase.h"
#include "synquell/ParamOsc.h"
#include "synquell/SynthFlags.h"

namespace {

using dsp::osc_sync_detail::double_to_fix;

constexpr double PITCH_PER_LN = 94548.4621996991;  // 65536 / ln 2
// Note 0 lies 69 semitones below 440 Hz: -69 / 12 * ln 2.
constexpr double LN_NOTE_0_OVER_440 = -3.985596288219685;
// One unit under seven octaves (7 * 65536 - 1).
constexpr std::int64_t MAX_SLAVE_PITCH = 0x6FFFF;

// Shifts as unsigned, since a left shift of a negative signed value is not defined in every C++
// standard.
std::int64_t shl(std::int64_t v, int n) { return std::int64_t(std::uint64_t(v) << n); }

// Nearest integer, halves upward.
std::int64_t nearest(double v) { return std::int64_t(std::rint(2 * v + 0.5)) >> 1; }
// The same in single precision. 2.5 becomes 5.5, rounds to 6 and halves to 3; -2.5 becomes -4.5,
// rounds to -4 and halves to -2.
std::int64_t nearest_flt(float v) { return std::int64_t(std::rint(2 * v + 0.5f)) >> 1; }

// The engines take an int, so a pitch out of range is held at the limit, where a plain cast would
// wrap it round.
int clip_pitch(std::int64_t p) {
  return int(p < INT32_MIN ? INT32_MIN : (p > INT32_MAX ? INT32_MAX : p));
}

// Integer part brought into 0 .. len - 1 (0 when len is below 1), fraction kept.
std::int64_t wrap_pos(std::int64_t pos, std::int64_t len) {
  // The shift rounds down, so a negative position still has a positive fraction: -0.25 is i = -1
  // with 0.75. With len = 100 it comes out as 99.75.
  std::int64_t i = pos >> 32;
  if (i >= 0 && i < len) return pos;
  if (len < 1) {
    i = 0;
  } else {
    i %= len;
    // The remainder keeps the sign of i, hence the correction for negative positions.
    if (i < 0) i += len;
  }
  return shl(i, 32) + std::int64_t(std::uint32_t(pos));
}

// A head's position in level-0 units.
std::int64_t get_level_0_pos(const OscSpl& head) { return shl(head.get_pos(), head.get_level()); }
// A head counts in samples of its own level, each worth 2^level samples of level 0: at level 2,
// position 1000 is stored as 250.
void set_level_0_pos(OscSpl& head, std::int64_t pos) { head.set_pos(pos >> head.get_level()); }

// The synced engines keep the slave step and the sync position and speed at the level of the
// head that sets the level.
void follow_head_level(dsp::osc_sync_detail::SyncState& sync, const OscSpl& head) {
  const int lvl = head.get_level();
  sync.set_step_copy(head.get_step());
  sync.set_sync_pos_lvl(sync.get_sync_pos() >> lvl);
  sync.set_sync_speed_lvl(sync.get_sync_speed() >> lvl);
}

// Both copies must change together: the full one is the source from which follow_head_level
// derives the other when the level changes.
void set_sync_pos_at_level(dsp::osc_sync_detail::SyncState& sync, const OscSpl& head, std::int64_t pos) {
  sync.set_sync_pos(pos);
  sync.set_sync_pos_lvl(pos >> head.get_level());
}

void set_sync_speed_at_level(dsp::osc_sync_detail::SyncState& sync, const OscSpl& head, std::int64_t spd) {
  sync.set_sync_speed(spd);
  sync.set_sync_speed_lvl(spd >> head.get_level());
}

}  // namespace

// Free playback

void OscWrapperNorm::do_get_slave_pos(std::int64_t& pos) const { pos = get_level_0_pos(_osc); }

void OscWrapperNorm::do_set_slave_pos(std::int64_t pos) { set_level_0_pos(_osc, pos); }

// Hard sync

void OscWrapperSync::do_set_master_pitch(int pitch) {
  _osc.set_master_pitch(pitch);
  _osc.update_master_pitch();
}

void OscWrapperSync::do_set_slave_pitch(int pitch) {
  OscSpl& head = _osc.use_osc();
  // The pitch goes in first, because the step and level copied next are read back from the head.
  head.set_pitch(pitch);
  follow_head_level(_osc, head);
}

void OscWrapperSync::do_set_sync_pos(std::int64_t pos) { set_sync_pos_at_level(_osc, _osc.use_osc(), pos); }

void OscWrapperSync::do_set_sync_speed(std::int64_t spd) { set_sync_speed_at_level(_osc, _osc.use_osc(), spd); }

void OscWrapperSync::do_get_slave_pos(std::int64_t& pos) const { pos = get_level_0_pos(_osc.use_osc()); }

void OscWrapperSync::do_set_slave_pos(std::int64_t pos) { set_level_0_pos(_osc.use_osc(), pos); }

// Cross-fade sync

void OscWrapperFade::do_set_sample_data(const SplData& data) {
  // Both heads need the sample, since either can be the active one.
  _osc.use_osc(0).set_sample_data(data);
  _osc.use_osc(1).set_sample_data(data);
}

void OscWrapperFade::do_set_base_pitch(int pitch) {
  // The master pitch alone is compared before the period is recomputed, so the period must
  // follow the reference here, or it keeps the old rate's length.
  if (pitch == _osc.get_ref_pitch()) return;
  _osc.set_ref_pitch(pitch);
  _osc.update_master_pitch();
}

void OscWrapperFade::do_set_master_pitch(int pitch) {
  if (pitch == _osc.get_master_pitch()) return;
  _osc.set_master_pitch(pitch);
  _osc.update_master_pitch();
}

void OscWrapperFade::do_set_slave_pitch(int pitch) {
  // Both heads get the same pitch, so head 0 can stand for the pair when the level, step and
  // length are read.
  _osc.use_osc(0).set_pitch(pitch);
  _osc.use_osc(1).set_pitch(pitch);
  const OscSpl& head = _osc.use_osc(0);
  follow_head_level(_osc, head);
  _osc.set_level_len(head.get_cur_len());
}

void OscWrapperFade::do_set_sync_pos(std::int64_t pos) { set_sync_pos_at_level(_osc, _osc.use_osc(0), pos); }

void OscWrapperFade::do_set_sync_speed(std::int64_t spd) { set_sync_speed_at_level(_osc, _osc.use_osc(0), spd); }

// The position belongs to the head now active, unlike the level data, which is taken from head 0.
void OscWrapperFade::do_get_slave_pos(std::int64_t& pos) const { pos = get_level_0_pos(_osc.use_osc(_osc.get_active())); }

void OscWrapperFade::do_set_slave_pos(std::int64_t pos) { set_level_0_pos(_osc.use_osc(_osc.get_active()), pos); }

void OscWrapperFade::do_process_block(std::int32_t out[], long nbr_spl) {
  _osc.wrap_osc_pos();
  _osc.process_block(out, nbr_spl);
}

// The oscillator

OscWrapperMulti::OscWrapperMulti()
    : _sync_style_engine_ptr(&_step_engine),
      _cur_engine_ptr(&_step_engine),
      _phantom_arr{&_ph_master_coarse, &_ph_master_fine, &_ph_slave_coarse, &_ph_slave_fine,
                   &_ph_sync_pos,      &_ph_sync_spd,    &_ph_link_pitch,   &_ph_link_speed} {
  // Each of the flags passes its change on to _changed_flag, so tick needs a single test when
  // nothing has moved.
  for (rezi::NotificationFlagCascade& f : _flag_arr) f.set_notified(&_changed_flag);
}

int OscWrapperMulti::init(rezi::PluginInternal& plugin, FullFbtParamBase* const master_arr[NBR_PHANTOMS]) {
  // Maps each phantom to the update it needs. Coarse and fine share a flag, so moving both costs
  // one update: 0 master pitch, 1 slave pitch, 2 sync position, 3 sync speed, 4 pitch link, 5
  // speed link.
  static constexpr int FLAG_OF[NBR_PHANTOMS] = {0, 0, 1, 1, 2, 3, 4, 5};
  rezi::TimeUnit& time_unit = plugin.get_time_unit();
  for (int k = 0; k < NBR_PHANTOMS; ++k) {
    _phantom_arr[k]->set_master_param(*master_arr[k], time_unit);
    _phantom_arr[k]->set_notified(&_flag_arr[FLAG_OF[k]]);
  }
  for (ParamPhantomBase* p : _phantom_arr) plugin.register_tempo(*p);
  return 0;
}

void OscWrapperMulti::set_sample_freq(float fs) {
  _sample_freq = fs;
  _compressor.set_sample_freq(fs);
  for (ParamPhantomBase* p : _phantom_arr) p->set_sample_freq(fs);
  // The reference comes first: the next two updates read the pitch limit and the rate pitch it
  // computes.
  update_ref_pitch();
  update_pitch_transp();
  update_pbk_transp();
  apply_sync_speed();
}

bool OscWrapperMulti::set_sample_data(const SplData& data, float sample_freq) {
  // A refused sample changes nothing, so whatever was loaded before stays in use.
  if (!(std::isfinite(sample_freq) && sample_freq > 0) || data.is_empty() || data.get_len(0) < 1) {
    return false;
  }
  _sample_flag = true;
  _spl_sample_freq = sample_freq;
  _sample_len = data.get_len(0);
  // Every engine gets the sample, not just the current one, so a later change of mode or style
  // needs no reload.
  for (OscWrapperInterface* e : {static_cast<OscWrapperInterface*>(&_step_engine),
                                 static_cast<OscWrapperInterface*>(&_fade_engine),
                                 static_cast<OscWrapperInterface*>(&_norm_engine)}) {
    e->set_sample_data(data);
    e->do_set_slave_pos(0);
    e->set_sync_pos(0);
  }
  update_ref_pitch();
  update_pitch_transp();
  update_pbk_transp();
  apply_sync_speed();
  return true;
}

void OscWrapperMulti::remove_sample_data() {
  // The flag alone silences the oscillator: render writes zeros while it is down, and the updates
  // stop short of the engines.
  _sample_flag = false;
  _sample_len = -1;
}

void OscWrapperMulti::set_playback_mode(int mode) {
  // Any value other than NORMAL counts as SYNC.
  _playback_mode = (mode == ParamOscPbkMode::NORMAL) ? ParamOscPbkMode::NORMAL : ParamOscPbkMode::SYNC;
  if (_playback_mode == ParamOscPbkMode::NORMAL) {
    // Free playback ignores the slave coarse and fine values and follows the note through the link
    // factor, which update_p2pr sets to 1.
    _slave_transp_factor = 0;
    _cur_engine_ptr = &_norm_engine;
  } else {
    _slave_transp_factor = 1;
    _cur_engine_ptr = _sync_style_engine_ptr;
  }
  // The link factor depends on the mode, so the next tick has to run update_p2pr.
  _flag_arr[4].set();
  update_cur_osc();
}

void OscWrapperMulti::set_sync_style(int style) {
  _sync_style = style;
  // An unknown style leaves the engine as it was. In normal mode the choice is only stored, and
  // set_playback_mode picks it up later.
  if (style == ParamOscSyncStyle::FADE) {
    _sync_style_engine_ptr = &_fade_engine;
  } else if (style == ParamOscSyncStyle::STEP) {
    _sync_style_engine_ptr = &_step_engine;
  }
  if (_playback_mode == ParamOscPbkMode::SYNC) _cur_engine_ptr = _sync_style_engine_ptr;
  update_cur_osc();
}

void OscWrapperMulti::set_keyboard_pitch(float pitch) {
  _keyboard_pitch = pitch;
  update_pitch_transp();
}

void OscWrapperMulti::note_on(int note, float velo) {
  for (ParamPhantomBase* p : _phantom_arr) p->note_on(note, velo);
}

void OscWrapperMulti::update_env(int index) {
  if (index >= 0 && index < NBR_PHANTOMS) _phantom_arr[index]->update_adsr();
}

void OscWrapperMulti::update_lfo(int index) {
  if (index >= 0 && index < NBR_PHANTOMS) _phantom_arr[index]->update_lfo();
}

void OscWrapperMulti::update_cur_osc() {
  // The engine just selected may hold pitches from before it was last left, so it is sent the
  // present ones.
  update_pitch_transp();
  update_pbk_transp();
  apply_sync_speed();
}

void OscWrapperMulti::update_ref_pitch() {
  if (!_sample_flag) return;
  // Makes up for differing rates: a 96 kHz sample played at 48 kHz gets 65536, one octave up, and
  // equal rates give 0.
  _sample_rate_pitch = nearest(std::log(double(_spl_sample_freq) / double(_sample_freq)) * PITCH_PER_LN);
  // The pitch of half the output rate, counted from note 0. At 48 kHz this is a little above note
  // 138. The master is then kept at least one unit below it.
  const std::int64_t ref =
      nearest(std::log((double(_sample_freq) * 0.5) / (440 * std::exp(LN_NOTE_0_OVER_440))) * PITCH_PER_LN);
  _step_engine.set_base_pitch(clip_pitch(ref));
  _fade_engine.set_base_pitch(clip_pitch(ref));
  _max_master_pitch = ref - 1;
}

void OscWrapperMulti::update_pitch_transp() {
  _note = float(val(0) + val(1)) + _keyboard_pitch;
  // 65536 / 12 units a semitone, so note 60 gives 327680, five octaves.
  _master_pitch = nearest_flt(_note * 5461.3335f);
  if (_sample_flag) {
    const std::int64_t p = (_master_pitch < _max_master_pitch) ? _master_pitch : _max_master_pitch;
    _cur_engine_ptr->do_set_master_pitch(clip_pitch(p));
  }
  // The slave pitch and the sync speed depend on _note only through their links, so they are
  // redone here only while a link is active.
  if (_link_pitch_active_flag) update_pbk_transp();
  if (_link_speed_active_flag) {
    compute_sync_speed();
    apply_sync_speed();
  }
}

void OscWrapperMulti::update_pbk_transp() {
  // The link is measured from note 60: with a factor of 1 and no transposition, note 72 gives 12 *
  // 5461.33 = 65536, one octave up.
  _slave_transp_pitch = nearest(((val(2) + val(3)) * _slave_transp_factor + double(_note - 60) * _link_pitch_factor) *
                                5461.333333333333);
  if (_sample_flag) {
    std::int64_t slave = _slave_transp_pitch + _sample_rate_pitch;
    if (slave > MAX_SLAVE_PITCH) slave = MAX_SLAVE_PITCH;
    _cur_engine_ptr->do_set_slave_pitch(clip_pitch(slave));
  }
}

void OscWrapperMulti::update_p2pr() {
  _link_pitch_factor = (_playback_mode == ParamOscPbkMode::SYNC) ? float(val(6)) : 1.0f;
  // A factor this close to zero counts as no link, which spares the slave update on each change of
  // note.
  _link_pitch_active_flag = std::fabs(_link_pitch_factor) >= 1e-9f;
  update_pbk_transp();
}

void OscWrapperMulti::compute_sync_speed() {
  if (!_sample_flag) return;
  // Sample steps per output sample. The last constant is ln 2 / 12, so with val(7) at 1 each
  // octave above note 60 doubles the speed: equal rates, val(5) = 1 and note 72 give 2.
  const double v = (double(_spl_sample_freq) / double(_sample_freq)) * val(5) *
                   std::exp(double(_note - 60) * val(7) * 0.057762265046662105);
  _sync_speed = double_to_fix(v);
}

void OscWrapperMulti::update_sync_spd() {
  compute_sync_speed();
  apply_sync_speed();
}

void OscWrapperMulti::update_p2spsl() {
  _link_speed_active_flag = std::fabs(float(val(7))) >= 1e-9f;
  update_sync_spd();
}

void OscWrapperMulti::update_sync_pos_start() {
  if (!_sample_flag) return;
  // val(4) is a fraction of the sample: 0.5 of 1000 samples starts at 500. The running position
  // does not move until tick handles a sync reset.
  _sync_start = double_to_fix(double(_sample_len) * val(4));
}

void OscWrapperMulti::tick(long nbr_spl) {
  // The copies in the order of _phantom_arr.
  tick_phantoms(nbr_spl, _ph_master_coarse, _ph_master_fine, _ph_slave_coarse, _ph_slave_fine, _ph_sync_pos,
                _ph_sync_spd, _ph_link_pitch, _ph_link_speed);
  // Ramps are cut before the flags are read, so that the updates below already work with the new
  // note's values. Sync position and speed have their own reset.
  if (_note_on_reset_flag) {
    for (int k : {0, 1, 2, 3, 6, 7}) _phantom_arr[k]->kill_ramps();
  }
  if (_sync_reset_flag) {
    _phantom_arr[4]->kill_ramps();
    _phantom_arr[5]->kill_ramps();
  }
  if (take_flag(_changed_flag)) {
    // The pitch update goes first because later ones read _note. The two link updates come last
    // and redo the slave pitch and sync speed with the new factors, so nothing computed from an
    // old factor remains.
    if (take_flag(_flag_arr[0])) update_pitch_transp();
    if (take_flag(_flag_arr[1])) update_pbk_transp();
    if (take_flag(_flag_arr[2])) update_sync_pos_start();
    if (take_flag(_flag_arr[3])) update_sync_spd();
    if (take_flag(_flag_arr[4])) update_p2pr();
    if (take_flag(_flag_arr[5])) update_p2spsl();
  }
  if (_note_on_reset_flag) {
    _note_on_reset_flag = false;
    // A new note starts without the filter memory, level or gain left by the one before.
    _compressor.use_shelf().use_filter().clear_buffers();
    _compressor.use_follower().clear_buffers();
    _compressor.set_gain(1);
  }
  if (_sync_reset_flag) {
    _sync_reset_flag = false;
    // This has to follow the flag updates, which may just have recomputed _sync_start.
    _sync_pos = _sync_start;
    _cur_engine_ptr->set_sync_pos(_sync_start);
    _cur_engine_ptr->do_set_slave_pos(_sync_start);
    _cur_engine_ptr->trig(_sync_start);
    _cur_engine_ptr->clear_buffers();
  }
}

void OscWrapperMulti::check_and_fix_slave_pos() {
  std::int64_t pos;
  _cur_engine_ptr->do_get_slave_pos(pos);
  // _sample_len counts level-0 samples, the unit in which the engines report their position here.
  const std::int64_t fixed = wrap_pos(pos, _sample_len);
  if (fixed != pos) _cur_engine_ptr->do_set_slave_pos(fixed);
}

bool OscWrapperMulti::process_block(float out[], long nbr_spl) {
  tick(nbr_spl);
  return render(out, nbr_spl);
}

bool OscWrapperMulti::render(float out[], long nbr_spl) {
  if (!_sample_flag) {
    for (long i = 0; i < nbr_spl; ++i) out[i] = 0;
    return false;
  }
  check_and_fix_slave_pos();
  // Chunks hold at most MAX_BLOCK samples because engines may render through _int_buf. The
  // compressor runs once per chunk, so its gain ramps span a chunk, not the whole block.
  for (long pos = 0; pos < nbr_spl; pos += MAX_BLOCK) {
    const long len = (nbr_spl - pos < MAX_BLOCK) ? nbr_spl - pos : long(MAX_BLOCK);
    render_flt(out + pos, len, pos);
    _compressor.process_converted(out + pos, len);
  }
  advance_sync_pos(nbr_spl);
  return true;
}

void OscWrapperMulti::render_int(long len, long pos) {
  _cur_engine_ptr->process_block(_int_buf, len);
  // Only the first sample of a block gets this one unit. render_flt passes the same offset to the
  // step engine, and the two paths must agree.
  if (pos == 0) _int_buf[0] += 1;
}

void OscWrapperMulti::render_flt(float out[], long len, long pos) {
  if (_cur_engine_ptr == &_step_engine) {
    // This engine writes floats itself, so it is given the scale that convert would have applied.
    _step_engine.process_block_flt(out, len, _compressor.get_scale(), (pos == 0) ? 1 : 0);
  } else {
    render_int(len, pos);
    _compressor.convert(out, _int_buf, len);
  }
}

void OscWrapperMulti::advance_sync_pos(long nbr_spl) {
  // Widened before the product, so long blocks do not overflow. From 990 at speed 2, 64 samples in
  // a sample of 1000 lead to 1118, which wraps to 118.
  _sync_pos = wrap_pos(_sync_pos + std::int64_t(nbr_spl) * _sync_speed, _sample_len);
  _cur_engine_ptr->set_sync_pos(_sync_pos);
}

void OscWrapperMulti::process_block_2(OscWrapperMulti& a, float out_a[], bool& has_a, OscWrapperMulti& b,
                                      float out_b[], bool& has_b, long nbr_spl) {
  // False means both blocks are already finished, and running the shelves again would filter them
  // twice.
  if (!begin_block_2(a, out_a, has_a, b, out_b, has_b, nbr_spl)) return;
  dsp::OnePole::process_block_2(a.use_shelf_filter(), out_a, b.use_shelf_filter(), out_b, nbr_spl);
  end_block_2(a, out_a, b, out_b, nbr_spl);
}

bool OscWrapperMulti::begin_block_2(OscWrapperMulti& a, float out_a[], bool& has_a, OscWrapperMulti& b,
                                    float out_b[], bool& has_b, long nbr_spl) {
  a.tick(nbr_spl);
  if (!a._sample_flag || !b._sample_flag) {
    has_a = a.render(out_a, nbr_spl);
    // b has not been ticked yet at this point, so it takes the full process_block. Further down,
    // after b.tick, render is used instead, or its parameters would advance twice.
    has_b = b.process_block(out_b, nbr_spl);
    return false;
  }
  b.tick(nbr_spl);
  if (!b._sample_flag) {
    has_a = a.render(out_a, nbr_spl);
    has_b = b.render(out_b, nbr_spl);
    return false;
  }
  a.check_and_fix_slave_pos();
  b.check_and_fix_slave_pos();
  has_a = true;
  has_b = true;
  // A block that fits one chunk stops before the shelves, leaving the caller to run them and then
  // call end_block_2.
  if (nbr_spl > 0 && nbr_spl <= MAX_BLOCK) {
    a.render_flt(out_a, nbr_spl, 0);
    b.render_flt(out_b, nbr_spl, 0);
    return true;
  }
  // Longer blocks are finished here, because the gain step must follow the shelf chunk by chunk,
  // as in render. An empty block also ends up here and skips the loop.
  for (long pos = 0; pos < nbr_spl; pos += MAX_BLOCK) {
    const long len = (nbr_spl - pos < MAX_BLOCK) ? nbr_spl - pos : long(MAX_BLOCK);
    a.render_flt(out_a + pos, len, pos);
    b.render_flt(out_b + pos, len, pos);
    OscCompressor::process_converted_2(a._compressor, out_a + pos, b._compressor, out_b + pos, len);
  }
  a.advance_sync_pos(nbr_spl);
  b.advance_sync_pos(nbr_spl);
  return false;
}

void OscWrapperMulti::end_block_2(OscWrapperMulti& a, float out_a[], OscWrapperMulti& b, float out_b[],
                                  long nbr_spl) {
  // Valid only after begin_block_2 returned true and both shelves have run; otherwise the gain
  // would be applied and the sync positions advanced a second time.
  a._compressor.apply_gain(out_a, nbr_spl);
  b._compressor.apply_gain(out_b, nbr_spl);
  a.advance_sync_pos(nbr_spl);
  b.advance_sync_pos(nbr_spl);
}

void OscWrapperMulti::clear_buffers() {
  // All three engines are cleared, so none brings old state back when it is selected later. The
  // compressor is not touched here; tick resets it on a new note.
  _step_engine.clear_buffers();
  _fade_engine.clear_buffers();
  _norm_engine.clear_buffers();
  for (ParamPhantomBase* p : _phantom_arr) p->clear_buffers();
}
