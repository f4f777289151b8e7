#pragma once
// The distortion types' display names, and the transfer functions that the waveshaper tables
// tabulate (double in, double out; evaluated only while a table is built).
//
// Type numbers: 0 no distortion; 1..111 the base algorithm k (1..37) in family f (0 plain,
// 1 "3x ", 2 "Odd "), type = 37 f + k.

#include <cmath>

namespace DistType {

constexpr int NBR_TYPES = 112;
constexpr int NBR_BASE_TYPES = 37;
constexpr int NBR_FAMILIES = 3;

// Display name of each type number 0..111, indexed directly by type number.
extern const char* const _type_name_0_arr[NBR_TYPES];

// atan(x pi/2) 2/pi.
struct FncTubeAtan {
  double operator()(double x) const { return std::atan(x * 1.5707963267948966) * 0.6366197723675814; }
};

// x / (|x| + 1).
struct FncTubeInv {
  double operator()(double x) const { return x / (std::fabs(x) + 1); }
};

// Odd logarithm: ln(1 + |x|) with the sign of x.
struct FncTubeLog {
  double operator()(double x) const { return (x >= 0) ? std::log(1 + x) : -std::log(1 - x); }
};

// The rectifier.
struct FuncAbs {
  double operator()(double x) const { return std::fabs(x); }
};

// Odd; negative for small positive inputs, tends to +-0.962327 at +-32.
struct FuncLowDist {
  double operator()(double x) const {
    const double c = std::exp(x) + std::exp(-x);
    if (x < 0) {
      const double u = 1 - 4 * x;
      return std::log(u) / u - (c - 2) / c;
    }
    const double u = 1 + 4 * x;
    return (c - 2) / c - std::log(u) / u;
  }
};

// A sinc-shaped bump on 1 - e^-|x|, odd.
struct FncDizi1 {
  static double sinc(double z) {
    if (z == 0) {
      return 1;
    }
    const double pz = 3.141592653589793 * z;
    return std::sin(pz) / pz;
  }
  double operator()(double x) const {
    if (x < 0) {
      return (std::exp(x) - 1) - sinc(x + 3);
    }
    return sinc(x - 3) + (1 - std::exp(-x));
  }
};

// Asymmetric: 1 at 1, -0.689 at -1.
struct FncTubeAsym2 {
  double operator()(double x) const {
    const double e = std::exp(x);
    return (x + e - 1) / (e - x + 1);
  }
};

// Asymmetric, deeper on the negative side (-2.442444 at -12, 1 at 12).
struct FncTubeAsym1 {
  double operator()(double x) const {
    const double k = 1 + std::exp(-0.75 * std::sqrt(std::fabs(x)));
    return (std::exp(x) - std::exp(-x * k)) / (std::exp(-x) + std::exp(x));
  }
};

// Asymmetric, 0 at 0.
struct FncTubeAsym3 {
  double operator()(double x) const {
    const double a = std::exp(x - 1);
    const double b = std::exp(-x);
    return (((a - b) - 0.36787944117144233) + 1) / (a + b);
  }
};

// Odd, overshooting to about 1.067 at 3 pi/4.
struct FncTubeDizi {
  double operator()(double x) const {
    if (x < 0) {
      return std::exp(x) * std::cos(x) - 1;
    }
    return 1 - std::exp(-x) * std::cos(x);
  }
};

// The sine: folds back beyond +-pi/2.
struct FncPunch {
  double operator()(double x) const { return std::sin(x); }
};

}  // namespace DistType
