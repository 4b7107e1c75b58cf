// The module's way to the host application and the framework's services. Each accessor
// fetches its object on first use and keeps the raw pointer for the life of the process
// without a reference; it answers null when the object cannot be had, and the next call tries
// again. The class-table lookups start the framework themselves when nobody has registered
// it (EnsureHOXFramework), so they may throw what that throws. Safe on any thread.
#pragma once

#include "host/api/IHOXClassRegistry.h"
#include "host/api/IHOXCommandManager.h"
#include "host/api/IHOXMessageDispatcher.h"
#include "host/api/IHOXMessageObjectFactory.h"
#include "host/api/IHOXMessageService.h"
#include "host/api/IHOXObserverRegistry.h"
#include "host/api/IKymoApplication.h"
#include "host/api/IMessageFactory.h"
#include "host/api/IUnitTestRegistry.h"

// From the COM class table.
IKymoApplication* GetHostApplication();
IHOXClassRegistry* GetHOXClassRegistry();
IMessageFactory* GetMessageFactory();
IHOXMessageDispatcher* GetMessageDispatcher();
IHOXObserverRegistry* GetObserverRegistry();
IUnitTestRegistry* GetUnitTestRegistry();

// Framework services, from the class registry by their fixed numbers.
IHOXMessageService* GetMessageService();
IHOXMessageObjectFactory* GetMessageObjectFactory();
IHOXCommandManager* GetCommandManager();

// The message factory's number for KymoRecurra::RecurraGUID, shifted left 16: the base of the
// module's own message and class ids. 0 while the factory cannot tell; asked again then.
DWORD GetRecurraClassId();

namespace FrameworkAccessTesting {

// The module-wide state of the accessors is process-wide, so tests that share a program start
// from this: every cache empty and the bootstrap undone.
void Reset();

} // namespace FrameworkAccessTesting
