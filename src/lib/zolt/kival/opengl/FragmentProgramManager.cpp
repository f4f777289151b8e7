/*
 * Looks up the GL program id of a shader function in one shared instance, giving 0 for a function
 * not in the map.
 */
#include "zolt/kival/opengl/FragmentProgramManager.h"

namespace zolt
{
namespace kival
{

FragmentProgramManager& FragmentProgramManager::use_instance()
{
	static FragmentProgramManager instance;
	return instance;
}

unsigned int FragmentProgramManager::get(ShaderFunction program) const
{
	const auto it = _program_map.find(program);
	return it != _program_map.end() ? it->second : 0;
}

}  // namespace kival
}  // namespace zolt
