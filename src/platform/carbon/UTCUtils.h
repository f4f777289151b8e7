// UTC date-time records of the File Manager (seconds since 1 January 1904, UTC, with a 1/65536 s
// fraction) and their conversion to and from Core Foundation absolute time (seconds since
// 1 January 2001, UTC).
#pragma once

#include "platform/corefoundation/MacTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 2)
struct UTCDateTime {
  UInt16 highSeconds;
  UInt32 lowSeconds;
  UInt16 fraction;
};
#pragma pack(pop)
typedef struct UTCDateTime UTCDateTime;
typedef UTCDateTime* UTCDateTimePtr;

typedef double CFAbsoluteTime;

enum {
  kUTCUnderflowErr = -8850,
  kUTCOverflowErr = -8851,
  kIllegalClockValueErr = -8852
};

// paramErr for a null pointer.
OSStatus UCConvertUTCDateTimeToCFAbsoluteTime(const UTCDateTime* iUTCDate, CFAbsoluteTime* oCFTime);
// kUTCUnderflowErr for a time before 1904, kUTCOverflowErr for one past the record's 48-bit
// seconds, kIllegalClockValueErr for a value that is not a number; the record is then left
// unchanged.
OSStatus UCConvertCFAbsoluteTimeToUTCDateTime(CFAbsoluteTime iCFTime, UTCDateTime* oUTCDate);

#ifdef __cplusplus
}
#endif
