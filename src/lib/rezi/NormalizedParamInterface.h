#pragma once

#include <atomic>
#include <cmath>
#include <string>

#include "rezi/NotificationFlag.h"

namespace rezi {

// A parameter: its value kept as a normalised number in 0..1 and as a real value in its own
// unit, with the product's conversions, name, unit text, printing and scanning.
//
// Both values are atomics: host and GUI changes arrive on the main thread, MIDI-learned ones on
// the audio thread, and the DSP reads them on the audio thread after a notification flag. A
// reader may see the two values of one change a moment apart.
class NormalizedParamInterface : public NotifierInterface {
public:
  ~NormalizedParamInterface() override = default;

  virtual void init(double default_value, int index);
  virtual void get_name(char* txt, long len) const = 0;
  virtual void get_unit(char* txt, long len) const = 0;
  virtual int get_range_type() const { return 0; }
  virtual bool is_morphable() const { return true; }

  void set_val(double real);
  // The road of every host, GUI, program and hidden-parameter change. A value from outside is
  // clamped to 0..1 and a NaN is refused, so neither ever reaches the product's conversion.
  void set_val_norm(float norm);

  double get_val() const { return _val.load(std::memory_order_relaxed); }
  float get_val_norm() const { return _val_norm.load(std::memory_order_relaxed); }
  int get_index() const { return _index; }
  float get_default_val_norm() const { return _default_val_norm; }

  void print_val(char* txt, long len) const { do_print_val(txt, len, get_val()); }
  // Prints a real value of the parameter's range (a host asking for the text of a value).
  void print_val(char* txt, long len, double real) const { do_print_val(txt, len, real); }
  double scan_val(const char* txt, bool& ok) const { return do_scan_val(txt, ok); }
  double get_mod_val(int channel) const { return do_get_mod_val(channel); }
  float get_mod(int channel) const { return do_get_mod(channel); }

  // Clamps to 0..1; answers false (and leaves val) for a NaN.
  static bool sanitize_norm(float& val) {
    if (std::isnan(val)) return false;
    val = val < 0.0f ? 0.0f : (val > 1.0f ? 1.0f : val);
    return true;
  }

  virtual double denormalize_val(float norm) const = 0;
  virtual float normalize_val(double real) const = 0;
  // After a value was set through its normalised form: the natural value becomes real itself
  // when the conversion moved it, so that a value stored as a float reads back as that float.
  void keep_val_exact(double real) {
    if (std::isfinite(real) && float(get_val()) != float(real)) set_val(real);
  }

protected:
  virtual void do_set_val() {}
  virtual double do_get_mod_val(int /*channel*/) const { return get_val(); }
  virtual float do_get_mod(int /*channel*/) const { return _mod.load(std::memory_order_relaxed); }
  // The modulation a MIDI-modulated parameter keeps (set on the audio thread).
  void set_mod(float mod) { _mod.store(mod, std::memory_order_relaxed); }
  virtual void do_print_val(char* txt, long len, double real) const = 0;
  virtual double do_scan_val(const char* txt, bool& ok) const = 0;

private:
  std::atomic<double> _val{0.0};
  std::atomic<float> _val_norm{0.0f};
  int _index = -1;
  std::atomic<float> _mod{0.0f};
  float _default_val_norm = 0.0f;
};

// A parameter with a stored name, shown between a prefix and a suffix of the product's.
class ParamNamed : public virtual NormalizedParamInterface {
public:
  virtual void init(double default_value, int index, const char* name);
  using NormalizedParamInterface::init;
  void get_name(char* txt, long len) const override;

protected:
  virtual void do_get_name_prefix(char* txt, long len) const = 0;
  virtual void do_get_name(char* txt, long len) const = 0;

private:
  std::string _name;
};

// A parameter named by its number (shown from 1), between a prefix and a suffix.
class ParamNumbered : public virtual NormalizedParamInterface {
public:
  virtual void init(double default_value, int index, int number);
  using NormalizedParamInterface::init;
  void get_name(char* txt, long len) const override;
  int get_param_nbr() const { return _number; }

protected:
  virtual void do_get_name_prefix(char* txt, long len) const = 0;
  virtual void do_get_name(char* txt, long len) const = 0;

private:
  int _number = -1;
};

// Fills a registry slot that must keep its numbering but has nothing to offer.
class ParamReserved : public NormalizedParamInterface {
public:
  void get_name(char* txt, long len) const override;
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return norm; }
  float normalize_val(double real) const override { return float(real); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// A parameter whose real value depends on the host tempo.
class TempoParamBase {
public:
  virtual ~TempoParamBase() = default;
  virtual void update_time() = 0;
};

}  // namespace rezi
