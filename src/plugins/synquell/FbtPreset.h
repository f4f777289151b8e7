#pragma once
// The decoded form of an instrument program: the framework's preset description of 1216
// parameters and the samples of the two oscillators.

#include "PresetChunk.h"
#include "rezi/PresetDesc.h"

#include <cstdint>

class FbtPresetSampleSet {
public:
  static constexpr long NAME_LEN = PresetChunk::NAME_LEN;

  FbtPresetSampleSet() = default;
  FbtPresetSampleSet(const FbtPresetSampleSet& other) = default;
  FbtPresetSampleSet& operator=(const FbtPresetSampleSet& other) = default;
  virtual ~FbtPresetSampleSet() = default;

  bool is_active() const { return _active; }
  void set_activity(bool active) { _active = active; }
  long get_id() const { return long(_id); }
  void set_id(long id) { _id = id; }
  // Copies at most size - 1 characters and terminates.
  void get_name(char* txt_ptr, long size) const;
  const char* use_name() const { return _name; }
  long get_name_len() const;
  // Keeps at most NAME_LEN - 1 characters.
  void set_name(const char* name_0);

private:
  char _name[NAME_LEN] = {};
  std::int64_t _id = 0;
  bool _active = false;
};

class FbtPreset : public rezi::PresetDesc {
public:
  static constexpr int NBR_SPL_SET = 2;

  FbtPreset() : rezi::PresetDesc(PresetChunk::NBR_PARAM) {}
  ~FbtPreset() override = default;

  FbtPresetSampleSet& get_spl_set(int index) { return _spl_set_arr[index]; }
  const FbtPresetSampleSet& get_spl_set(int index) const { return _spl_set_arr[index]; }
  void set_spl_set(int index, const FbtPresetSampleSet& spl_set) { _spl_set_arr[index] = spl_set; }

private:
  FbtPresetSampleSet _spl_set_arr[NBR_SPL_SET];
};
