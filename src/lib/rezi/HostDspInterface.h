#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace rezi {

class BankManager;
class MidiMgr;
class ParamReorder;
class ProgramSlot;
class TimeInfo;

// What a host adapter offers the product's DSP object. Parameter operations carry the
// priority of their source: a change of lower priority is refused while one of higher
// priority is recent.
class HostDspInterface {
public:
  virtual ~HostDspInterface() = default;

  virtual int init() = 0;
  virtual double get_property(const char* name) const = 0;
  virtual void get_time_info(TimeInfo& info) const = 0;
  // Whether a pin's channel is connected. The first pin's first two channels are read from the
  // answers the adapter keeps (the DSP asks at every block, with no call to the adapter); the
  // others, and those not kept, are the adapter's to find.
  bool is_input_connected(int pin, int channel) const {
    if (pin == 0 && unsigned(channel) <= 1u) {
      const uint32_t w = _connections.load(std::memory_order_relaxed);
      if ((w & channel_bit(KEPT_IN0, channel)) != 0) return (w & channel_bit(IN0, channel)) != 0;
    }
    return ask_input_connected(pin, channel);
  }
  bool is_output_connected(int pin, int channel) const {
    if (pin == 0 && unsigned(channel) <= 1u) {
      const uint32_t w = _connections.load(std::memory_order_relaxed);
      if ((w & channel_bit(KEPT_OUT0, channel)) != 0) return (w & channel_bit(OUT0, channel)) != 0;
    }
    return ask_output_connected(pin, channel);
  }
  // Whether the second channels of a pin's input and of its output are connected, asked
  // together (one look where a DSP asks both at every block): SECOND_IN | SECOND_OUT when both.
  enum : unsigned { SECOND_IN = 1u, SECOND_OUT = 2u };
  unsigned get_second_channels(int pin) const {
    if (pin == 0) {
      const uint32_t w = _connections.load(std::memory_order_relaxed);
      if ((w & (KEPT_IN1 | KEPT_OUT1)) == (KEPT_IN1 | KEPT_OUT1)) return w & (IN1 | OUT1);
    }
    return ask_second_channels(pin);
  }
  // Null when the host gives the plug-in no MIDI.
  virtual MidiMgr* use_midi_interface() = 0;
  virtual void* use_copperlan_mgr() = 0;
  virtual bool is_param_free(int index, int priority) = 0;
  virtual bool reserve_param(int index, int priority) = 0;
  virtual void release_param(int index, int priority) = 0;
  virtual bool set_param(int index, float norm_value, int priority) = 0;
  virtual void set_param_host_only(int index, float norm_value, int priority) = 0;
  virtual bool set_param_pi_only(int index, float norm_value, int priority) = 0;
  virtual void set_program(const ProgramSlot& prog, int priority) = 0;
  virtual ParamReorder* use_param_reorder() = 0;
  virtual void update_bank(const BankManager& bank) = 0;

  void start_bkg_thread() { do_start_bkg_thread(); }
  void stop_bkg_thread() { do_stop_bkg_thread(); }
  std::string get_plugin_dir() { return do_get_plugin_dir(); }

protected:
  // The answers of the connection looks that are not kept.
  virtual bool ask_input_connected(int pin, int channel) const = 0;
  virtual bool ask_output_connected(int pin, int channel) const = 0;
  [[gnu::noinline]] unsigned ask_second_channels(int pin) const {
    return (ask_input_connected(pin, 1) ? SECOND_IN : 0u) | (ask_output_connected(pin, 1) ? SECOND_OUT : 0u);
  }

  // The first pin's connections as the adapter keeps them: a bit a channel (second input and
  // output channels, then first ones: the second ones are SECOND_IN and SECOND_OUT as they
  // stand), each with a bit telling that it is kept, and above them a count of the changes, so
  // that an answer found before a change is not kept after it.
  static constexpr uint32_t IN1 = 1u, OUT1 = 2u, IN0 = 4u, OUT0 = 8u;
  static constexpr uint32_t KEPT_IN1 = 16u, KEPT_OUT1 = 32u, KEPT_IN0 = 64u, KEPT_OUT0 = 128u;
  static constexpr uint32_t KEPT_ALL = 0xf0u, CHANGE_UNIT = 0x100u;
  static_assert(IN1 == SECOND_IN && OUT1 == SECOND_OUT);
  // A first channel's bit (IN0, OUT0, KEPT_IN0 or KEPT_OUT0) as the bit of channel 0 or 1.
  static constexpr uint32_t channel_bit(uint32_t first_bit, int channel) { return first_bit >> (2 * channel); }
  static uint32_t kept_bits(bool in0, bool in1, bool out0, bool out1) {
    return KEPT_ALL | (in0 ? IN0 : 0u) | (in1 ? IN1 : 0u) | (out0 ? OUT0 : 0u) | (out1 ? OUT1 : 0u);
  }
  // Every answer known at once (an adapter that knows them all when they change).
  void keep_connections(uint32_t bits) const {
    _connections.store((_connections.load(std::memory_order_relaxed) & ~0xffu) | bits, std::memory_order_relaxed);
  }
  // The answers are to be found again (a word of the host's that a connection may have changed).
  void forget_connections() const {
    uint32_t w = _connections.load(std::memory_order_relaxed);
    while (!_connections.compare_exchange_weak(w, (w & ~0xffu) + CHANGE_UNIT, std::memory_order_acq_rel)) {
    }
  }
  // The value of kept_bit / value_bit found by one adapter look; kept unless the connections
  // were forgotten since `before` (the word as read before the look).
  void keep_connection(uint32_t before, uint32_t kept_bit, uint32_t value_bit, bool connected) const {
    uint32_t w = before;
    const uint32_t add = kept_bit | (connected ? value_bit : 0u);
    while ((w & ~0xffu) == (before & ~0xffu)) {
      if (_connections.compare_exchange_weak(w, (w & ~(kept_bit | value_bit)) | add, std::memory_order_acq_rel)) return;
    }
  }
  uint32_t connections_word() const { return _connections.load(std::memory_order_acquire); }

  virtual void do_start_bkg_thread() = 0;
  virtual void do_stop_bkg_thread() = 0;
  virtual std::string do_get_plugin_dir() = 0;

private:
  mutable std::atomic<uint32_t> _connections{0};  // nothing kept: the adapter is asked
};

}  // namespace rezi
