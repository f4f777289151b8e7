/*
 * Computes level corrections in dB from closed-form curves of the drive, some also shaped by the
 * additional parameter. DistoGainMap's PrecisionMap calls one per table cell and turns the result
 * into a linear gain. The functions keep no state, so cells can be filled in any order. Curves
 * made of several pieces meet, exactly or closely, at their break points, so a changed coefficient
 * or limit must be checked against the neighbouring piece.
 */
#include "grindace/DistoGainMapLog.h"

#include <algorithm>
#include <cmath>

namespace {

float clamp(float v, float lo, float hi) { return (v < lo) ? lo : (v > hi) ? hi : v; }

constexpr double LN_100 = 4.605170185988092;

// The maps that follow the input level below unity drive: D = -g for g <= 0.
template <class Above>
float inverse_below_0(float g, Above above) {
  // The callers' upper curves are all multiples of g, so they reach 0 at zero drive and join this
  // line without a step.
  return (g <= 0) ? -g : above();
}

// a0 + a1 v + a2 v^2.
float quad(float v, float a0, float a1, float a2) { return a0 + a1 * v + a2 * v * v; }

// c + A(y) + G B(y) + G^2 C(y), each of A, B and C a quadratic in y (k: their coefficients).
float surface(float c, float gc, float gc2, float y, const float (&k)[9]) {
  return c + quad(y, k[0], k[1], k[2]) + gc * quad(y, k[3], k[4], k[5]) + gc2 * quad(y, k[6], k[7], k[8]);
}

float tanh_map(float g) { return g * (-0.9572f + 0.021f * g - 0.00015586f * g * g); }

}  // namespace

// One-column maps

float DistoGainMapLog::MapAbs::operator()(float g, float) const {
  // The quadratic sees only -6.6..36.8 dB. Above, the level stays near -30.3 dB; below, it climbs
  // 1.8 dB per dB of drive, so -10 dB adds 1.8 * 3.4 = 6.12 dB.
  const float gc = clamp(g, -6.6f, 36.8f);
  float d = 9.522f - 1.531f * gc + 0.0122f * gc * gc;
  if (g < -6.6f) {
    d += 1.8f * (-6.6f - g);
  }
  return d;
}

float DistoGainMapLog::MapAnalog::operator()(float g, float) const {
  if (g <= 0) {
    return 1 - 0.95f * g;
  }
  // Unheld, the cubic term would take the level to about -111 dB at a drive of 60 dB; held at 20,
  // it stops near -6.3 dB.
  const float gc = std::min(g, 20.0f);
  return 1 - 1.1723f * gc + 0.0663f * gc * gc - 0.0013f * gc * gc * gc;
}

float DistoGainMapLog::MapAttract::operator()(float g, float) const {
  // The pieces meet within about 0.01 dB here, near -18.2 dB.
  if (double(g) <= 22.3) {
    return -8.9421f - 0.6244f * g + 0.0094f * g * g;
  }
  return -16.5438f - 0.0743f * g;
}

float DistoGainMapLog::MapBounce::operator()(float g, float) const {
  // A smoothstep: t falls from 1 at -20 dB to 0 at 60 dB, taking the level from 6.6 to -15.5 dB,
  // with -4.45 dB at a drive of 20.
  const float t = 0.0125f * (60 - g);
  return 22.1f * t * t * (3 - 2 * t) - 15.5f;
}

float DistoGainMapLog::MapCircle::operator()(float g, float) const {
  return (g <= 19.4f) ? 0.5f - 0.95f * g : -16.4f - 0.08f * g;
}

float DistoGainMapLog::MapCube::operator()(float g, float) const {
  if (g <= 0) {
    return 21 - 0.45f * g;
  }
  // Starts at 43 - 22 = 21 dB, matching the line below zero, and decays towards -22 dB; at a drive
  // of 15 it gives about -6.2 dB.
  return float(43.0 * std::exp(double(-0.06666667f * g)) - 22.0);
}

float DistoGainMapLog::MapHipHop::operator()(float g, float) const {
  return 3.2771f - 0.6861f * g + 0.0069f * g * g;
}

float DistoGainMapLog::MapLowDist::operator()(float g, float) const {
  if (g <= 0) {
    return -8.3f - 0.765f * g;
  }
  if (g <= 25) {
    return -8.3f;
  }
  return 2.6857f - 0.5451f * g + 0.0042f * g * g;
}

float DistoGainMapLog::MapRandWalk::operator()(float g, float) const {
  // The quadratic would turn upwards near 45.8 dB; the upper limit stops it before that, at about
  // -15.3 dB.
  const float gc = clamp(g, -16.7f, 42.3f);
  return 3.8944f - 0.8424f * gc + 0.0092f * gc * gc;
}

