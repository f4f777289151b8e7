/*
 * Fills a load request, replacing a null path with a literal before the bounded copy.
 */
#include "dsp/SplLoadObjInfo.h"

#include "basic/fnc.h"

namespace dsp {

void SplLoadObjInfo::set_info(long key, const char* pathname_0, int chn_info) {
  _key = key;
  basic::strncpy_0(_pathname, (pathname_0 != nullptr) ? pathname_0 : "", PATH_LEN);
  _chn_info = chn_info;
}

}  // namespace dsp
