/*
 * Keeps a process-wide registry of classes, selectors and protocols and sends messages through it.
 * A class is allocated, given its instance variables, and then registered, after which it can be
 * found by name; methods and protocols may be added before or after that. One recursive mutex
 * guards building and look-up. Selectors are addresses of interned names, so method tables compare
 * pointers and not text. A message enters through the assembler trampolines, which call back into
 * the C++ look-up, walk the superclass chain and jump to the implementation found.
 */
#include "platform/cocoa/ObjcRuntime.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The Ivar handle is the address of this struct. The class holds it by unique_ptr, so the handle
// stays valid while the vector of variables grows.
struct objc_ivar {
  std::string name;
  std::string types;
  // Counted from the start of the object, isa and the superclasses' variables included.
  ptrdiff_t offset;
  size_t size;
};

// The Class handle is the address of this struct, owned by the registry. Nothing here erases an
// entry, so a handle stays usable once given out.
struct objc_class {
  std::string name;
  Class superclass = nullptr;
  // Starts with room for isa or with the superclass's size, and grows with each variable added.
  size_t instance_size = sizeof(objc_object);
  // Until this is set objc_getClass does not find the class; once it is set class_addIvar refuses,
  // since instances may exist with the present layout.
  bool registered = false;
  std::vector<std::unique_ptr<objc_ivar>> ivars;
  struct Method {
    IMP imp;
    std::string types;
  };
  // Holds the class's own methods only. The key is hashed and compared as a pointer, so it must
  // come from sel_registerName; the same text at another address would not match.
  std::unordered_map<SEL, Method> methods;
  // Protocols adopted by this class itself, not owned; inherited ones are found by walking the
  // superclasses.
  std::vector<Protocol*> protocols;
};

struct objc_protocol {
  std::string name;
  bool registered = false;
};

