/*
 * Binds the loader to its factory at construction, before any process() call.
 */
#include "dsp/SplLoadMono.h"

namespace dsp {

SplLoadMono::SplLoadMono(int nbr_ports, basic::BkgLoadObjFactoryInterface& factory)
    : _factory(factory), _loader(nbr_ports) {
  _loader.attach_loader_factory(_factory);
}

}  // namespace dsp
