/*
 * Builds a map from PostScript name to font file once, in the constructor, and answers lookups
 * from it. Nothing writes to _map after the scan, so get() reads it without a lock; only the set
 * of names already logged is guarded by the mutex. A lookup that misses goes through note_fallback
 * and then get_default.
 */
#include "zolt/kival/freetype/FontResources.h"

#include "zolt/sys/CritSec.h"
#include "zolt/zdbg/Log.h"

#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFURL.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zolt
{
namespace kival
{

namespace
{

// The regular files of the main bundle's Resources folder, sorted by name.
std::vector<std::string> list_bundle_resources()
{
	std::vector<std::string> paths;
	CFBundleRef bundle = CFBundleGetMainBundle();
	if (bundle == nullptr)
	{
		return paths;
	}
	CFURLRef url = CFBundleCopyResourcesDirectoryURL(bundle);
	if (url == nullptr)
	{
		return paths;
	}
	UInt8 buf [2048];
	const bool ok_flag = CFURLGetFileSystemRepresentation(url, true, buf, sizeof(buf));
	CFRelease(url);
	if (!ok_flag)
	{
		return paths;
	}
	std::error_code ec;
	// With an error code passed in, a folder that cannot be opened gives an empty range instead of
	// an exception.
	for (const auto& entry : std::filesystem::directory_iterator(reinterpret_cast<const char*>(buf), ec))
	{
		std::error_code ec2;
		if (entry.is_regular_file(ec2))
		{
			paths.push_back(entry.path().string());
		}
	}
	// Directory order is unspecified. Sorting settles which file wins when two carry the same
	// PostScript name.
	std::sort(paths.begin(), paths.end());
	return paths;
}

}  // namespace

FontResources::FontResources()
{
	scan(list_bundle_resources());
}

FontResources::FontResources(const std::vector<std::string>& paths)
{
	scan(paths);
}

// The scan has a library of its own, so the map is the same on whichever thread builds it.
void FontResources::scan(const std::vector<std::string>& paths)
{
	FT_Library lib = nullptr;
	if (FT_Init_FreeType(&lib) != 0)
	{
		ZOLT_LOG_ERROR("FT_Init_FreeType failed: no font files are read.");
		return;
	}
	for (const std::string& path : paths)
	{
		FT_Face face = nullptr;
		// Files that FreeType cannot open as a font are passed over quietly. Index 0 means that
		// only the first face of a collection is entered.
		if (FT_New_Face(lib, path.c_str(), 0, &face) != 0)
		{
			continue;
		}
		const char* name_0 = FT_Get_Postscript_Name(face);
		if (name_0 != nullptr && name_0 [0] != '\0')
		{
			// The name belongs to the face, so it is copied into the key before FT_Done_Face. A
			// later file replaces an earlier one of the same name.
			_map [name_0] = Result { path };
		}
		FT_Done_Face(face);
	}
	FT_Done_FreeType(lib);
}

FontResources::Result FontResources::get_default() const
{
	const auto it = _map.find(_default_font_0);
	if (it != _map.end())
	{
		return it->second;
	}
	return _map.empty() ? Result() : _map.begin()->second;
}

FontResources::Result FontResources::get(const std::string& name)
{
	const auto it = _map.find(name);
	if (it != _map.end())
	{
		return it->second;
	}
	note_fallback(name, "no font file has this name");
	return get_default();
}

void FontResources::note_fallback(const std::string& name, const char* reason_0)
{
	sys::CritSec lock(_logged_mutex);
	// The reason is not part of the key: a name noted again with another reason stays silent.
	if (_logged_names.insert(name).second)
	{
		ZOLT_LOG_WARNING("Font \"%1%\": %2%, the default font is used.", name.c_str(), reason_0);
	}
}

}  // namespace kival
}  // namespace zolt
