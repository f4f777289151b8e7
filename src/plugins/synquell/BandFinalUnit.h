#pragma once
// Adds a band's result into the buffer the routing forwards it to, when there is one.

#include "BusArr.h"

#include <cstdint>

class BandsPathStage;

class BandFinalUnit {
public:
  virtual ~BandFinalUnit() = default;

  int init(BusArr& bus_arr, BandsPathStage& path, int band);
  void tick(long /*len*/) { _offset = 0; }
  void clear_buffers() { _offset = 0; }
  void process_block(long len);
  void set_default_state() {}
  void set_sample_freq(float /*fs*/) {}
  void update_time() {}
  void restore() {}

private:
  int _band = -1;
  BusArr* _bus_arr_ptr = nullptr;
  BandsPathStage* _path_ptr = nullptr;
  std::int64_t _offset = 0;
};
