#pragma once
// Ties the cutoffs and the tap-delay times of bands 2 to 4 to those of band 1. Keeps the link
// state, gives the linked values and passes change notifications on to the bands: whenever a
// link setting changes, or band 1's cutoff or delay changes while linked, the link flags of
// bands 2 to 4 are raised so they recompute at their next update.

#include "FbtParamSlot.h"
#include "rezi/NotificationFlag.h"

class BandStage;

class BandsLinkStage {
public:
  class LinkNotificationFlag : public rezi::NotifiedInterface {
  public:
    enum Mode { Mode_FREQ = 0, Mode_DELAY = 1 };
    LinkNotificationFlag(BandsLinkStage& link, Mode mode) : _link(link), _mode(mode) {}
    void notify(rezi::NotifierInterface& /*src*/) override;

  private:
    BandsLinkStage& _link;
    Mode _mode;
  };

  static constexpr float MIN_FREQ = 20.0f;
  static constexpr float MAX_FREQ = 20480.0f;

  BandsLinkStage();
  virtual ~BandsLinkStage() = default;
  BandsLinkStage(const BandsLinkStage&) = delete;
  BandsLinkStage& operator=(const BandsLinkStage&) = delete;

  static constexpr float SMOOTHING_TIME = 0.05f;

  // Without a plug-in: the link parameters are plain values.
  int init(BandStage** band_arr, int nbr_bands);
  // Creates and registers "Dly Lnk", "Frq Lnk", "Frq Lnk Mode", then the ratio with its
  // modulation.
  int init(rezi::PluginInternal& plugin, BandStage** band_arr, int nbr_bands,
           rezi::ModChannel& channel);
  void update_params(bool force);
  // The ratio's tick (true when it had anything to do), then the stage's (see BandStage).
  void tick(int nbr_spl) {
    tick_params(nbr_spl);
    tick_state(nbr_spl);
  }
  bool tick_params(int nbr_spl);
  void tick_state(int nbr_spl);
  void set_wake(rezi::ParamWake& wake);
  void clear_buffers();
  void set_sample_freq(float fs);
  void update_time();
  void set_default_state();
  void restore() {}
  void process_block(long /*nbr_spl*/) {}

  // Current values of the link parameters: the two flags and the mode as their real values
  // (0 or 1; mode 0 is harmonic), the ratio -1..+1.
  void set_delay_link_val(double v);
  void set_freq_link_val(double v);
  void set_freq_link_mode_val(double v);
  void set_ratio_val(double v);

  bool get_freq_link_flag() const { return _freq_link_flag; }
  bool get_delay_link_flag() const { return _delay_link_flag; }
  bool is_harmonic_mode() const { return _harmonic_flag; }
  float get_ratio() const { return _ratio; }

  float compute_linked_freq(float f1, int band) const;
  float get_link_freq(int band) const;
  float get_link_delay_time(int band) const;
  void notify_freq_changed();
  void notify_delay_changed();

private:
  BandStage* _band_1_ptr = nullptr;
  FbtPlainParamSlot _delay_link;
  FbtPlainParamSlot _freq_link;
  FbtPlainParamSlot _freq_link_mode;
  FbtParamSlot<ParModAdditive<1, 1> > _ratio_param;
  rezi::NotificationFlag _delay_changed_flag;
  rezi::NotificationFlag _freq_changed_flag;
  rezi::NotificationFlag _ratio_changed_flag;
  LinkNotificationFlag _freq_link_notif;
  LinkNotificationFlag _delay_link_notif;
  // Targets: the frequency-link flags of bands 2, 3, 4, then their delay-link flags.
  rezi::NotifierInterface _notifier_arr[6];
  bool _delay_link_flag = false;
  bool _freq_link_flag = false;
  bool _harmonic_flag = false;
  float _ratio = 0;
};
