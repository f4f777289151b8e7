#pragma once

#include <string>
#include <vector>

namespace rezi {

// An audio pin of a DSP: its display name and the names of its channels.
class PinProperty {
public:
  PinProperty() : _chn_names(1) {}
  explicit PinProperty(int nbr_chn) : _chn_names(check_count(nbr_chn)) {}

  const std::string& get_name() const { return _name; }
  void set_name(const std::string& name) { _name = name; }

  int get_nbr_chn() const { return static_cast<int>(_chn_names.size()); }
  void set_nbr_chn(int nbr_chn) { _chn_names.resize(check_count(nbr_chn)); }
  const std::string& get_chn_name(int chn) const { return _chn_names[std::size_t(chn)]; }
  void set_chn_name(int chn, const std::string& name) { _chn_names[std::size_t(chn)] = name; }
  // The names of a stereo pin: the pin's, then its left and right channel's.
  void set_stereo_names(const std::string& name, const std::string& left, const std::string& right) {
    set_name(name);
    set_chn_name(0, left);
    set_chn_name(1, right);
  }

private:
  static std::size_t check_count(int nbr_chn);

  std::string _name;
  std::vector<std::string> _chn_names;
};

}  // namespace rezi
