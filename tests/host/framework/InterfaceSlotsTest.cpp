// Each named operation of the host interfaces sits in the table slot that its declaration
// comment gives; a miscounted placeholder would shift every slot after it.
#include "host/api/IDocFileDescr.h"
#include "host/api/IGlobalSingleton.h"
#include "host/api/IHOXClassObject.h"
#include "host/api/IHOXClassRegistry.h"
#include "host/api/IHOXCommand.h"
#include "host/api/IHOXCommandHandler.h"
#include "host/api/IHOXCommandManager.h"
#include "host/api/IHOXDocumentClassService.h"
#include "host/api/IHOXDocumentService.h"
#include "host/api/IHOXMessage.h"
#include "host/api/IHOXMessageDispatcher.h"
#include "host/api/IHOXMessageObjectFactory.h"
#include "host/api/IHOXMessageService.h"
#include "host/api/IHOXObserverRegistry.h"
#include "host/api/IKymoApplication.h"
#include "host/api/IKymoDeviceIO.h"
#include "host/api/IKymoDocument.h"
#include "host/api/IKymoDocumentEnum.h"
#include "host/api/IKymoDocumentFile.h"
#include "host/api/IKymoDocumentManager.h"
#include "host/api/IKymoModuleHost.h"
#include "host/api/IKymoPreferenceKey.h"
#include "host/api/IKymoPreferenceStore.h"
#include "host/api/IKymoProgress.h"
#include "host/api/IKymoProgressFactory.h"
#include "host/api/IKymoRecordingControl.h"
#include "host/api/IKymoSamplingService.h"
#include "host/api/IKymoSettings.h"
#include "host/api/IKymoStreamStore.h"
#include "host/api/IMessageFactory.h"
#include "host/api/IMessageHandler.h"
#include "host/api/IMessageHook.h"
#include "host/api/IMessageHookRegistry.h"
#include "host/api/IObserver.h"
#include "host/api/IOnlineDataSink.h"
#include "host/api/IOnlineDataSource.h"
#include "host/api/ISimpleMessageHandler.h"
#include "host/api/IStimulatorOutput.h"
#include "host/api/IStimulatorState.h"
#include "host/api/ISubject.h"
#include "host/api/IUnitTest.h"
#include "host/api/IUnitTestRegistry.h"
#include "support/VtableSlot.h"

#include <gtest/gtest.h>

