// The Component Manager side of the SDK: the component base class, the open mutex and the entry
// point template that creates the component object and dispatches to it.
#pragma once

#include <mutex>
#include <new>

#include "platform/coreaudio/AudioUnit.h"

class ComponentBase {
public:
  explicit ComponentBase(ComponentInstance inInstance) : mComponentInstance(inInstance) {}
  virtual ~ComponentBase() = default;
  ComponentBase(const ComponentBase&) = delete;
  ComponentBase& operator=(const ComponentBase&) = delete;

  // Run by the entry point right after construction, and before destruction.
  virtual void PostConstructor() {}
  virtual void PreDestructor() {}
  virtual OSStatus Version() { return 0x00010000; }

  ComponentInstance GetComponentInstance() const { return mComponentInstance; }
  // The component's own type, subtype and manufacturer: by default the description the host
  // opened the instance with (zeros when it gave none). A component that knows its codes
  // answers them itself.
  virtual ComponentDescription GetComponentDescription() const {
    ComponentDescription desc{};
    zolt_component_description(mComponentInstance, &desc);
    return desc;
  }

  static OSStatus ComponentEntryDispatch(ComponentParameters* p, ComponentBase* This);

  // Held while a component object is created.
  static std::mutex& OpenMutex();

protected:
  ComponentInstance mComponentInstance;
};

// The component's entry: AUMusicDeviceEntry is ComponentEntryPoint<Class>::Dispatch.
template <class Class>
class ComponentEntryPoint {
public:
  static ComponentResult Dispatch(ComponentParameters* params, Class* obj) {
    // A class with an entry of its own for the render selector, which the host makes at every
    // slice, is jumped to from here, with no frame of the entry's between.
    if constexpr (requires { Class::RenderEntry(params, obj); }) {
      if (params->what == kAudioUnitRenderSelect) return Class::RenderEntry(params, obj);
    }
    return Guarded([&] {
      if (params->what == kComponentOpenSelect) return Open(params);
      Class* This = Object(obj);
      if (This == nullptr) return ComponentResult(badComponentInstance);
      return ComponentResult(Class::ComponentEntryDispatch(params, This));
    });
  }

  // The object in the instance's storage, which holds it as its ComponentBase; null when the
  // instance has none.
  static Class* Object(Class* storage) {
    ComponentBase* base = reinterpret_cast<ComponentBase*>(storage);
    return base != nullptr ? static_cast<Class*>(base) : nullptr;
  }

  // fn(), with what it throws answered as a status.
  template <class Fn>
  static ComponentResult Guarded(Fn&& fn) {
    try {
      return fn();
    } catch (const std::bad_alloc&) {
      return -108;  // memFullErr
    } catch (OSStatus err) {
      return err;
    } catch (OSErr err) {
      return err;
    } catch (...) {
      return -1;
    }
  }

private:
  // Out of line: the calls that follow (a render at every slice) do not make its frame.
  [[gnu::noinline]] static ComponentResult Open(ComponentParameters* params) {
    std::lock_guard<std::mutex> lock(ComponentBase::OpenMutex());
    ComponentInstance ci = platform::coreaudio::cp_arg<ComponentInstance>(params, 0);
    Class* This = new Class(ci);
    try {
      This->PostConstructor();
    } catch (...) {
      delete This;
      throw;
    }
    SetComponentInstanceStorage(ci, reinterpret_cast<Handle>(static_cast<ComponentBase*>(This)));
    return 0;
  }
};
