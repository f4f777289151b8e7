/*
 * Owns heap containers in a map keyed by name and engine; each container owns its images, so
 * deleting it drops them too.
 */
#include "zolt/kival/ImageManager.h"

#include "zolt/kival/Image.h"

namespace zolt
{
namespace kival
{

ImageManager::ImageContainer::~ImageContainer()
{
	delete image_ptr;
	delete sprung_ptr;
}

ImageManager::~ImageManager()
{
	release_all();
}

void ImageManager::add(const Key& key, ImageContainer* container_ptr)
{
	// A new key gets a null slot, which delete ignores; adding the container already stored leaves
	// it alive.
	ImageContainer*& slot = _map [key];
	if (slot != container_ptr)
	{
		delete slot;
	}
	slot = container_ptr;
}

void ImageManager::release(const OpenGLEngine& engine)
{
	for (auto it = _map.begin(); it != _map.end();)
	{
		const ImageContainer* const c = it->second;
		const bool mine = (c->image_ptr != nullptr && c->image_ptr->get_engine() == &engine)
		               || (c->sprung_ptr != nullptr && c->sprung_ptr->get_engine() == &engine);
		if (mine)
		{
			delete it->second;
			// erase returns the next entry, as the erased iterator can no longer be advanced.
			it = _map.erase(it);
		}
		else
		{
			++it;
		}
	}
}

void ImageManager::release_all()
{
	for (auto& entry : _map)
	{
		delete entry.second;
	}
	_map.clear();
}

}  // namespace kival
}  // namespace zolt