namespace {

// Lets the interned names be looked up by their text without building a string: a selector
// already known is found without allocating.
struct NameHash {
  using is_transparent = void;
  // The standard gives a string and a string_view of the same text the same hash, which makes this
  // look-up agree with the stored strings.
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

struct Registry {
  // Recursive because class_addIvar calls class_getInstanceVariable while holding it; a plain
  // mutex would deadlock there.
  std::recursive_mutex mutex;
  std::map<std::string, std::unique_ptr<objc_class>> classes;  // registered or being built
  std::unordered_set<std::string, NameHash, std::equal_to<>> selectors;  // interned names
  std::map<std::string, std::unique_ptr<objc_protocol>> protocols;
};

Registry& use_registry() {
  // As the registry is never destroyed, destructors of static objects may still send messages
  // while the process exits.
  static Registry* reg_ptr = new Registry;  // lives as long as the process, like the run time
  return *reg_ptr;
}

// Handed out in place of a missing method, so the trampoline jumps here with the message's own
// registers: self and op arrive as they would in a method, and the other arguments are ignored.
// For a message to super the class printed is the receiver's own, not the one the search began at.
id unrecognized_selector(id self, SEL op, ...) {
  std::fprintf(stderr, "Cocoa stand-in: -[%s %s]: unrecognized selector sent to instance %p\n",
               object_getClassName(self), sel_getName(op), static_cast<void*>(self));
  std::abort();
}

// The caller must hold the registry lock. The nearest class wins, which is how a subclass
// overrides a method. The result points into a map node, which does not move when more methods are
// added.
const objc_class::Method* find_method(Class cls, SEL op) {
  for (; cls != nullptr; cls = cls->superclass) {
    const auto it = cls->methods.find(op);
    if (it != cls->methods.end()) {
      return &it->second;
    }
  }
  return nullptr;
}

}  // namespace

extern "C" {

// Claims the name at once, so a second allocation fails even before registration. The superclass's
// size is copied here, so its instance variables must all be added first; later ones would get
// offsets that this class also uses.
Class objc_allocateClassPair(Class superclass, const char* name, size_t extraBytes) {
  (void)extraBytes;
  if (name == nullptr) {
    return nullptr;
  }
  Registry& reg = use_registry();
  std::lock_guard<std::recursive_mutex> lock(reg.mutex);
  if (reg.classes.count(name) != 0) {
    return nullptr;
  }
  auto cls = std::make_unique<objc_class>();
  cls->name = name;
  cls->superclass = superclass;
  cls->instance_size = (superclass != nullptr) ? superclass->instance_size : sizeof(objc_object);
  // Taken before the move, which leaves cls empty.
  Class res = cls.get();
  reg.classes.emplace(name, std::move(cls));
  return res;
}

void objc_registerClassPair(Class cls) {
  if (cls == nullptr) {
    return;
  }
  std::lock_guard<std::recursive_mutex> lock(use_registry().mutex);
  cls->registered = true;
}

Class objc_getClass(const char* name) {
  if (name == nullptr) {
    return nullptr;
  }
  Registry& reg = use_registry();
  std::lock_guard<std::recursive_mutex> lock(reg.mutex);
  const auto it = reg.classes.find(name);
  // A class still being built counts as unknown.
  return (it != reg.classes.end() && it->second->registered) ? it->second.get() : nullptr;
}

// Places the variable after everything already laid out, inherited variables included, and moves
// the end of the instance to just behind it.
BOOL class_addIvar(Class cls, const char* name, size_t size, uint8_t alignment, const char* types) {
  // The limit of 12 allows alignments up to 4096 bytes.
  if (cls == nullptr || name == nullptr || alignment > 12) {
    return NO;
  }
  std::lock_guard<std::recursive_mutex> lock(use_registry().mutex);
  // The search covers the superclasses too, so a name already used higher up is refused.
  if (cls->registered || class_getInstanceVariable(cls, name) != nullptr) {
    return NO;
  }
  const size_t align = size_t(1) << alignment;
  // Rounds up to the next multiple of align, a power of two. With an instance size of 9 and
  // alignment 3, align is 8 and the offset is (9 + 7) & ~7 = 16; a 4-byte variable then makes the
  // instance size 20.
  const size_t offset = (cls->instance_size + align - 1) & ~(align - 1);
  auto ivar = std::make_unique<objc_ivar>();
  ivar->name = name;
  ivar->types = (types != nullptr) ? types : "";
  ivar->offset = static_cast<ptrdiff_t>(offset);
  ivar->size = size;
  cls->ivars.push_back(std::move(ivar));
  cls->instance_size = offset + size;
  return YES;
}

// Works on registered classes too. emplace leaves an existing entry alone, so a second
// implementation for the same selector gives NO and the first stays; a method of a superclass is
// no obstacle and becomes overridden.
BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types) {
  if (cls == nullptr || name == nullptr || imp == nullptr) {
    return NO;
  }
  std::lock_guard<std::recursive_mutex> lock(use_registry().mutex);
  return cls->methods.emplace(name, objc_class::Method{imp, (types != nullptr) ? types : ""}).second ? YES : NO;
}

id class_createInstance(Class cls, size_t extraBytes) {
  if (cls == nullptr) {
    return nullptr;
  }
  // calloc makes every instance variable start as zero or nil. The extra bytes lie behind the last
  // variable.
  id obj = static_cast<id>(std::calloc(1, cls->instance_size + extraBytes));
  if (obj != nullptr) {
    obj->isa = cls;
  }
  return obj;
}

Class class_getSuperclass(Class cls) { return (cls != nullptr) ? cls->superclass : nullptr; }

// The text belongs to the class and must not be freed.
const char* class_getName(Class cls) { return (cls != nullptr) ? cls->name.c_str() : "nil"; }

size_t class_getInstanceSize(Class cls) { return (cls != nullptr) ? cls->instance_size : 0; }

// Compares names by text and starts with the class itself. A variable found in a superclass has
// the same offset in instances of the subclass.
Ivar class_getInstanceVariable(Class cls, const char* name) {
  if (name == nullptr) {
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> lock(use_registry().mutex);
  for (; cls != nullptr; cls = cls->superclass) {
    for (const auto& ivar : cls->ivars) {
      if (ivar->name == name) {
        return ivar.get();
      }
    }
  }
  return nullptr;
}

// A real variable never has offset 0, because isa lies there, so 0 can only mean a null handle.
ptrdiff_t ivar_getOffset(Ivar v) { return (v != nullptr) ? v->offset : 0; }

const char* ivar_getName(Ivar v) { return (v != nullptr) ? v->name.c_str() : nullptr; }

const char* ivar_getTypeEncoding(Ivar v) { return (v != nullptr) ? v->types.c_str() : nullptr; }

// Never returns null, because class_addMethod refuses a null implementation and a failed search, a
// null class included, gives unrecognized_selector. Ask class_respondsToSelector to learn whether
// a method exists.
IMP class_getMethodImplementation(Class cls, SEL name) {
  std::lock_guard<std::recursive_mutex> lock(use_registry().mutex);
  const objc_class::Method* m = find_method(cls, name);
  return (m != nullptr) ? m->imp : reinterpret_cast<IMP>(unrecognized_selector);
}

// Null means no such method; an empty text means the method was added without types.
const char* class_getMethodTypeEncoding(Class cls, SEL name) {
  std::lock_guard<std::recursive_mutex> lock(use_registry().mutex);
  const objc_class::Method* m = find_method(cls, name);
  return (m != nullptr) ? m->types.c_str() : nullptr;
}

BOOL class_respondsToSelector(Class cls, SEL sel) {
  std::lock_guard<std::recursive_mutex> lock(use_registry().mutex);
  return (find_method(cls, sel) != nullptr) ? YES : NO;
}

Class object_getClass(id obj) { return (obj != nullptr) ? obj->isa : nullptr; }

const char* object_getClassName(id obj) { return class_getName(object_getClass(obj)); }

// Only frees the memory: no message is sent and objects held in instance variables are not
// released. The nil result lets a caller clear its variable in the same statement.
id object_dispose(id obj) {
  std::free(obj);
  return nullptr;
}

// Equal texts give the same pointer on every call, whichever thread asks first.
SEL sel_registerName(const char* str) {
  if (str == nullptr) {
    return nullptr;
  }
  Registry& reg = use_registry();
  std::lock_guard<std::recursive_mutex> lock(reg.mutex);
  // Node-based set: the interned text never moves, so its address is the selector.
  auto it = reg.selectors.find(std::string_view(str));
  if (it == reg.selectors.end()) it = reg.selectors.emplace(str).first;
  return reinterpret_cast<SEL>(it->c_str());
}

// Casts back to the interned text, so it needs a selector that came from sel_registerName.
const char* sel_getName(SEL sel) { return (sel != nullptr) ? reinterpret_cast<const char*>(sel) : "<null selector>"; }

// Follows the class pattern: the name is taken from here on, but objc_getProtocol finds it only
// after registration.
Protocol* objc_allocateProtocol(const char* name) {
  if (name == nullptr) return nullptr;
  Registry& reg = use_registry();
  std::lock_guard<std::recursive_mutex> lock(reg.mutex);
  if (reg.protocols.count(name) != 0) return nullptr;
  auto proto = std::make_unique<objc_protocol>();
  proto->name = name;
  Protocol* p = proto.get();
  reg.protocols.emplace(name, std::move(proto));
  return p;
}

void objc_registerProtocol(Protocol* proto) {
  if (proto == nullptr) return;
  std::lock_guard<std::recursive_mutex> lock(use_registry().mutex);
  proto->registered = true;
}

Protocol* objc_getProtocol(const char* name) {
  if (name == nullptr) return nullptr;
  Registry& reg = use_registry();
  std::lock_guard<std::recursive_mutex> lock(reg.mutex);
  const auto it = reg.protocols.find(name);
  return (it != reg.protocols.end() && it->second->registered) ? it->second.get() : nullptr;
}

const char* protocol_getName(Protocol* proto) { return proto != nullptr ? proto->name.c_str() : nullptr; }

BOOL class_addProtocol(Class cls, Protocol* proto) {
  if (cls == nullptr || proto == nullptr) return NO;
  std::lock_guard<std::recursive_mutex> lock(use_registry().mutex);
  // Looks at the class's own list only, so a protocol already adopted by a superclass can be
  // adopted again here.
  for (Protocol* p : cls->protocols) {
    if (p == proto) return NO;
  }
  cls->protocols.push_back(proto);
  return YES;
}

// Protocols are compared by address. A null class conforms to nothing.
BOOL class_conformsToProtocol(Class cls, Protocol* proto) {
  if (proto == nullptr) return NO;
  std::lock_guard<std::recursive_mutex> lock(use_registry().mutex);
  for (; cls != nullptr; cls = cls->superclass) {
    for (Protocol* p : cls->protocols) {
      if (p == proto) return YES;
    }
  }
  return NO;
}

// Called by the trampolines below with the argument registers saved.
IMP zw_objc_lookup(id self, SEL op) { return class_getMethodImplementation(self->isa, op); }

// Starts at super_class and not at the receiver's isa, so an overriding method can reach the
// version it replaces. The trampoline has already tested super and its receiver for null, and
// afterwards puts the receiver into the first argument register, so the method sees an ordinary
// self.
IMP zw_objc_lookup_super(objc_super* super, SEL op) { return class_getMethodImplementation(super->super_class, op); }

}  // extern "C"

// Message sending keeps every argument register (integer and vector) untouched while it looks
// the implementation up, then jumps to it, so any method signature passes through.
#if defined(__x86_64__)
asm(R"(
  .pushsection .text
  # Frame and stack copies of the argument registers around the look-up call.
  .macro zw_save_args
  pushq %rbp
  .cfi_def_cfa_offset 16
  .cfi_offset %rbp, -16
  movq %rsp, %rbp
  .cfi_def_cfa_register %rbp
  subq $192, %rsp
  movq %rdi, 0(%rsp)
  movq %rsi, 8(%rsp)
  movq %rdx, 16(%rsp)
  movq %rcx, 24(%rsp)
  movq %r8, 32(%rsp)
  movq %r9, 40(%rsp)
  movq %rax, 48(%rsp)
  movdqu %xmm0, 64(%rsp)
  movdqu %xmm1, 80(%rsp)
  movdqu %xmm2, 96(%rsp)
  movdqu %xmm3, 112(%rsp)
  movdqu %xmm4, 128(%rsp)
  movdqu %xmm5, 144(%rsp)
  movdqu %xmm6, 160(%rsp)
  movdqu %xmm7, 176(%rsp)
  .endm
  # With %rdi set for the method: the looked-up implementation (in %rax) gets the other
  # argument registers back and the frame goes before the jump.
  .macro zw_restore_args_and_jump
  movq %rax, %r11
  movq 8(%rsp), %rsi
  movq 16(%rsp), %rdx
  movq 24(%rsp), %rcx
  movq 32(%rsp), %r8
  movq 40(%rsp), %r9
  movq 48(%rsp), %rax
  movdqu 64(%rsp), %xmm0
  movdqu 80(%rsp), %xmm1
  movdqu 96(%rsp), %xmm2
  movdqu 112(%rsp), %xmm3
  movdqu 128(%rsp), %xmm4
  movdqu 144(%rsp), %xmm5
  movdqu 160(%rsp), %xmm6
  movdqu 176(%rsp), %xmm7
  leave
  .cfi_def_cfa %rsp, 8
  jmp *%r11
  .endm
  # What a message to nil answers: zero in the integer and vector result registers.
  .macro zw_answer_zero
  xorl %eax, %eax
  xorl %edx, %edx
  pxor %xmm0, %xmm0
  pxor %xmm1, %xmm1
  ret
  .endm

  .globl objc_msgSend
  .type objc_msgSend, @function
objc_msgSend:
  .cfi_startproc
  testq %rdi, %rdi
  jz .Lzw_nil_receiver
  zw_save_args
  call zw_objc_lookup@PLT
  movq 0(%rsp), %rdi
  zw_restore_args_and_jump
.Lzw_nil_receiver:
  zw_answer_zero
  .cfi_endproc
  .size objc_msgSend, .-objc_msgSend

  .globl objc_msgSendSuper
  .type objc_msgSendSuper, @function
objc_msgSendSuper:
  .cfi_startproc
  testq %rdi, %rdi
  jz .Lzw_super_nil
  cmpq $0, (%rdi)
  je .Lzw_super_nil
  zw_save_args
  call zw_objc_lookup_super@PLT
  movq 0(%rsp), %rdi
  movq (%rdi), %rdi
  zw_restore_args_and_jump
.Lzw_super_nil:
  zw_answer_zero
  .cfi_endproc
  .size objc_msgSendSuper, .-objc_msgSendSuper
  .purgem zw_save_args
  .purgem zw_restore_args_and_jump
  .purgem zw_answer_zero
  .popsection
)");
#else
#error "message sending is written for x86-64"
#endif

namespace platform::cocoa {

// The text is passed as an argument and not as the format, so percent signs in it print as they
// are.
void log_line(const char* txt) { std::fprintf(stderr, "Cocoa stand-in: %s\n", txt); }

}  // namespace platform::cocoa
