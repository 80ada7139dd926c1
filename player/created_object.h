// Creating a document's objects by class id, checked against the family their chunk requires, so an
// object is never used through an interface it does not have.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

#include "kit/class_desc.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/root_object.h"
#include "player/class_registry.h"

enum class CreateResult { kCreated, kMissing, kWrongFamily };

// Creates the first registered class with that id when its family is one of the accepted ones.
inline CreateResult create_checked(ClassRegistryC* registry, const ClassUidC& uid,
                                   std::initializer_list<uint32_t> families, RootObjectI** out)
{
    *out = nullptr;
    PluginClass::ClassDescC* descriptor = registry ? registry->find_class(uid) : nullptr;
    if (!descriptor) return CreateResult::kMissing;
    const uint32_t family = descriptor->get_class_family().value;
    bool accepted = false;
    for (uint32_t f : families) accepted = accepted || f == family;
    if (!accepted) return CreateResult::kWrongFamily;
    *out = descriptor->create();
    return *out ? CreateResult::kCreated : CreateResult::kMissing;
}

// The same, giving the object as T (a base of every class of those families) or null.
template <typename T>
T* create_of_family(ChunkReaderC* reader, const ClassUidC& uid, std::initializer_list<uint32_t> families,
                    CreateResult* result = nullptr)
{
    RootObjectI* object;
    const CreateResult r = create_checked(reader->get_registry(), uid, families, &object);
    if (result) *result = r;
    return static_cast<T*>(object);
}

// " (0x%08x, 0x%08x)" of the two id words, as the load error texts show them (at most 31 characters).
inline std::string format_class_ids(const ClassUidC& uid)
{
    char ids[32];
    std::snprintf(ids, sizeof ids, " (0x%08x, 0x%08x)", uid.a, uid.b);
    return ids;
}
