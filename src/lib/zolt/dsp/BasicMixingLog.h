// Information lines of the kernel tables' set-up: formatted into a 1024-byte text buffer and
// queued in the debug-log manager without flushing.
#pragma once

#include "zolt/txt/PrintNa.h"
#include "zolt/zdbg/Debugger.h"
#include "zolt/zdbg/LogMgr.h"

#include <cstdint>

namespace zolt
{
namespace dsp
{

inline void log_setup_info(const char* msg_0, const char* file_0, const char* function_0, int64_t line)
{
	char buf [1024];
	buf [0] = '\0';
	txt::out::PrintNa prt(buf, sizeof(buf) - 1);
	prt.print(msg_0);
	zdbg::LogMgr::use_instance().write_cache(zdbg::Debugger::Level_INFO, buf, file_0, function_0, line);
}

}  // namespace dsp
}  // namespace zolt

#define ZOLT_DSP_LOG_SETUP(msg_0) \
	::zolt::dsp::log_setup_info((msg_0), __FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__)
