// Logging idiom: format with PrintNa into a 1024-byte stack buffer and write the entry with its
// level, source-file text (path, ", " and build date), full function signature and line.
//
//   ZOLT_LOG_ERROR("FSPathMakeRef failed with error %1%", err);
//   ZOLT_LOG_INFO("Loading bank...");
//
// Values are fed to the placeholders in order; pass texts as const char*.
#pragma once

#include "zolt/txt/PrintNa.h"
#include "zolt/zdbg/Debugger.h"
#include "zolt/zdbg/LogMgr.h"

#include <cstdint>

namespace zolt
{
namespace zdbg
{

template <class... A>
void log_entry(Debugger::Level level, const char* file_0, const char* function_0, int64_t line, const char* format_0, const A&... args)
{
	char buf [1024];
	buf [0] = '\0';
	txt::out::PrintNa prt(buf, sizeof(buf) - 1);
	prt.print(format_0);
	(prt.arg(args), ...);
	LogMgr::use_instance().write(level, buf, file_0, function_0, line);
}

}  // namespace zdbg
}  // namespace zolt

#define ZOLT_LOG(level, ...) \
	::zolt::zdbg::log_entry((level), __FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__, __VA_ARGS__)

#define ZOLT_LOG_PANIC(...)   ZOLT_LOG(::zolt::zdbg::Debugger::Level_PANIC, __VA_ARGS__)
#define ZOLT_LOG_ERROR(...)   ZOLT_LOG(::zolt::zdbg::Debugger::Level_ERROR, __VA_ARGS__)
#define ZOLT_LOG_WARNING(...) ZOLT_LOG(::zolt::zdbg::Debugger::Level_WARNING, __VA_ARGS__)
#define ZOLT_LOG_INFO(...)    ZOLT_LOG(::zolt::zdbg::Debugger::Level_INFO, __VA_ARGS__)
#define ZOLT_LOG_DEBUG(...)   ZOLT_LOG(::zolt::zdbg::Debugger::Level_DEBUG, __VA_ARGS__)
