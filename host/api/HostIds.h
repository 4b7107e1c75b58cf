// The host's class ids and the fixed numbers that need no registration: framework services
// (asked of IHOXClassRegistry::GetClassObject by number) and host messages.
#pragma once

#include "platform/com/Guid.h"

// The framework's class object; it answers IHOXClassRegistry, IMessageFactory,
// IHOXMessageDispatcher and IHOXObserverRegistry.
inline constexpr CLSID CLSID_HOXFrameWork = {
    0x3879AFE1, 0x08D9, 0x4F22, {0x9E, 0x97, 0x32, 0x34, 0xCB, 0x87, 0x9D, 0x08}};
// The host application's class object; it answers IKymoApplication.
inline constexpr CLSID CLSID_KymoApplication = {
    0x7BCB9C70, 0x7B71, 0x4DCE, {0x89, 0x0B, 0xE6, 0x34, 0xB3, 0xF5, 0x20, 0xD0}};
// The host's unit-test registry; it answers IUnitTestRegistry.
inline constexpr CLSID CLSID_UnitTestRegistry = {
    0x16EA6BEA, 0x951F, 0x4CB0, {0x8B, 0xF8, 0xCA, 0x78, 0xF2, 0x48, 0xD9, 0x2F}};

// Framework services: one object each for the whole process.
inline constexpr DWORD kServiceMessageService = 0x80000007;       // IHOXMessageService
inline constexpr DWORD kServiceMessageObjectFactory = 0x8000000A; // IHOXMessageObjectFactory
inline constexpr DWORD kServiceDocumentService = 0x80000011;      // IHOXDocumentService
inline constexpr DWORD kServiceDocumentClassService = 0x80000012; // IHOXDocumentClassService
inline constexpr DWORD kServiceCommandManager = 0x80000013;       // IHOXCommandManager
inline constexpr DWORD kServiceCommandTargets = 0x80000014;       // command targets of document classes

// Sent by a data file's document: the host saves the data file.
inline constexpr DWORD kMsgSaveDataFile = 0x800C004F;
