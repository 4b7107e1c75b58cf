/*
 * Defines the lock's two pointers; a null document means it is free.
 */
#include "schedule/PodLock.h"

IKymoDocument* gPodLockDocument = nullptr;
IUnknown* gPodLockDevice = nullptr;
