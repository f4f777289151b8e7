#pragma once
// The keyboard morph toolkit's algorithms: a range of keys of one MIDI channel given to an
// algorithm that selects, morphs, modulates or mutates programs. Audio thread only.

namespace rezi {

class BankManager;
class DspInterface;
class PMorpherCmdInterface;
class PresetMutatorInterface;
class TessLedMgrDspInterface;

class TessAlgoInterface {
public:
  virtual ~TessAlgoInterface() = default;

  virtual void do_set_sample_freq(float fs) = 0;
  virtual void do_tick(long nbr_spl) = 0;
  // False for an algorithm whose do_tick does nothing, so that its manager makes no call.
  virtual bool do_has_tick() const { return true; }
  // Key counted from 0; velocity the 7-bit value / 64 (0 to 1.984375).
  virtual void do_send_key_down(int key, float velo) = 0;
  virtual void do_send_key_up(int key, float velo) = 0;
  // Modulation wheel, the 7-bit value / 128.
  virtual void do_send_modifier(float val) = 0;
  virtual void do_reset() = 0;
  virtual bool do_is_capturing_modifier() const { return false; }
  virtual int do_get_key_range() const = 0;
  virtual void do_activate(bool flag) = 0;
};

}  // namespace rezi

// Maximum morph time (seconds) and velocity sensitivity (0 to 1) of an algorithm.
class TessAlgoCfgInterface {
public:
  virtual ~TessAlgoCfgInterface() = default;
  virtual void do_set_max_morph_time(float t) = 0;
  virtual float do_get_max_morph_time() const = 0;
  virtual void do_set_sensibility(float s) = 0;
  virtual float do_get_sensibility() const = 0;
};

namespace rezi {

// The services an algorithm acts through; it owns none of them.
class TessToolkit {
public:
  TessToolkit() = default;
  TessToolkit(const TessToolkit&) = default;
  TessToolkit& operator=(const TessToolkit&) = default;
  virtual ~TessToolkit() = default;

  void init(DspInterface& dsp, BankManager& bank, PMorpherCmdInterface& morpher, TessLedMgrDspInterface& leds) {
    _dsp = &dsp;
    _bank = &bank;
    _morpher = &morpher;
    _leds = &leds;
  }
  void init(DspInterface& dsp, BankManager& bank, PMorpherCmdInterface& morpher, PresetMutatorInterface& mutator,
            TessLedMgrDspInterface& leds) {
    init(dsp, bank, morpher, leds);
    _mutator = &mutator;
  }
  void restore() { *this = TessToolkit(); }

  PMorpherCmdInterface* use_morpher() const { return _morpher; }
  DspInterface* use_dsp() const { return _dsp; }
  BankManager* use_bank() const { return _bank; }
  PresetMutatorInterface* use_mutator() const { return _mutator; }
  TessLedMgrDspInterface* use_led_mgr() const { return _leds; }

private:
  PMorpherCmdInterface* _morpher = nullptr;
  DspInterface* _dsp = nullptr;
  BankManager* _bank = nullptr;
  PresetMutatorInterface* _mutator = nullptr;
  TessLedMgrDspInterface* _leds = nullptr;
};

class TessAlgoBase : public virtual TessAlgoInterface, public virtual TessAlgoCfgInterface {
public:
  ~TessAlgoBase() override = default;

  void set_toolkit(const TessToolkit& toolkit) { _toolkit = toolkit; }
  void init() { do_init(); }
  void restore() {
    do_restore();
    _toolkit.restore();
  }

  void do_set_max_morph_time(float t) override { _max_morph_time = t; }
  float do_get_max_morph_time() const override { return _max_morph_time; }
  void do_set_sensibility(float s) override { _sensitivity = s; }
  float do_get_sensibility() const override { return _sensitivity; }

  // The glide time of a key pressed with velocity v: e + (M − e) × (2 − v) × 0.5 with
  // e = (1 − s) × M, M the maximum morph time and s the sensitivity.
  float compute_morph_time(float velo) const {
    const float e = (1.0f - _sensitivity) * _max_morph_time;
    return e + (_max_morph_time - e) * (2.0f - velo) * 0.5f;
  }

protected:
  virtual void do_init() = 0;
  virtual void do_restore() = 0;

  const TessToolkit& use_toolkit() const { return _toolkit; }

private:
  TessToolkit _toolkit;
  float _max_morph_time = 1.0f;
  float _sensitivity = 1.0f;
};

}  // namespace rezi
