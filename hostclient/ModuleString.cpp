/*
 * Looks texts up by id, in this module's string table or, through a null instance, in the host
 * executable's.
 */
#include "hostclient/ModuleString.h"

#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"

VYR::String ModuleString(UINT id)
{
    VYR::String text;
    LoadResourceString(text, GetModuleInstance(), id, true);
    return text;
}

VYR::String HostString(UINT id)
{
    VYR::String text;
    LoadResourceString(text, nullptr, id, true);
    return text;
}
