// File mode on a log file in a sub-folder of the user's Logs folder.

#include "zolt/zdbg/LogMgr.h"

#include "zolt/txt/Print.h"
#include "zolt/util/LogMgr.h"

#include "platform/carbon/Folders.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace zolt
{
namespace zdbg
{

void LogMgr::create_as_util_library_logs(const char* folder_0, const char* filename_0, Config config)
{
	create_as_util(config);
	try
	{
		FSRef ref;
		const OSErr err = FSFindFolder(kUserDomain, kLogsFolderType, kDontCreateFolder, &ref);
		if (err != noErr)
		{
			printf("FSFindFolder kUserDomain/kLogsFolderType failed with error %ld\n", long(err));
			return;
		}
		UInt8 path [4096];
		const OSStatus status = FSRefMakePath(&ref, path, sizeof(path));
		if (status != noErr)
		{
			printf("FSRefMakePath failed with error %ld\n", long(status));
			return;
		}
		const char* const logs_0   = reinterpret_cast<const char*>(path);
		const char* const folder_x = (folder_0 != nullptr) ? folder_0 : "";
		const char* const file_x   = (filename_0 != nullptr) ? filename_0 : "";

		txt::out::Print folder_path;
		folder_path.print("%1%/%2%").arg(logs_0).arg(folder_x);
		const std::string& folder_str = folder_path;
		mkdir(folder_str.c_str(), 0777);  // an existing folder is fine; a failure shows at opening

		txt::out::Print file_path;
		file_path.print("%1%/%2%/%3%").arg(logs_0).arg(folder_x).arg(file_x);
		const std::string& file_str = file_path;
		util::LogMgr::use_instance().open_file(file_str.c_str());
	}
	catch (...)
	{
	}
}

}  // namespace zdbg
}  // namespace zolt
