#pragma once

#include <atomic>
#include <memory>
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
//
// Hosts may map indices on any thread (parameter calls on the render thread) while the main
// thread loads a setting file. The maps are therefore immutable once published: a change
// publishes a new pair through one pointer, and the main thread frees the pairs it replaced
// once no reader is inside a lookup (at the next change or release_old_maps).
class ParamReorder : public basic::SettingClientInterface {
public:
  static const char _REORDER_KEY_NAME_0[];

  ParamReorder();
  ~ParamReorder() override;
  ParamReorder(const ParamReorder&) = delete;
  ParamReorder& operator=(const ParamReorder&) = delete;

  // Main thread.
  void init(const DspInterface& dsp);
  void reset();
  // Frees the replaced maps when no lookup is under way; the adapter's idle timer calls it.
  void release_old_maps();

  // Any thread. An index below 0 or not below the count passes unchanged.
  int map_wrap_2_nat(int index) const;
  int map_nat_2_wrap(int index) const;
  int get_nbr_param() const;

  int save_settings(basic::ConfKeyMulti& root) override;
  int load_settings(const basic::ConfKeyMulti& root) override;

  void decode_map_key_content(const basic::ConfKeyContentMulti& content);
  void encode_map_key_content(basic::ConfKeyContentMulti& content) const;
  void complete_and_commit_new_map(std::vector<int>& wrap_2_nat, std::vector<int>& nat_2_wrap);

private:
  struct Map {
    int nbr_param = 0;
    std::vector<int> nat_2_wrap;
    std::vector<int> wrap_2_nat;
  };

  // Counts the lookup in progress for as long as it lives.
  class Reading {
  public:
    explicit Reading(const ParamReorder& reorder);
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    const Map& use_map() const { return *_map_ptr; }

  private:
    const ParamReorder& _reorder;
    const Map* _map_ptr;
  };

  static int map_through(const std::vector<int>& map, int nbr_param, int index);
  void publish(std::unique_ptr<Map> map);
  void identity(int nbr_param);

  const DspInterface* _dsp = nullptr;
  int _nbr_param = 0;  // main thread's copy of the published count
  std::unique_ptr<Map> _cur_map_uptr;
  std::atomic<const Map*> _map_ptr{nullptr};
  std::vector<std::unique_ptr<Map>> _old_map_arr;
  mutable std::atomic<int> _nbr_readers{0};
};

}  // namespace rezi
