#pragma once

namespace rezi {

// A product's factory presets of per-parameter MIDI control: a list of presets ended by one
// whose entry table is null; each entry table is ended by an entry with a negative parameter.
class MPCPresetConf {
public:
  struct Entry {
    int _param;
    int _src;    // 0..20
    int _curve;  // 0..25
    double _lvl;
  };
  struct ConfData {
    const Entry* _entry_arr;
    const char* _name;
  };

  explicit MPCPresetConf(const ConfData* conf_list) : _conf_list(conf_list) {}
  virtual ~MPCPresetConf() = default;

  int get_nbr_presets() const {
    int n = 0;
    while (_conf_list != nullptr && _conf_list[n]._entry_arr != nullptr) ++n;
    return n;
  }
  const ConfData& use_conf_data(int index) const { return _conf_list[index]; }

private:
  const ConfData* _conf_list;
};

}  // namespace rezi
