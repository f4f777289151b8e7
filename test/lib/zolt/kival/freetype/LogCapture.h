// Collects the log lines written while it lives (plug-in mode of the log manager).
#pragma once

#include "zolt/zdbg/LogMgr.h"

#include <string>
#include <vector>

namespace zolt
{
namespace kival
{
namespace test
{

class LogCapture
{
public:
	LogCapture()
	{
		lines().clear();
		zdbg::LogMgr::create_as_plugin("fonts", &callback);
	}
	~LogCapture() { zdbg::LogMgr::create_empty_if_not_existing(); }

	static std::vector<std::pair<int, std::string>>& lines()
	{
		static std::vector<std::pair<int, std::string>> l;
		return l;
	}
	static int count(const std::string& text)
	{
		int n = 0;
		for (const auto& l : lines()) { n += (l.second.find(text) != std::string::npos) ? 1 : 0; }
		return n;
	}

private:
	static int callback(int cmd, void* data_ptr)
	{
		if (cmd == zdbg::LogMgr::Command_LOG)
		{
			const auto* rec_ptr = static_cast<const zdbg::LogMgr::PluginLogRecord*>(data_ptr);
			lines().emplace_back(rec_ptr->_level, rec_ptr->_msg_0);
		}
		return 0;
	}
};

}  // namespace test
}  // namespace kival
}  // namespace zolt
