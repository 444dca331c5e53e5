/*
 * Keeps hold of the cache that `Get` checks and refreshes from.
 */
#include "engine/stream/HeldReference.h"

#include "engine/reference/ReferenceData.h"

HeldReference::HeldReference(ReferenceData& reference) : m_Cache(reference.GetCache()) {}
