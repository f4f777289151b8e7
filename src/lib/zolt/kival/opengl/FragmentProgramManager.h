// Maps the shader functions a graphic state may carry to GL fragment program ids. No shader
// function exists in this system, so every id is 0 and fragment programs stay off.
#pragma once

#include "zolt/kival/GraphicState.h"

#include <map>
#include <string>

namespace zolt
{
namespace kival
{

class FragmentProgramManager
{
public:
	virtual ~FragmentProgramManager() = default;

	static FragmentProgramManager& use_instance();
	unsigned int get(ShaderFunction program) const;

private:
	std::map<ShaderFunction, unsigned int> _program_map;
	std::string _text;
};

}  // namespace kival
}  // namespace zolt