float DistoGainMapLog::MapKest1::operator()(float g, float) const {
  return inverse_below_0(g, [g] {
    const float gc = std::min(g, 35.0f);
    return gc * (-0.7068f + 0.0071f * gc);
  });
}

float DistoGainMapLog::MapSin::operator()(float g, float) const {
  return inverse_below_0(g, [g] {
    const float gc = std::min(g, 35.5f);
    return gc * (-1.1465f + 0.0344f * gc - 0.00037125f * gc * gc);
  });
}

float DistoGainMapLog::MapSq::operator()(float g, float) const {
  // Both pieces give 3 dB at a drive of 16.
  if (g <= 16) {
    return 16.2224f - 0.6312f * g - 0.0122f * g * g;
  }
  return 18.064f - 1.0967f * g + 0.0097f * g * g;
}

float DistoGainMapLog::MapSusBelt::operator()(float g, float) const {
  if (g <= 0) {
    return -8 - 0.45f * g;
  }
  return -8 - 0.4023f * g + 0.0034f * g * g;
}

float DistoGainMapLog::MapTanh::operator()(float g, float) const {
  return inverse_below_0(g, [g] { return tanh_map(g); });
}

float DistoGainMapLog::MapWshpAsym1::operator()(float g, float) const {
  // Outside 5..45 dB the quadratic is frozen and only e moves, along a line that starts at the
  // limit. At 0 dB, e is 0.9332 and the frozen part adds -3.5505, about -2.62 dB in all.
  const float gc = clamp(g, 5, 45);
  float e = -3.9268f;
  if (g < 5) {
    e = -3.9268f - 0.972f * (g - 5);
  } else if (g > 45) {
    e = -3.9268f - 0.05f * (g - 45);
  }
  return e - 0.7521f * gc + 0.0084f * gc * gc;
}

float DistoGainMapLog::MapWshpAsym3::operator()(float g, float) const {
  const float gc = clamp(g, 5, 29);
  float e = -0.3405f;
  if (g < 5) {
    e = -0.3405f + (5 - g);
  } else if (g > 29) {
    e = -0.3405f - 0.0161f * (g - 29);
  }
  return e - 1.0194f * gc + 0.0175f * gc * gc;
}

float DistoGainMapLog::MapWshpAtan::operator()(float g, float) const {
  return inverse_below_0(g, [g] { return g * (-0.753f + 0.0112f * g - 0.000058718f * g * g); });
}

float DistoGainMapLog::MapWshpInv::operator()(float g, float) const {
  return inverse_below_0(g, [g] { return g * (-0.638f + 0.0073f * g - 0.000021835f * g * g); });
}

float DistoGainMapLog::MapWshpLog::operator()(float g, float) const {
  return 0.588f - 0.8595f * g + 0.0067f * g * g;
}

float DistoGainMapLog::MapWshpKest::operator()(float g, float) const {
  return inverse_below_0(g, [g] {
    const float gc = std::min(g, 27.0f);
    return gc * (-1.1605f + 0.0215f * gc);
  });
}

float DistoGainMapLog::MapZippy::operator()(float g, float) const {
  return inverse_below_0(g, [g] { return g * (-0.7825f + 0.0155f * g - 0.00011176f * g * g); });
}

// Two-axis maps

float DistoGainMapLog::MapAccum::operator()(float g, float y) const {
  // p rises to about 2.042 at y = 0.5, stays there to 0.8, then climbs to about 3.927 at y = 1,
  // without a jump.
  double p;
  if (y < 0.5f) {
    p = 4.08407f * y;
  } else if (y <= 0.8f) {
    p = 2.0420351028442383;
  } else {
    p = 9.424778f * y - 5.4977875f;
  }
  const float q = clamp(6.8f * y, 0, 3.4f);
  const float r = clamp(0.15f * y - 1, -1, -0.85f);
  const float s = clamp(0.075f * y - 0.06f, 0.015f, 0.075f);
  const float over = std::max(g - 32, 0.0f);
  const float l = q + r * g + s * over * over;
  // At g = 17 and y = 0.6 the arctangent is 0 and r is -0.91, so the level is 2.042 + 3.4 - 15.47,
  // about -10.03 dB.
  return float(p * (1 + std::atan(double(0.2f) * double(g - 17))) + double(l));
}

float DistoGainMapLog::MapAmpSimValve::operator()(float g, float y) const {
  return inverse_below_0(g, [g, y] {
    // Logarithmic in y: the slope goes from -0.75 at y = 0 to -0.5 at y = 1, and is already about
    // -0.537 at 0.5.
    const float k = float(0.25 * std::log(1 + (std::exp(LN_100) - 1) * double(y)) / LN_100 - 0.75);
    return std::min(g, 30.0f) * k;
  });
}

