/*
 * Gives classes a run-time description: a static CRuntimeClass with the name, an optional factory
 * and a link to the base class. GetRuntimeClass is virtual, so it answers for the object's own
 * class even through a CObject pointer. A class puts a DECLARE macro in its body and the matching
 * IMPLEMENT macro in one source file; code then names the description with RUNTIME_CLASS and can
 * create objects from it.
 */
#pragma once
// CObject and run-time classes: what the document template needs to create the document, frame
// and view from their classes.

struct CRuntimeClass;

class CObject {
public:
    // Virtual because CreateObjectAs deletes objects through a CObject pointer.
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    static const CRuntimeClass classCObject;
};

// The IMPLEMENT macros fill this by position, so the order of the three fields must match theirs.
struct CRuntimeClass {
    const char* m_lpszClassName;
    // Null for classes set up with IMPLEMENT_DYNAMIC; CreateObject then returns null.
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    // A new object of the class as a T; null, with nothing left behind, when it makes none.
    template <typename T> T* CreateObjectAs() const {
        CObject* object = CreateObject();
        // A null object casts to null, and deleting null does nothing, so both failures take the
        // same path. On success the caller owns the object.
        T* made = dynamic_cast<T*>(object);
        if (!made)
            delete object;
        return made;
    }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

// Pastes the name into the member's name: RUNTIME_CLASS(CObject) is &CObject::classCObject. A name
// with a namespace in front cannot be pasted this way.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access at public, so members declared after it are public until the next specifier.
#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static const CRuntimeClass class##class_name;                                                  \
    const CRuntimeClass* GetRuntimeClass() const override;

// Already contains DECLARE_DYNAMIC; using both in one class would declare the members twice.
#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

// The base class needs a description of its own, as its address is taken here.
#define IMPLEMENT_DYNAMIC(class_name, base_class)                                                  \
    const CRuntimeClass class_name::class##class_name = {#class_name, nullptr,                     \
                                                         RUNTIME_CLASS(base_class)};               \
    const CRuntimeClass* class_name::GetRuntimeClass() const {                                     \
        return RUNTIME_CLASS(class_name);                                                          \
    }

// The class needs a default constructor and must not be abstract. Pair it with DECLARE_DYNCREATE,
// which declares the CreateObject defined here.
#define IMPLEMENT_DYNCREATE(class_name, base_class)                                                \
    CObject* class_name::CreateObject() {                                                          \
        return new class_name;                                                                     \
    }                                                                                              \
    const CRuntimeClass class_name::class##class_name = {#class_name, &class_name::CreateObject,   \
                                                         RUNTIME_CLASS(base_class)};               \
    const CRuntimeClass* class_name::GetRuntimeClass() const {                                     \
        return RUNTIME_CLASS(class_name);                                                          \
    }
