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
inline constexpr DWORD kServiceCommandTargets = 0x80000014;       // IHOXCommandTargetService
// The host's store of window placements: IMessageHandler, the root that a persistent window
// hooks into, and IKymoWindowPlacementStore.
inline constexpr DWORD kServiceWindowPlacements = 0x80000015;

// Sent by a data file's document: the host saves the data file.
inline constexpr DWORD kMsgSaveDataFile = 0x800C004F;

// Persistent-window messages, fixed ids of the host's persistent-window message class: the
// window's notices to the host and the host's requests to the window (payloads in
// host/api/WindowMessagePayloads.h). Notices carry these flags (kNotForSender among them);
// a position notice sent while the window is still being moved adds bit 0.
inline constexpr DWORD kMsgWindowPosition = 0x80010005;
inline constexpr DWORD kMsgWindowShowState = 0x80010015;
inline constexpr DWORD kMsgWindowClosed = 0x80010016;
inline constexpr DWORD kWindowNoticeFlags = 0x100028;

// Host events, notified through subjects with a record of 64-bit object words or 32-bit values.
inline constexpr DWORD kEventDocumentOpened = 0x80000000;       // {data file, data file}
inline constexpr DWORD kEventDocumentClosed = 0x80000001;       // {data file, data file}
inline constexpr DWORD kEventHostCommand = 0x80010005;          // {command id}: a command was run
inline constexpr DWORD kEventDocumentRenamed = 0x80050000;      // {data file}: its path changed
inline constexpr DWORD kEventDocumentTitleChanged = 0x80050001; // {data file}: its name, and so its title, changed
inline constexpr DWORD kEventDocumentSaved = 0x80050002;        // {data file}
// Asked of the command manager's subject once a module's commands are made.
inline constexpr DWORD kEventCommandsChanged = 0x80090000;

// The host's message classes. A message id is (class number << 16) + code, the class number
// being what the framework's message factory gives the class's GUID.

// Document messages, notified through a data file's subject with the record given.
inline constexpr GUID GUID_HostDocumentEvents = {
    0x928EE3A6, 0xD654, 0x4ADD, {0xBB, 0xCF, 0x92, 0xEC, 0x16, 0x8D, 0x24, 0xDB}};
inline constexpr WORD kDocRecordModeChanged = 2;   // {32-bit: 1 recording, 0 monitor mode}
inline constexpr WORD kDocHardwareChanged = 13;    // the recording hardware changed
inline constexpr WORD kDocOwnHardwareChanged = 14; // this data file's hardware changed
inline constexpr WORD kDocSamplingStarted = 15;    // sampling into the data file started
inline constexpr WORD kDocSamplingStopped = 16;    // sampling stopped: the block has ended
// Further document messages whose meaning is the host's own; modules claim them in their event
// tables. A running schedule stops on kDocReserved8.
inline constexpr WORD kDocReserved0 = 0;
inline constexpr WORD kDocReserved3 = 3;
inline constexpr WORD kDocReserved8 = 8;
inline constexpr WORD kDocReserved17 = 17;

// Application events, sent as messages; their meaning is the host's own. While a schedule
// records, the module stops the sampling on kAppReserved1 and kAppReserved6 and the schedule on
// kAppReserved47 and kAppReserved49.
inline constexpr GUID GUID_HostApplicationEvents = {
    0x8A990653, 0x4F67, 0x4318, {0x96, 0x44, 0x13, 0xEE, 0x05, 0x42, 0xAC, 0x85}};
inline constexpr WORD kAppReserved1 = 1;
inline constexpr WORD kAppReserved6 = 6;
inline constexpr WORD kAppReserved47 = 47;
inline constexpr WORD kAppReserved49 = 49;

