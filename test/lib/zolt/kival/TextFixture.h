// Styled text on DejaVu Sans 12 from the test program's bundle, drawn as the user-input thread.
#pragma once

#include "DejaVuBundle.h"

#include "zolt/kival/Font.h"
#include "zolt/kival/FontManager.h"
#include "zolt/kival/Scripture.h"
#include "zolt/kival/freetype/FTLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace zolt::kival::test
{

class TextTest : public DejaVuTest
{
protected:
	static Font& sans() { return FontManager::use_instance().get_font("DejaVuSans", 12); }
	static Font& mono() { return FontManager::use_instance().get_font("DejaVuSansMono", 12); }

	// A text in DejaVu Sans, edited once.
	static void fill(Scripture& text, const std::string& utf8)
	{
		text.begin_edit();
		text.push_state_font(sans());
		text.insert(0, utf8);
		text.end_edit();
	}
};

}  // namespace zolt::kival::test
