#pragma once
// HashTableSortKeysfromValues: a component with no fields and no behaviour. Older scenes carry it on some objects, so the
// type must exist for them to load; nothing reads it.
#include "platform/engine/ScriptBehaviour.h"

class HashTableSortKeysfromValues : public engine::ScriptBehaviour {
public:
    HashTableSortKeysfromValues();
};
