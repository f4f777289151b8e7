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
    try {
      if (params->what == kComponentOpenSelect) return Open(params);
      // The storage holds the object as its ComponentBase.
      ComponentBase* base = reinterpret_cast<ComponentBase*>(obj);
      if (base == nullptr) return badComponentInstance;
      return Class::ComponentEntryDispatch(params, static_cast<Class*>(base));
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
