// Process-wide debug-log manager. Every part of the system writes its entries here; the entry
// goes to the output chosen when the manager was set up: the file logger (zolt::util::LogMgr),
// the system log, standard output, or the callback of a host module.
//
// Usual form (see zolt/zdbg/Log.h for the macros that do this):
//   char buf [1024];
//   txt::out::PrintNa pr(buf, sizeof(buf) - 1);
//   pr.print("FSPathMakeRef failed with error %1%").arg(err);
//   zdbg::LogMgr::use_instance().write(zdbg::Debugger::Level_ERROR, buf, __FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__);
#pragma once

#include "zolt/sys/Mutex.h"
#include "zolt/zdbg/Debugger.h"

#include <pthread.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace zolt
{
namespace txt
{
namespace out
{
class PrintInterface;
}
}

namespace zdbg
{

class LogMgr
{
public:
	enum LogMode : int32_t
	{
		LogMode_NONE = -1,
		LogMode_UTIL = 0,
		LogMode_SYSLOG,
		LogMode_PRINTF,
		LogMode_WIN32_DEBUGGER,
		LogMode_PLUGIN
	};

	class Config
	{
	public:
		Config()
		: print_level(true)
		, print_file(true)
		, print_function(true)
		, print_line(true)
		, print_module(true)
		, indent_threads(false)
		, thread_indent(0)
		{
		}

		bool print_level;
		bool print_file;
		bool print_function;
		bool print_line;
		bool print_module;
		bool indent_threads;
		int32_t thread_indent;
	};

	typedef int (*CallbackPtr)(int cmd, void* data_ptr);

	enum Command
	{
		Command_LOG = 1
	};

	// Data of command 1, passed by a plug-in-mode manager to its host's callback.
	struct PluginLogRecord
	{
		const char* _module_0;
		int32_t _level;
		const char* _msg_0;
		const char* _file_0;      // already cropped by the sender
		const char* _function_0;
		int32_t _line;
		int32_t _cache_flag;      // 1 from write_cache
	};

	static const int MODULE_NAME_LEN = 255;
	static const int ENTRY_CAPACITY  = 1024;

	virtual ~LogMgr() {}

	static LogMgr& use_instance();

	static void create_as_util(Config config = Config());
	static void create_as_util_library_logs(const char* folder_0, const char* filename_0, Config config = Config());
	static void create_as_syslog(const char* ident_0);
	static void create_as_printf(Config config = Config());
	static void create_as_win32_debugger(Config config = Config());
	static void create_as_plugin(const char* module_0, CallbackPtr callback_ptr);
	static void create_empty_if_not_existing();

	void write(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line);
	void write_cache(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line);
	[[noreturn]] void write_dump_abort(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line);

	static void set_scope_crop(const char* marker_0);
	void indent(int change);
	void escape_slash(std::string& txt);

	static int execute_command(int cmd, void* data_ptr);

	void write_str(txt::out::PrintInterface& prt, bool newline_flag, Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line, const char* module_0);
	void write_util(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line, const char* module_0);
	void write_util_cache(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line, const char* module_0);
	void write_syslog(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line, const char* module_0);
	void write_printf(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line, const char* module_0);
	void write_win32_debugger(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line, const char* module_0);

	static const char* get_level_text(Debugger::Level level);

	LogMgr(const LogMgr&) = delete;
	LogMgr& operator=(const LogMgr&) = delete;

private:
	LogMgr();

	static bool is_in_mode(LogMode mode);
	void set_module_name(const char* module_0);
	const char* crop_file(const char* file_0) const;
	void write_common(Debugger::Level level, const char* msg_0, const char* file_0, const char* function_0, int64_t line, bool cache_flag);
	int find_thread_ordinal();

	static std::unique_ptr<LogMgr> _instance_aptr;

	LogMode _mode;
	Config _config;
	char _module_name [MODULE_NAME_LEN + 1];
	int32_t _indent;
	int64_t _scope_crop;
	CallbackPtr _callback_ptr;
	sys::Mutex _mutex;  // guards the thread map
	int32_t _next_thread_ord;
	std::map<pthread_t, int> _thread_map;
};

}  // namespace zdbg
}  // namespace zolt
