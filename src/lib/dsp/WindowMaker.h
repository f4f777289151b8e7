#pragma once
// Fills buffers with an n-point symmetric Hanning or Blackman window without its two zero end
// points (the (n + 2)-point window with the ends cut off).

namespace dsp {

class WindowMaker {
public:
  enum Type { Type_HANNING = 0, Type_BLACKMAN = 1 };

  WindowMaker() { update_fnc_ptr(); }
  explicit WindowMaker(Type type) : _type(type) { update_fnc_ptr(); }

  void set_type(Type type);
  Type get_type() const { return _type; }
  // Any value other than the two types selects the Blackman window.
  void update_fnc_ptr();

  void process_block(float buf[], long nbr_spl) const;
  void process_block(double buf[], long nbr_spl) const;

  // x in -1 .. 1.
  static double get_sample_hanning(double x);
  static double get_sample_blackman(double x);

private:
  template <class T>
  void fill(T buf[], long nbr_spl) const;

  Type _type = Type_BLACKMAN;
  double (*_fnc)(double) = &get_sample_blackman;
};

}  // namespace dsp
