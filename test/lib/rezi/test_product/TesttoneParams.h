#pragma once

#include "rezi/FreqUnit.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"

// The test product's parameters are named by their stored name alone.
class TesttoneParamBase : public rezi::ParamNamed {
protected:
  void do_get_name_prefix(char* txt, long len) const override;
  void do_get_name(char* txt, long len) const override;
};

// Gain in dB, -60 .. 0, linear in dB.
class TesttoneParamGain : public TesttoneParamBase {
public:
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override { return -60.0 + 60.0 * norm; }
  float normalize_val(double real) const override { return float((real + 60.0) / 60.0); }

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};

// A gain whose values count as steps (range type 1): a morph makes it jump.
class TesttoneParamStep : public TesttoneParamGain {
public:
  int get_range_type() const override { return 1; }
};

// Frequency, 20 Hz .. 20 kHz on a logarithmic law, shown in the product's frequency unit.
class TesttoneParamFreq : public TesttoneParamBase {
public:
  explicit TesttoneParamFreq(const rezi::FreqUnit& unit) : _unit(unit) {}
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  const rezi::FreqUnit& _unit;
};

// Release time, 1 ms .. 10 s on a logarithmic law, shown in the DSP's time unit.
class TesttoneParamRelease : public TesttoneParamBase {
public:
  explicit TesttoneParamRelease(const rezi::TimeUnit& unit) : _unit(unit) {}
  void get_unit(char* txt, long len) const override;
  double denormalize_val(float norm) const override;
  float normalize_val(double real) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;

private:
  const rezi::TimeUnit& _unit;
};

// A switch of two positions, 0 and 1: indexed, and a morph leaves it alone.
class TesttoneParamSwitch : public TesttoneParamBase {
public:
  int get_range_type() const override { return 1; }
  bool is_morphable() const override { return false; }
  double denormalize_val(float norm) const override { return norm >= 0.5f ? 1.0 : 0.0; }
  float normalize_val(double real) const override { return real >= 0.5 ? 1.0f : 0.0f; }
};

// Waveform: 0 sine, 1 square.
class TesttoneParamWave : public TesttoneParamSwitch {
public:
  void get_unit(char* txt, long len) const override;

protected:
  void do_print_val(char* txt, long len, double real) const override;
  double do_scan_val(const char* txt, bool& ok) const override;
};
