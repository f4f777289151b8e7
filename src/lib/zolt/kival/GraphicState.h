// The graphic state of a drawing context and the stack that saves and restores it.
#pragma once

#include "zolt/kival/Color.h"
#include "zolt/kiva/Rect.h"

#include <vector>

namespace zolt
{
namespace kival
{

// The fragment-program interface: four floats and a texture unit.
struct ShaderFloat4
{
	float v [4] = { 0, 0, 0, 0 };
};
struct ShaderTexture
{
	unsigned int unit = 0;
};
typedef void (*ShaderFunction)(ShaderFloat4& out, const ShaderFloat4&, const ShaderTexture&, const ShaderFloat4&,
                               const ShaderFloat4&);

class GraphicState
{
public:
	enum BlendMode
	{
		BlendMode_NORMAL = 0,
		BlendMode_MULTIPLY,
		BlendMode_SCREEN,
		BlendMode_REPLACE,
		BlendMode_ADD,
		BlendMode_MAX,
		BlendMode_MIN
	};

	virtual ~GraphicState() = default;

	float _alpha = 1.f;
	Color _stroke_color { 1.f, 0.f, 0.f, 0.f };
	Color _fill_color { 1.f, 0.f, 0.f, 0.f };
	Color _clear_color;
	int _blend_mode = BlendMode_NORMAL;
	// Drawing coordinates: the device clip less the translation.
	kiva::Rect _local_clip;
	// Device (view or cache) pixels: the scissor box.
	kiva::Rect _device_clip;
	float _tx = 0;
	float _ty = 0;
	ShaderFunction _fragment_program = nullptr;
	float _local_vars [4] = { 0, 0, 0, 0 };
};

// Entries above the depth stay allocated for reuse.
class GraphicStateStack
{
public:
	virtual ~GraphicStateStack() = default;

	void push(const GraphicState& state);
	// False, nothing changed, when only the base state is left.
	bool pop();
	GraphicState& top() { return _arr [_depth - 1]; }
	const GraphicState& top() const { return _arr [_depth - 1]; }
	unsigned int get_depth() const { return _depth; }
	size_t get_capacity() const { return _arr.size(); }

private:
	unsigned int _depth = 0;
	std::vector<GraphicState> _arr;
};

}  // namespace kival
}  // namespace zolt
