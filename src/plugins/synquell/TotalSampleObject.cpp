/*
 * Joins the loader to its factory and limits its operations per process call.
 */
#include "TotalSampleObject.h"

TotalSampleObject::TotalSampleObject(SplPathTweakerInterface& tweaker)
    : _factory(tweaker), _loader(NBR_PORTS, _factory) {
  _loader.set_max_op_per_process(MAX_OP_PER_PROCESS);
}
