/*
 * Collects facts about the running system and writes them as the head of the installer's log.
 * query fills a Values from the main bundle's location and from Gestalt, and print turns such a
 * Values into text without asking the system again, so query has to come first. The file-system
 * attributes travel as one number, which print takes apart with a table that pairs a bit with its
 * line of text.
 */
#include "zolt/pinst/SystemReport.h"

#include "zolt/txt/Print.h"

#include "platform/carbon/Files.h"
#include "platform/carbon/Gestalt.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFURL.h"

namespace zolt::pinst {

namespace {

const OSType gestalt_carbon = 0x63626F6E;     // 'cbon'
const OSType gestalt_cpu = 0x63707574;        // 'cput'
const OSType gestalt_quicktime = 0x7174696D;  // 'qtim'
const OSType gestalt_fs_attr = 0x66732020;    // 'fs  '

// A refused selector gives 0, so a caller cannot tell a failed query from a real value of 0.
long query_gestalt(OSType selector) {
  SInt32 val = 0;
  return Gestalt(selector, &val) == noErr ? long(val) : 0;
}

// A bit number counted from the lowest bit as 0, and the line that takes "yes" or "no" in its one
// placeholder.
struct AttrLine {
  int bit;
  const char* format_0;
};

const AttrLine attr_line_arr[] = {
  { 1, "\t\tHasFSSpecCalls                = %1%\n" },
  { 2, "\t\tHasFileSystemManager          = %1%\n" },
  { 3, "\t\tFSMDoesDynamicLoad            = %1%\n" },
  { 4, "\t\tFSSupports4GBVols             = %1%\n" },
  { 5, "\t\tFSSupports2TBVols             = %1%\n" },
  { 7, "\t\tDTMgrSupportsFSM              = %1%\n" },
  { 8, "\t\tFSNoMFSVols                   = %1%\n" },
  { 9, "\t\tFSSupportsHFSPlusVols         = %1%\n" },
  { 11, "\t\tFSSupportsDirectIO            = %1%\n" },
  { 12, "\t\tHasHFSPlusAPIs                = %1%\n" },
  { 13, "\t\tMustUseFCBAccessors           = %1%\n" },
  { 14, "\t\tFSUsesPOSIXPathsForConversion = %1%\n" },
  { 15, "\t\tFSSupportsExclusiveLocks      = %1%\n" },
  { 16, "\t\tFSSupportsHardLinkDetection   = %1%\n" },
  { 17, "\t\tFSAllowsConcurrentAsyncIO     = %1%\n" },
};

}  // namespace

void SystemReport::query(Values& values) {
  // Starts from defaults, so a Values used before keeps no old path when a step below fails.
  values = Values();
  if (CFBundleRef bundle = CFBundleGetMainBundle()) {
    if (CFURLRef url = CFBundleCopyBundleURL(bundle)) {
      FSRef ref;
      // One byte more than the size passed on; the last zero stays as the terminator.
      UInt8 path[1024 + 1] = {};
      if (CFURLGetFSRef(url, &ref) && FSRefMakePath(&ref, path, 1024) == noErr) {
        values.bundle_path = reinterpret_cast<const char*>(path);
      }
      // The URL comes from a Copy function and is owned here; the bundle comes from a Get function
      // and must not be released.
      CFRelease(url);
    }
  }
  values.sys_major = query_gestalt(gestaltSystemVersionMajor);
  values.sys_minor = query_gestalt(gestaltSystemVersionMinor);
  values.sys_patch = query_gestalt(gestaltSystemVersionBugFix);
  values.carbon = query_gestalt(gestalt_carbon);
  values.cpu = query_gestalt(gestalt_cpu);
  values.quicktime = query_gestalt(gestalt_quicktime);
  values.fs_attr = query_gestalt(gestalt_fs_attr);
}

void SystemReport::print(txt::out::Print& prt, const Values& values) {
  prt.print("\n\n\n");
  prt.cat("\tBundle Path       = %1%\n").arg(values.bundle_path.c_str());
  prt.cat("\tSystem version    = %1%.%2%.%3%\n").arg(values.sys_major).arg(values.sys_minor).arg(values.sys_patch);
  prt.cat("\tCarbon version    = 0x%1X%\n").arg(values.carbon);
  prt.cat("\tCPU type          = 0x%1X%\n").arg(values.cpu);
  prt.cat("\tQuickTime version = 0x%1X%\n").arg(values.quicktime);
  prt.cat("\tFS Attributes     = 0x%1X%\n").arg(values.fs_attr);
  for (const AttrLine& line : attr_line_arr) {
    // With fs_attr 0x1002, bits 1 and 12 are set: HasFSSpecCalls and HasHFSPlusAPIs print "yes",
    // the other lines "no".
    prt.cat(line.format_0).arg(((values.fs_attr >> line.bit) & 1) != 0 ? "yes" : "no");
  }
  prt.cat("\n\n");
  prt.cat("/*** LOG ***/\n\n");
}

}  // namespace zolt::pinst
