// The process's table of class objects: what CoRegisterClassObject publishes and
// CoGetClassObject finds. There is no registry of servers on this platform; a class is found
// only while somebody has registered it.
#pragma once

#include "platform/com/Unknown.h"

#include <initializer_list>

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_ALL = 0x17;

inline constexpr DWORD REGCLS_SINGLEUSE = 0;
inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;

inline constexpr HRESULT CO_E_OBJNOTREG = MakeHResult(0x800401FBu);

struct COSERVERINFO;

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, COSERVERINFO* server, REFIID iid, LPVOID* object);
// Keeps a reference on `object` until the cookie is revoked.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* object, DWORD context, DWORD flags, LPDWORD cookie);
HRESULT CoRevokeClassObject(DWORD cookie);

// OLE on the calling thread: S_OK for the first initialisation, S_FALSE when it already was;
// each successful call wants one OleUninitialize.
HRESULT OleInitialize(LPVOID reserved);
void OleUninitialize();

namespace PlatformCom {

// Makes the next OleInitialize calls answer these results (first queued, first answered)
// instead of initialising; a test scripts failures with it.
void ScriptOleInitializeResults(std::initializer_list<HRESULT> results);
// How often OleInitialize and OleUninitialize have been called in this process.
int OleInitializeCalls();
int OleUninitializeCalls();
// How many class objects are registered now.
int RegisteredClassCount();
// Forgets scripted results and counters (not the registrations).
void ResetOleScript();

} // namespace PlatformCom
