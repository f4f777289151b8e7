// DejaVu faces from fonts-dejavu-core, copied into the test program's own bundle before the
// font resources are first used.
#pragma once

#include "zolt/kival/FontManager.h"
#include "zolt/kival/freetype/FTLibrary.h"

#include <gtest/gtest.h>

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

#define REQUIRE_DEJAVU() \
	ASSERT_TRUE(have_fonts()) << "DejaVu Sans, Sans Bold and Sans Mono are missing from " << dejavu_dir \
	                          << ": install the Debian package fonts-dejavu-core (scripts/deps.txt)"

// The test program is its own main bundle: its Resources folder gets three faces and a file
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

// The test's thread draws text as the user-input thread, with the faces in the bundle; at the
// end every font goes and both FreeType handles are released.
class DejaVuTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		if (!have_fonts())
		{
			return;
		}
		make_bundle_resources();
		FontManager::use_instance().register_user_input_thread();
		FTLibrary::use_instance().register_user_input_thread();
	}
	static void TearDownTestSuite()
	{
		FontManager::use_instance().release_all();
		FTLibrary::use_instance().unregister_video_thread();
		FTLibrary::use_instance().unregister_user_input_thread();
	}
	void SetUp() override { REQUIRE_DEJAVU(); }
};

}  // namespace zolt::kival::test
