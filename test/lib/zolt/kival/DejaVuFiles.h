// DejaVu faces from fonts-dejavu-core, copied into the running program's own bundle before the
// font resources are first used (tests and benchmarks).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace zolt::kival::test
{

namespace fs = std::filesystem;

inline const std::string dejavu_dir = "/usr/share/fonts/truetype/dejavu/";
inline const std::string sans_path = dejavu_dir + "DejaVuSans.ttf";
inline const std::string mono_path = dejavu_dir + "DejaVuSansMono.ttf";
inline const std::string bold_path = dejavu_dir + "DejaVuSans-Bold.ttf";

inline bool have_fonts()
{
	return fs::is_regular_file(sans_path) && fs::is_regular_file(mono_path) && fs::is_regular_file(bold_path);
}

// The program is its own main bundle: its Resources folder gets three faces and a file
// that is no font before the font resources are first used. Test processes run side by side, so
// each file is written aside and renamed into place.
inline void make_bundle_resources()
{
	static bool done_flag = false;
	if (done_flag)
	{
		return;
	}
	done_flag = true;
	const fs::path contents = fs::canonical("/proc/self/exe").parent_path() / "Contents";
	const fs::path res = contents / "Resources";
	const fs::path aside = contents / ("tmp_" + std::to_string(::getpid()));
	fs::create_directories(res);
	fs::create_directories(aside);
	fs::copy_file(sans_path, aside / "b_sans.ttf", fs::copy_options::overwrite_existing);
	fs::copy_file(mono_path, aside / "a_mono.ttf", fs::copy_options::overwrite_existing);
	fs::copy_file(bold_path, aside / "c_bold.ttf", fs::copy_options::overwrite_existing);
	std::ofstream(aside / "readme.txt") << "not a font";
	for (const char* name_0 : { "b_sans.ttf", "a_mono.ttf", "c_bold.ttf", "readme.txt" })
	{
		fs::rename(aside / name_0, res / name_0);
	}
	fs::remove_all(aside);
}

}  // namespace zolt::kival::test