// The host's own commands. Four of them are disabled while a schedule runs: code 2 of the
// sampling service's class, code 8 of the sampling commands' class, the fixed id
// kCommandMonitorMode and code 0 of the host commands' class.
inline constexpr GUID GUID_HostSamplingService = {
    0x53F84347, 0x08F2, 0x48F2, {0xA3, 0xF3, 0x5A, 0x7D, 0x15, 0x56, 0x75, 0x0A}};
// The service object itself is registered with the class registry under code 0 of its class.
inline constexpr WORD kSamplingServiceObject = 0;
inline constexpr WORD kSamplingServiceStart = 2;
inline constexpr GUID GUID_HostSamplingCommands = {
    0xC5E1ECFA, 0xAB05, 0x4A45, {0xB7, 0x0B, 0x5D, 0x9C, 0x14, 0x4A, 0x20, 0x44}};
inline constexpr WORD kSamplingCommandSetup = 8;
inline constexpr GUID GUID_HostCommands = {
    0x59B77A3B, 0xC0A4, 0x49B8, {0xBF, 0x1E, 0x86, 0xEF, 0xF1, 0x2D, 0x4C, 0x5E}};
inline constexpr WORD kHostCommandDevices = 0;
inline constexpr DWORD kCommandMonitorMode = 0x80150012;
// Reconfigure the recording unit: run while a schedule records, the unit cannot sample.
inline constexpr DWORD kCommandInputSettings = 0x800B0004;
inline constexpr DWORD kCommandResetUnit = 0x800B0007;

// Further classes whose numbers modules use: comment kinds, the GLP part of a data file and
// the sampling dialog's messages.
inline constexpr GUID GUID_HostCommentKinds = {
    0x5B11B598, 0x528E, 0x4DC4, {0x96, 0x5F, 0x96, 0x74, 0x79, 0xFF, 0xCE, 0xD2}};
inline constexpr GUID GUID_HostGlpPart = {
    0x52BAC4BC, 0x5A17, 0x44A1, {0xBE, 0xDA, 0x5B, 0x15, 0x18, 0x69, 0x2A, 0xD1}};
inline constexpr GUID GUID_HostSamplingDialog = {
    0xFE176DA5, 0xB614, 0x4EDF, {0x8D, 0xB7, 0x66, 0x04, 0xDA, 0x75, 0x2B, 0x3F}};
// The persistent-window messages' class, named by their base messages.
inline constexpr GUID GUID_HostPersistentWindow = {
    0x8D7CCD9C, 0x6715, 0x4CAC, {0xB9, 0x39, 0xC9, 0x9D, 0xE3, 0x74, 0xC1, 0x12}};

// The calculation engine's classes, found in the class registry under (class number << 16):
// the data-document factory (IKymoDataDocumentFactory), the object factory
// (IHOXObjectFactory) and the composite-calculation enumerator class (IEnumClass), whose number
// shifted left 16 is also its enumerators' type id.
inline constexpr GUID GUID_HostDataDocumentClass = {
    0x1FB16FBD, 0x40CF, 0xB3F1, {0x7A, 0x02, 0x8A, 0x1F, 0x4D, 0x7A, 0xE5, 0xE4}};
inline constexpr GUID GUID_HostObjectFactoryClass = {
    0x9B7E1FCB, 0xE795, 0x8AE4, {0x0D, 0x94, 0xDC, 0x48, 0xEF, 0xFE, 0x83, 0x25}};
inline constexpr GUID GUID_CompositeCalcEnumType = {
    0x1BCAC025, 0x5844, 0xED7D, {0x38, 0x89, 0x42, 0x70, 0xD1, 0x10, 0xDE, 0x9B}};

// The host's progress windows: their factory (IKymoProgressFactory) is found in the class
// registry under (class number << 16) + kProgressFactoryIndex.
inline constexpr GUID GUID_HostProgressClass = {
    0x3C0E5A7D, 0x91B2, 0x4F6E, {0x8A, 0x1D, 0x27, 0xC4, 0x55, 0x0B, 0xE9, 0x62}};
inline constexpr WORD kProgressFactoryIndex = 16;
