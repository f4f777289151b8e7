#pragma once
// Front end of the background loader that runs the sample loads.

#include "basic/BkgLoadObjFactoryInterface.h"
#include "basic/BkgLoader.h"

namespace dsp {

class SplLoadMono {
public:
  // The factory is not owned and must outlive the loader.
  SplLoadMono(int nbr_ports, basic::BkgLoadObjFactoryInterface& factory);
  virtual ~SplLoadMono() = default;

  SplLoadMono(const SplLoadMono&) = delete;
  SplLoadMono& operator=(const SplLoadMono&) = delete;

  basic::BkgLoadBidiPort& use_port(int port) { return _loader.use_port(port); }
  const basic::BkgLoadBidiPort& use_port(int port) const { return _loader.use_port(port); }
  void set_max_op_per_process(int nbr_op) { _loader.set_max_op_per_process(nbr_op); }
  void process() { _loader.process(); }
  bool is_loading() const { return _loader.is_loading(); }

private:
  basic::BkgLoadObjFactoryInterface& _factory;
  basic::BkgLoader _loader;
};

}  // namespace dsp
