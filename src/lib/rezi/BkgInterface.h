#pragma once

#include <vector>

namespace rezi {

class DspInterface;

// Work done on the host's main thread, on the adapter's idle timer (sample loading and the
// like). process() must return quickly.
class BkgInterface {
public:
  virtual ~BkgInterface() = default;

  void process() { do_process(); }
  DspInterface* get_dsp() const { return do_get_dsp(); }
  void set_dsp(DspInterface& dsp) { do_set_dsp(dsp); }

protected:
  virtual void do_process() = 0;
  virtual DspInterface* do_get_dsp() const = 0;
  virtual void do_set_dsp(DspInterface& dsp) = 0;
};

// An ordered list of background parts processed in turn; it does not own them.
class BkgContainer : public BkgInterface {
public:
  void push(BkgInterface& child) { _children.push_back(&child); }
  void pop() {
    if (!_children.empty()) _children.pop_back();
  }
  void restore() { std::vector<BkgInterface*>().swap(_children); }
  int get_nbr_children() const { return int(_children.size()); }

protected:
  void do_process() override {
    for (BkgInterface* child : _children) child->process();
  }
  DspInterface* do_get_dsp() const override { return _dsp; }
  void do_set_dsp(DspInterface& dsp) override { _dsp = &dsp; }

private:
  DspInterface* _dsp = nullptr;
  std::vector<BkgInterface*> _children;
};

}  // namespace rezi
