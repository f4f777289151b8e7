/*
 * Runs tables of cases against a parameter's print_val and scan_val, naming the failing case in
 * the message; values are real ones, not normalized.
 */
#pragma once
// Table checks of a parameter's texts: what it prints for real values, what it reads from texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "rezi/NormalizedParamInterface.h"

namespace grtest {

inline std::string print(const rezi::NormalizedParamInterface& p, double v) {
  char txt[64];
  p.print_val(txt, sizeof(txt), v);
  return txt;
}

struct ScanCase {
  const char* txt;
  bool ok;
  double v;
};

inline void check_scans(const rezi::NormalizedParamInterface& p, std::initializer_list<ScanCase> cases, double tol = 1e-6) {
  for (const ScanCase& c : cases) {
    bool ok = false;
    const double v = p.scan_val(c.txt, ok);
    EXPECT_EQ(ok, c.ok) << c.txt;
    // For a text that must be refused, the table's value is a filler and is not compared.
    if (c.ok && ok) {
      // The tolerance is absolute up to a magnitude of 1 and relative above it: 1e-5 on an
      // expected 1000 allows 0.01.
      EXPECT_NEAR(v, c.v, tol * std::max(1.0, std::fabs(c.v))) << c.txt;
    }
  }
}

struct PrintCase {
  double v;
  const char* txt;
};

inline void check_prints(const rezi::NormalizedParamInterface& p, std::initializer_list<PrintCase> cases) {
  for (const PrintCase& c : cases) {
    EXPECT_EQ(print(p, c.v), c.txt) << c.v;
  }
}

}  // namespace grtest
