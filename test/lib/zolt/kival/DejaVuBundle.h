// DejaVu faces from fonts-dejavu-core, copied into the test program's own bundle before the
// font resources are first used.
#pragma once

#include "DejaVuFiles.h"

#include "zolt/kival/FontManager.h"
#include "zolt/kival/freetype/FTLibrary.h"

#include <gtest/gtest.h>

namespace zolt::kival::test
{

#define REQUIRE_DEJAVU() \
	ASSERT_TRUE(have_fonts()) << "DejaVu Sans, Sans Bold and Sans Mono are missing from " << dejavu_dir \
	                          << ": install the Debian package fonts-dejavu-core (scripts/deps.txt)"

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
