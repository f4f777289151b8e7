/*
 * Creates a SampleLoadObj for sample requests; other request types and constructors that throw
 * give null.
 */
#include "SampleFactory.h"

#include "SampleLoadObj.h"
#include "dsp/SplLoadObjInfo.h"

basic::BkgLoadObjInterface* SampleFactory::do_create(basic::BkgLoadObjInfoInterface& info) {
  if (dynamic_cast<const dsp::SplLoadObjInfo*>(&info) == nullptr) {
    return nullptr;
  }
  try {
    return new SampleLoadObj(info, _tweaker);
  } catch (...) {
    return nullptr;
  }
}