float DistoGainMapLog::MapBram::operator()(float g, float y) const {
  float c = 0;
  float gc = g;
  float gc2 = g * g;
  if (g <= 0) {
    c = -g;
    gc = 0;
    gc2 = 0;
  } else if (g > 20) {
    gc = 20;
    gc2 = 400;
  }
  // Two separate fits in y; at zero drive they meet within about 0.1 dB, near 16.1 dB.
  if (double(y) <= 0.8) {
    return surface(c, gc, gc2, y,
                   {-4.0331f, -7.8954f, 41.2805f, -0.9652f, 0.7214f, -3.7949f, 0.0205f, -0.0163f, 0.0842f});
  }
  return surface(c, gc, gc2, y,
                 {327.9379f, -635.874f, 307.6852f, -34.1509f, 64.714f, -31.93f, 0.8127f, -1.5675f, 0.785f});
}

float DistoGainMapLog::MapDecim::operator()(float g, float y) const {
  if (g <= 0) {
    // The factor is -1 at y = 0 and reaches 0 at y = 0.2, above which low drives get no
    // correction. For y = 0.1 and g = -10 the level is 5 dB.
    return std::min(5 * y - 1, 0.0f) * g;
  }
  return g * (-1.1215f + 0.0262f * g - 0.00020483f * g * g);
}

float DistoGainMapLog::MapFractal::operator()(float g, float y) const {
  float c0 = 3.8446f;
  float gc = g;
  float gc2 = g * g;
  if (g < 13) {
    c0 = 3.8446f + 1.14f * (13 - g);
    gc = 13;
    gc2 = 169;
  } else if (g > 43.2f) {
    gc = 43.2f;
    // Must stay the square of the held drive, as 169 is for 13.
    gc2 = 1866.2401f;
  }
  return surface(c0, gc, gc2, y, {0, 16.5967f, -5.7298f, -1.1431f, 0.5348f, -0.6932f, 0.015f, -0.0113f, 0.013f});
}

float DistoGainMapLog::MapHardClip1::operator()(float g, float y) const {
  // e carries the constant term, so the surface's first coefficient is 0.
  const float e = (g < 13.6f) ? 2.1877f - 0.9613f * (g - 13.6f) : 2.1877f;
  const float gc = clamp(g, 13.6f, 36);
  return surface(e, gc, gc * gc, y, {0, -31.9028f, 24.9564f, -1.266f, 3.0604f, -2.5856f, 0.0148f, -0.0521f, 0.0542f});
}

float DistoGainMapLog::MapHardClip2::operator()(float g, float y) const {
  const float e = (g < 14.3f) ? -1.7645f - 0.9613f * (g - 14.3f) : -1.7645f;
  const float gc = clamp(g, 14.3f, 40);
  return surface(e, gc, gc * gc, y, {0, 9.4981f, -8.265f, -0.8173f, -0.8687f, 0.6838f, 0.0071f, 0.0143f, -0.0074f});
}

float DistoGainMapLog::MapHole::operator()(float g, float y) const {
  if (g <= 10) {
    // The line pivots on g = 10, where it gives -7.62786 dB, the value tanh_map has there. Its
    // slope is about -0.986 up to y = 0.8 and almost 0 at y = 1.
    const float yc = (y > 0.8f) ? y : 0.8f;
    return (6.932f - 21.7828f * yc + 14.8571f * yc * yc) * (g - 10) - 7.62786f;
  }
  return tanh_map(g);
}

float DistoGainMapLog::MapSrHard::operator()(float g, float y) const {
  return inverse_below_0(g, [g, y] {
    const float a = -0.9711f + 0.4329f * y - 0.4142f * y * y;
    const float b = 0.0145f - 0.0116f * y + 0.008f * y * y;
    return g * (a + b * g);
  });
}

float DistoGainMapLog::MapSrSoft::operator()(float g, float y) const {
  return inverse_below_0(g, [g, y] {
    // The drive limit itself moves with y, from 42 dB at 0 to 60 dB at 1.
    const float gc = std::min(g, 42 + 18 * y);
    const float a = -0.8796f - 0.5556f * y + 0.6348f * y * y;
    const float b = 0.0146f + 0.012f * y - 0.0332f * y * y;
    const float c = -0.00007559f - 0.000041878f * y + 0.00027411f * y * y;
    return gc * (a + b * gc + c * gc * gc);
  });
}

float DistoGainMapLog::MapValve::operator()(float g, float y) const {
  return inverse_below_0(g, [g, y] {
    // Exponential in y: the slope goes from -0.85 to -0.5 but is still about -0.818 at y = 0.5.
    const float k = float(0.3499999940395355 * (std::exp(LN_100 * double(y)) - 1) / (std::exp(LN_100) - 1)
                          - 0.8500000238418579);
    return g * k;
  });
}
