#pragma once

#include <string>

#include "rezi/PMorpher.h"
#include "rezi/PMorpherBkg.h"
#include "rezi/PluginInternal.h"

namespace rezi {

// Where the morph rate persists.
class PMorpherSettingInterface {
public:
  virtual ~PMorpherSettingInterface() = default;

protected:
  virtual int do_load_morpher_param_freq(float& rate) = 0;
  virtual void do_save_morpher_param_freq(float rate) = 0;
};

// The mixin through which a product DSP owns the program morpher and its background side. The
// morph rate is kept within the product's range and stored per user in the key store under
// "tessaly_quality".
class PMorpherDspPart : public virtual DspInterface,
                        public virtual PluginInternal,
                        public PMorpherCfInterface,
                        public PMorpherSettingInterface {
public:
  static const char KEY_NAME_0[];

  PMorpherDspPart(float min_freq, float max_freq);
  ~PMorpherDspPart() override;
  PMorpherDspPart(const PMorpherDspPart&) = delete;
  PMorpherDspPart& operator=(const PMorpherDspPart&) = delete;

  // After the parameters are registered.
  int init_morpher();
  void restore_morpher();
  // At rest (no morph under way, no final stage pending) a tick has nothing to do: the test
  // inline, the call only while a morph runs.
  void tick_morpher(int nbr_spl) {
    if (_morpher->PMorpher::is_morphing()) _morpher->do_tick(nbr_spl);
  }
  void set_sample_freq_morpher(float fs) { _morpher->_sample_freq = fs; }

  PMorpherCmdInterface* use_preset_morpher_cmd() { return _morpher; }
  const PMorpherCmdInterface* use_preset_morpher_cmd() const { return _morpher; }
  PMorpherBkg& use_preset_morpher_bkg() { return *_bkg; }
  const PMorpherBkg& use_preset_morpher_bkg() const { return *_bkg; }
  const PMorpher& use_preset_morpher() const { return *_morpher; }

protected:
  // PMorpherCfInterface: the density menu's road; the rate is used and stored as given, a rate
  // that is not a positive number is refused.
  void do_set_param_change_freq(float freq) override;
  float do_get_param_change_freq() const override;
  // PMorpherSettingInterface
  int do_load_morpher_param_freq(float& rate) override;
  void do_save_morpher_param_freq(float rate) override;

private:
  PMorpher* _morpher = nullptr;
  PMorpherBkg* _bkg = nullptr;
  std::string _pref_path;
  float _min_freq;
  float _max_freq;
};

}  // namespace rezi
