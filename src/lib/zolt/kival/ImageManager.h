// Keeps images per drawing engine so that none outlives its engine: the view back end releases
// an engine's images before deleting it, the video thread releases all when it stops.
#pragma once

#include "zolt/util/SingletonBase.h"

#include <map>
#include <string>

namespace zolt
{
namespace kival
{

class Image;
class OpenGLEngine;
class SprungImage;

class ImageManager : public util::SingletonBase<ImageManager>
{
public:
	struct Key
	{
		std::string name;
		const OpenGLEngine* engine_ptr = nullptr;

		bool operator<(const Key& other) const
		{
			return name != other.name ? name < other.name : std::less<const OpenGLEngine*>()(engine_ptr, other.engine_ptr);
		}
	};

	class ImageContainer
	{
	public:
		virtual ~ImageContainer();
		Image* image_ptr = nullptr;
		SprungImage* sprung_ptr = nullptr;
	};

	ImageManager() = default;
	virtual ~ImageManager();

	// Takes over the container; one already under the key is deleted first.
	void add(const Key& key, ImageContainer* container_ptr);
	// Deletes every container with an image (or nine-piece image) of that engine.
	void release(const OpenGLEngine& engine);
	void release_all();
	size_t size() const { return _map.size(); }

private:
	std::map<Key, ImageContainer*> _map;
};

}  // namespace kival
}  // namespace zolt
