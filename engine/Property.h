#pragma once
// Accessor macros. Each declares the field and a pair of virtual accessors named get/set
// followed by the field name exactly (field `cashAcount` gives `getcashAcount` and
// `setcashAcount`), so a class lists its fields, and with them its accessors, in field order.
//
// ENG_PROPERTY            value field, value-initialised (0, false, empty).
// ENG_PROPERTY_REF        value field passed by const reference (strings, points, vectors).
// ENG_PROPERTY_RETAIN     pointer to a Ref: the setter retains the new object and releases the
//                         old one; the owner releases the last one in its destructor.

#define ENG_PROPERTY(Type, name)         \
protected:                               \
    Type name{};                         \
                                         \
public:                                  \
    virtual Type get##name() const {     \
        return name;                     \
    }                                    \
    virtual void set##name(Type value) { \
        name = value;                    \
    }

#define ENG_PROPERTY_REF(Type, name)            \
protected:                                      \
    Type name{};                                \
                                                \
public:                                         \
    virtual Type get##name() const {            \
        return name;                            \
    }                                           \
    virtual void set##name(const Type& value) { \
        name = value;                           \
    }

#define ENG_PROPERTY_RETAIN(Type, name)  \
protected:                               \
    Type name = nullptr;                 \
                                         \
public:                                  \
    virtual Type get##name() const {     \
        return name;                     \
    }                                    \
    virtual void set##name(Type value) { \
        if (name == value) return;       \
        if (value) value->retain();      \
        if (name) name->release();       \
        name = value;                    \
    }
