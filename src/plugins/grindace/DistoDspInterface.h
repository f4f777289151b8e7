#pragma once
// One distortion processor, as the band distortion module, the input pre-distortion and the
// wrappers drive it. Callers go through the public forms; implementations override the do_ ones.
//
// Calling contract: a processor is usable right after construction; after a rate change callers
// send set_sample_freq() then update(), after parameter changes the setters then update(), before
// the next block. Block forms get at least one sample. All calls on one processor come from one
// thread at a time. Nothing but construction, destruction and make_room() allocates or locks:
// make_room() (the host's thread, where it sets the rate) prepares a processor for every rate up
// to the one given, which it may then be sent from the audio thread.

#include <typeinfo>

class DistoDspAmpTubeLanes;
class DistoDspFreqShiftBase;
class DistoDspInterpolatorBase;

class DistoDspInterface {
public:
  virtual ~DistoDspInterface() = default;

  void set_sample_freq(float fs) { do_set_sample_freq(fs); }
  void make_room(float fs) { do_make_room(fs); }
  void process_block(float* out_ptr, const float* in_ptr, long nbr_spl) { do_process_block(out_ptr, in_ptr, nbr_spl); }
  void process_block(float* data_ptr, long nbr_spl) { do_process_block(data_ptr, nbr_spl); }
  // process_block(a_ptr, n) on this processor and process_block(b_ptr, n) on other, in place;
  // processors of one kind may run the two together.
  void process_block_pair(DistoDspInterface& other, float* a_ptr, float* b_ptr, long nbr_spl) {
    do_process_block_pair(other, a_ptr, b_ptr, nbr_spl);
  }
  // d[0]->process_block_pair(*d[1], p[0], p[1], n) and d[2]->process_block_pair(*d[3], p[2], p[3],
  // n), in place: two stereo pairs, which processors of one family may run as four together.
  static void process_block_quad(DistoDspInterface* const d[4], float* const p[4], long nbr_spl) {
    d[0]->do_process_block_quad(d, p, nbr_spl);
  }
  // process_block_quad(d, p, n) and d[4]->process_block_pair(*d[5], p[4], p[5], n), in place:
  // three stereo pairs, which processors of one family may run side by side.
  static void process_block_quad_pair(DistoDspInterface* const d[6], float* const p[6], long nbr_spl) {
    d[0]->do_process_block_quad_pair(d, p, nbr_spl);
  }
  // process_block_quad(d, p, n) and process_block_quad(d + 4, p + 4, n), in place: four stereo
  // pairs, which processors of one family may run as eight together.
  static void process_block_octet(DistoDspInterface* const d[8], float* const p[8], long nbr_spl) {
    d[0]->do_process_block_octet(d, p, nbr_spl);
  }
  // The processor a wrapper hands whole blocks to, in place, as things stand, and the gain it then
  // scales them by; nullptr when it does more than that.
  DistoDspInterface* use_whole_block_inner(float& gain) {
    gain = _whole_gain;
    return _whole_inner;
  }
  // This processor as one of the frequency-shifter family, or nullptr (defined with the family,
  // in DistoDspFreqShift2.h).
  inline DistoDspFreqShiftBase* use_freq_shift();
  // This processor as one of the "3x" family, or nullptr (defined with the family, in
  // DistoDspAmpTubeLanes.h).
  inline DistoDspAmpTubeLanes* use_tube_lanes();
  // This processor as a wrapper of a "3x" type whose pre-gain ramps a block of six may take as
  // table lanes, or nullptr (defined with the wrapper, in DistoDspInterpolator.h).
  inline DistoDspInterpolatorBase* use_lane_ramp();
  float process_sample(float x) { return do_process_sample(x); }
  float process_sample_tube(float x) { return do_process_sample_tube(x); }
  void clear_buffers() { do_clear_buffers(); }
  void set_pre_gain(float gain) { do_set_pre_gain(gain); }
  void set_bias(float bias) { do_set_bias(bias); }
  bool has_bias() const { return do_has_bias(); }
  void set_additional_parameter(float param) { do_set_additional_parameter(param); }
  bool has_additional_parameter() const { return do_has_additional_parameter(); }
  void update() { do_update(); }

protected:
  // other as a T when it is of the very class of self, a T, else null: a pair's check that its
  // second processor is of its kind, without the walk of a dynamic_cast.
  template <class T>
  static T* same_kind(DistoDspInterface& other, const T& self) {
    return (typeid(other) == typeid(self)) ? static_cast<T*>(&other) : nullptr;
  }

  virtual void do_set_sample_freq(float fs) = 0;
  // Processors whose memory depends on the rate grow it here; the wrappers pass it on.
  virtual void do_make_room(float /*fs*/) {}
  virtual void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) = 0;
  virtual void do_process_block(float* data_ptr, long nbr_spl) = 0;
  virtual void do_process_block_pair(DistoDspInterface& other, float* a_ptr, float* b_ptr, long nbr_spl) {
    process_block(a_ptr, nbr_spl);
    other.process_block(b_ptr, nbr_spl);
  }
  // d[0] is this processor.
  virtual void do_process_block_quad(DistoDspInterface* const d[4], float* const p[4], long nbr_spl) {
    d[0]->process_block_pair(*d[1], p[0], p[1], nbr_spl);
    d[2]->process_block_pair(*d[3], p[2], p[3], nbr_spl);
  }
  // d[0] is this processor.
  virtual void do_process_block_quad_pair(DistoDspInterface* const d[6], float* const p[6], long nbr_spl) {
    process_block_quad(d, p, nbr_spl);
    d[4]->process_block_pair(*d[5], p[4], p[5], nbr_spl);
  }
  // d[0] is this processor.
  virtual void do_process_block_octet(DistoDspInterface* const d[8], float* const p[8], long nbr_spl) {
    process_block_quad(d, p, nbr_spl);
    process_block_quad(d + 4, p + 4, nbr_spl);
  }
  virtual float do_process_sample(float x) = 0;
  // The transfer alone, without the processor's own pre-gain and bias: the tube stage supplies
  // them itself.
  virtual float do_process_sample_tube(float x) = 0;
  virtual void do_clear_buffers() = 0;
  virtual void do_set_pre_gain(float gain) = 0;
  virtual void do_set_bias(float /*bias*/) {}
  virtual bool do_has_bias() const { return false; }
  virtual void do_set_additional_parameter(float /*param*/) {}
  virtual bool do_has_additional_parameter() const { return false; }
  virtual void do_update() {}

  // The family the processor's class belongs to, set by the family's constructor: the blocks of
  // four and eight ask every processor for its family, a member read rather than a virtual call.
  enum class Family : unsigned char { OTHER, FREQ_SHIFT, TUBE_LANES, LANE_RAMP_WRAPPER };
  Family _family = Family::OTHER;
  // What use_whole_block_inner gives, kept by a wrapper as its state changes: the blocks of four
  // and eight ask every processor, a member read rather than a virtual call.
  DistoDspInterface* _whole_inner = nullptr;
  float _whole_gain = 1;
};
