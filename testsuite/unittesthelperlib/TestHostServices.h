// The host services that the whole test library reaches, each fetched on first use and then
// kept for the life of the process (no reference held: the host keeps them while the module is
// loaded).
#pragma once

#include "host/api/IHOXObjectFactory.h"
#include "host/api/IKymoDataDocument.h"
#include "platform/win32/WinTypes.h"

// A new, empty host data document with one reference, the caller's; null when the host has no
// data-document factory.
IKymoDataDocument* CreateTestDataDocument();

struct ObjectFactoryAccessor {
    // The host's object factory; null when there is none.
    static IHOXObjectFactory* Get();
};

struct CompositeCalcEnumTypeId {
    // The message factory's number of the host's composite-calculation enumerator type,
    // shifted left 16; 0 while the factory cannot tell.
    static LONG GetId();
};

namespace TestHostServicesTesting {

// Forgets what was fetched: for tests that give each test a host of its own.
void Reset();

} // namespace TestHostServicesTesting
