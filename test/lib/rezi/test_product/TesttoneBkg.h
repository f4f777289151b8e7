#pragma once

#include "rezi/BkgInterface.h"

// The test product's background object: a container that counts its passes.
class TesttoneBkg : public rezi::BkgContainer {
public:
  int get_nbr_passes() const { return _nbr_passes; }

protected:
  void do_process() override {
    ++_nbr_passes;
    BkgContainer::do_process();
  }

private:
  int _nbr_passes = 0;
};
