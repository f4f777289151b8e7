// The deliverables as cases of a parameterized test: all of them or those of one form, each
// named after its label.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "Deliverables.h"

inline std::vector<zolt::fxh::Deliverable> deliverables_of_form(const std::string& form) {
  std::vector<zolt::fxh::Deliverable> v;
  for (const zolt::fxh::Deliverable& d : all_deliverables()) {
    if (d.form == form) v.push_back(d);
  }
  return v;
}

inline std::string case_name(const testing::TestParamInfo<zolt::fxh::Deliverable>& info) {
  std::string n;
  for (char c : info.param.label) n.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return n;
}
