#pragma once

#include <vector>

#include "basic/SettingClientInterface.h"

namespace basic {
class ConfKeyContentMulti;
class ConfKeyMulti;
}  // namespace basic

namespace rezi {

class DspInterface;

// The two-way map between the host's parameter order (wrapper order) and the DSP's
// registration order (natural order). It starts as the identity and is changed only through
// the settings file, as the key "parameter_reorder_map": one entry per host position, the
// natural index, "_" and the parameter's name, mangled.
class ParamReorder : public basic::SettingClientInterface {
public:
  static const char _REORDER_KEY_NAME_0[];

  void init(const DspInterface& dsp);
  void reset();

  // An index below 0 or not below the count passes unchanged.
  int map_wrap_2_nat(int index) const;
  int map_nat_2_wrap(int index) const;
  int get_nbr_param() const { return _nbr_param; }

  int save_settings(basic::ConfKeyMulti& root) override;
  int load_settings(const basic::ConfKeyMulti& root) override;

  void decode_map_key_content(const basic::ConfKeyContentMulti& content);
  void encode_map_key_content(basic::ConfKeyContentMulti& content) const;
  void complete_and_commit_new_map(std::vector<int>& wrap_2_nat, std::vector<int>& nat_2_wrap);

private:
  const DspInterface* _dsp = nullptr;
  int _nbr_param = 0;
  std::vector<int> _nat_2_wrap;
  std::vector<int> _wrap_2_nat;
};

}  // namespace rezi