namespace {

// One row of the check. Modules call COM interfaces by position in the table and not by name, so a
// method that moves still compiles while a caller built against the old order reaches the wrong
// one. Slots count from 0, and IUnknown's QueryInterface, AddRef and Release take 0 to 2, which is
// why no row is below 3. An inherited method keeps its slot in the base's part of the table:
// HandleMessage is checked at 3 under ISimpleMessageHandler, and the rows for IMessageHandler run
// from 4 to 8.
struct Slot {
    // Built by the SLOT macro from the two names it is given, for instance
    // "IHOXCommand::ChangeState". It points to a string literal, so it needs no copy and stays
    // valid for the whole run.
    const char* name;
    // Worked out by SlotOf from the member pointer, so it follows the interface as it is compiled
    // here. The expression &type::operation has to name a single function, so an operation
    // overloaded in its interface cannot be given to the macro as it stands.
    std::size_t actual;
    // Typed by hand from the interface's declared layout and not computed, because a number taken
    // from the same table would agree with any mistake in it. If a slot is changed on purpose,
    // this number has to change with it.
    std::size_t declared;
};

// clang-format off
#define SLOT(type, operation, number) Slot{#type "::" #operation, SlotOf(&type::operation), number}
// clang-format on

TEST(HostInterfaces, OperationsSitInTheirDeclaredSlots)
{
    // Gaps in the numbers are slots that have no row here, and they are still covered in part: a
    // row is right only if everything before it in the table is counted right. In
    // IHOXClassRegistry, for instance, slot 4 has no row. If its placeholder were left out,
    // CreateInstance would stay at 3, but GetClassObject would move from 5 to 4 and
    // RegisterClassObject from 6 to 5. Slots after an interface's last row are not checked, so a
    // newly named operation needs its own row. The array takes its size from the rows, so nothing
    // else needs changing.
    const Slot slots[] = {
        SLOT(IDocFileDescr, GetExtension, 3),
        SLOT(IDocFileDescr, GetTypeName, 4),
        SLOT(IDocFileDescr, GetFlags, 5),
        SLOT(IDocFileDescr, GetTypeId, 6),
        SLOT(IDocFileDescr, GetValue, 7),
        SLOT(IGlobalSingleton, Initialize, 3),
        SLOT(IGlobalSingleton, Terminate, 4),
        SLOT(IHOXClassObject, GetClassId, 3),
        SLOT(IHOXClassObject, GetCLSID, 4),
        SLOT(IHOXClassObject, GetName, 5),
        SLOT(IHOXClassObject, IsClass, 6),
        SLOT(IHOXClassRegistry, CreateInstance, 3),
        SLOT(IHOXClassRegistry, GetClassObject, 5),
        SLOT(IHOXClassRegistry, RegisterClassObject, 6),
        SLOT(IHOXCommand, ChangeState, 18),
        SLOT(IHOXCommandHandler, OnCommand, 3),
        SLOT(IHOXCommandHandler, QueryCommandState, 4),
        SLOT(IHOXCommandHandler, InvokeCommand, 5),
        SLOT(IHOXCommandManager, CreateCommand, 7),
        SLOT(IHOXCommandManager, FindCommand, 16),
        SLOT(IHOXDocumentClassService, CreateHostClass, 7),
        SLOT(IHOXDocumentService, CreateHostDocument, 7),
        SLOT(IHOXMessage, GetId, 6),
        SLOT(IHOXMessage, GetFlags, 7),
        SLOT(IHOXMessage, GetPayload, 9),
        SLOT(IHOXMessage, SetSender, 10),
        SLOT(IHOXMessage, IsSentBy, 11),
        SLOT(IHOXMessageDispatcher, Deliver, 3),
        SLOT(IHOXMessageObjectFactory, CreateBaseMessage, 12),
        SLOT(IHOXMessageService, CreateMessage, 9),
        SLOT(IHOXObserverRegistry, RemoveObserver, 10),
        SLOT(IKymoApplication, GetMainWindow, 10),
        SLOT(IKymoApplication, GetDocumentManager, 14),
        SLOT(IKymoApplication, GetPreferenceStore, 18),
        SLOT(IKymoApplication, ShowHelp, 21),
        SLOT(IKymoApplication, GetUILanguage, 33),
        SLOT(IKymoApplication, GetSettingsObject, 34),
        SLOT(IKymoApplication, BeginModal, 36),
        SLOT(IKymoApplication, EndModal, 37),
        SLOT(IKymoApplication, QueryVersionReport, 51),
        SLOT(IKymoApplication, AddVersionReport, 57),
        SLOT(IKymoDeviceIO, GetInputInfo, 3),
        SLOT(IKymoDeviceIO, WriteRegisters, 4),
        SLOT(IKymoDeviceIO, ReadRegisters, 5),
        SLOT(IKymoDocument, GetDataDocument, 16),
        SLOT(IKymoDocument, RecordFor, 27),
        SLOT(IKymoDocument, StopSampling, 28),
        SLOT(IKymoDocument, AddComment, 48),
        SLOT(IKymoDocument, GetRecordingControl, 50),
        SLOT(IKymoDocumentEnum, Next, 3),
        SLOT(IKymoDocumentFile, GetPath, 3),
        SLOT(IKymoDocumentFile, SaveAs, 7),
        SLOT(IKymoDocumentManager, NewDocument, 13),
        SLOT(IKymoDocumentManager, OpenDocument, 14),
        SLOT(IKymoDocumentManager, GetDocumentCount, 19),
        SLOT(IKymoDocumentManager, EnumDocuments, 20),
        SLOT(IKymoDocumentManager, CloseDocument, 25),
        SLOT(IKymoModuleHost, CanRegisterClassObjects, 39),
        SLOT(IKymoPreferenceKey, NextValue, 3),
        SLOT(IKymoPreferenceStore, WriteValue, 3),
        SLOT(IKymoPreferenceStore, OpenKey, 11),
        SLOT(IKymoProgress, SetPercent, 4),
        SLOT(IKymoProgress, SetText, 5),
        SLOT(IKymoProgress, SetButtonText, 7),
        SLOT(IKymoProgressFactory, CreateProgress, 8),
        SLOT(IKymoRecordingControl, GetInputCount, 6),
        SLOT(IKymoRecordingControl, CanStartRecording, 14),
        SLOT(IKymoRecordingControl, IsRecording, 15),
        SLOT(IKymoRecordingControl, IsSampling, 16),
        SLOT(IKymoRecordingControl, GetDevice, 18),
        SLOT(IKymoRecordingControl, CanStartSampling, 19),
        SLOT(IKymoSamplingService, IsBusy, 12),
        SLOT(IKymoSettings, ReadBoolean, 16),
        SLOT(IKymoStreamStore, AttachStream, 7),
        SLOT(IMessageFactory, GetClassNumber, 3),
        SLOT(IMessageFactory, GetMessageName, 6),
        SLOT(IMessageFactory, GetMessageId, 7),
        SLOT(IMessageHandler, AddHook, 4),
        SLOT(IMessageHandler, RemoveHook, 5),
        SLOT(IMessageHandler, SetParent, 6),
        SLOT(IMessageHandler, GetRoot, 7),
        SLOT(IMessageHandler, ShouldHandle, 8),
        SLOT(IMessageHook, OnMessageHook, 3),
        SLOT(IMessageHookRegistry, RegisterHook, 3),
        SLOT(IMessageHookRegistry, UnregisterHook, 4),
        SLOT(IObserver, Register, 3),
        SLOT(IObserver, Notify, 4),
        SLOT(IOnlineDataSink, GetName, 3),
        SLOT(IOnlineDataSource, AddSink, 3),
        SLOT(IOnlineDataSource, RemoveSink, 4),
        SLOT(ISimpleMessageHandler, HandleMessage, 3),
        SLOT(IStimulatorOutput, GetParameter1, 7),
        SLOT(IStimulatorOutput, GetParameter2, 8),
        SLOT(IStimulatorOutput, SetParameter1, 9),
        SLOT(IStimulatorOutput, SetParameter2, 10),
        SLOT(IStimulatorState, GetState, 5),
        SLOT(IStimulatorState, GetCondition, 19),
        SLOT(ISubject, QueryEvent, 3),
        SLOT(ISubject, Attach, 4),
        SLOT(ISubject, Detach, 5),
        SLOT(ISubject, AttachForEvent, 6),
        SLOT(IUnitTest, GetTestCount, 3),
        SLOT(IUnitTest, RunTest, 4),
        SLOT(IUnitTest, GetTestName, 5),
        SLOT(IUnitTest, GetResult, 6),
        SLOT(IUnitTest, Initialise, 7),
        SLOT(IUnitTest, GetOwner, 8),
        SLOT(IUnitTest, GetTestValue, 9),
        SLOT(IUnitTestRegistry, AddSuite, 3),
    };
    // A mismatch does not stop the loop, so one run lists each operation that has moved. Read
    // together, the failures show where the count went wrong: within an interface, the error lies
    // after the last row that still matches and at or before the first that does not. Rows that
    // are off by the same amount usually share one cause, such as a single missing or extra
    // placeholder.
    for (const Slot& slot : slots)
        EXPECT_EQ(slot.actual, slot.declared) << slot.name;
}

} // namespace
