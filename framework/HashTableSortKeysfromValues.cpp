/*
 * Takes its component out of the per-frame calls on construction.
 */
#include "framework/HashTableSortKeysfromValues.h"

HashTableSortKeysfromValues::HashTableSortKeysfromValues() { OptOutOfFrameCalls(); }
