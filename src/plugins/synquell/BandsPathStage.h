#pragma once
// Serial or parallel routing of the four bands: three switches ("Band 12-34", "Band 1-2",
// "Band 3-4") turned into one connection record per band. Routing costs no copying; it only
// names the buffers each band reads and writes. Changes take effect at the next update.

#include "BandCnx.h"
#include "FbtParamSlot.h"
#include "rezi/NotificationFlag.h"

class BandsPathStage {
public:
  enum Switch { Switch_GLOBAL = 0, Switch_12, Switch_34, Switch_NBR_ELT };
  static constexpr int NBR_BANDS = 4;

  BandsPathStage();
  virtual ~BandsPathStage() = default;

  // Without a plug-in: the switches are plain values.
  int init();
  // Creates and registers "Band 12-34", "Band 1-2" and "Band 3-4", in this order.
  int init(rezi::PluginInternal& plugin);
  // Real value of a switch (1 serial, 0 parallel); raises the notification flag.
  void set_switch_val(Switch sw, double val);
  double get_switch_val(Switch sw) const { return _switch_arr[sw].get_val(); }
  rezi::NotificationFlag& use_notification() { return _change_flag; }

  void update_params(bool force);
  void tick(long nbr_spl);
  void update_cnx();
  void update_cnx_000() { write_pattern(0); }
  void update_cnx_001() { write_pattern(1); }
  void update_cnx_010() { write_pattern(2); }
  void update_cnx_011() { write_pattern(3); }
  void update_cnx_100() { write_pattern(4); }
  void update_cnx_101() { write_pattern(5); }
  void update_cnx_110() { write_pattern(6); }
  void update_cnx_111() { write_pattern(7); }
  const BandCnx& use_band_connection(int band) const { return _cnx_arr[band]; }
  void set_default_state();

  void restore() {}
  void set_sample_freq(float /*fs*/) {}
  void update_time() {}
  void process_block(long /*nbr_spl*/) {}
  void clear_buffers() {}

private:
  // Pattern index: "Band 12-34" * 4 + "Band 1-2" * 2 + "Band 3-4".
  void write_pattern(int pattern);

  FbtPlainParamSlot _switch_arr[Switch_NBR_ELT];
  rezi::NotificationFlag _change_flag;
  bool _serial_global_flag = false;
  bool _serial_12_flag = false;
  bool _serial_34_flag = false;
  BandCnx _cnx_arr[NBR_BANDS];
};
