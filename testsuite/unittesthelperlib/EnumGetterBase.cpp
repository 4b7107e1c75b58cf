/*
 * Drives one host calculation from its text to its results. CreateEnum fills mSourceChannels from
 * the expression, SetSources fetches data for exactly those channels and hands it to mEnum, and
 * ReadRecord wraps SetSources, a loop of Next calls and DetachSources into one pass. mSourcesSet
 * ties the steps together: while it is true SetSources refuses to run, and DetachSources clears
 * it. The same detaching also happens when the document reports the end of sampling, when the
 * calculation is replaced or dropped, and on destruction.
 */
#include "testsuite/unittesthelperlib/EnumGetterBase.h"

#include "host/api/IEnumClass.h"
#include "host/api/IEventEnum.h"
#include "host/api/IOnlineDataSource.h"
#include "hostclient/FrameworkAccessors.h"
#include "testsuite/unittesthelperlib/TestHostServices.h"

namespace ExtLib {

namespace {

// Kinds of channel data, as the document's readers take them.
constexpr LONG kKindRelative = 1;
constexpr LONG kKindVelocity = 4;
constexpr LONG kKindSamples = 0x40000000;
constexpr LONG kKindWhole = 0x1000;
constexpr LONG kToRecordEnd = 2147483647;

// The V prefix wins over R, so a channel with both flags is read as kind 4; one with neither is
// read as plain samples.
LONG KindOf(const SourceChannel& channel)
{
    return channel.mPrefixV ? kKindVelocity : channel.mPrefixR ? kKindRelative : kKindSamples;
}

// Changes only A to Z; other characters, accented capitals included, stay as they are.
VYR::String LowerCase(const VYR::String& text)
{
    std::u16string lower(text.View());
    for (char16_t& c : lower) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return VYR::String(lower.c_str());
}

} // namespace

EnumGetterBase::EnumGetterBase(IKymoDataDocument* document, LONG offline) : mDocument(document), mOffline(offline)
{
    if (mOffline == 0)
        Register();
}

EnumGetterBase::EnumGetterBase(IKymoDataDocument* document, Callback callback)
    : mDocument(document), mOffline(0), mHasCallback(true), mCallback(std::move(callback))
{
    Register();
}

// A document without the online interface leaves mRegistered false. The getter still reads records
// then, but it gets no notification that sampling stopped.
void EnumGetterBase::Register()
{
    if (ComPtr<IOnlineDataSource> source = QueryAs<IOnlineDataSource>(mDocument, IID_IOnlineDataSource)) {
        source->AddSink(this);
        mRegistered = true;
    }
}

// The sink is removed first, so the document no longer holds this object while its members are let
// go. The document is kept as a plain pointer and is queried again here, so it must outlive a
// registered getter.
EnumGetterBase::~EnumGetterBase()
{
    if (mRegistered) {
        if (ComPtr<IOnlineDataSource> source = QueryAs<IOnlineDataSource>(mDocument, IID_IOnlineDataSource))
            source->RemoveSink(this);
    }
    DetachSources();
    mEnum.Reset();
    mSourceChannels.clear();
    mCallback = nullptr;
}

void EnumGetterBase::DropEnum()
{
    // Detaching has to come before the reset, because DetachSources reaches the calculation
    // through mEnum.
    DetachSources();
    mEnum.Reset();
    mSourceChannels.clear();
}

bool EnumGetterBase::CreateEnum(LONG typeId, const VYR::String& text)
{
    // Channels are searched in a lower-case copy, so the case of a prefix does not matter to the
    // parser; the host gets the text as written. The list is replaced before the host is asked for
    // anything, so it changes even when a later step fails.
    ParseChannelReferences(LowerCase(text), mSourceChannels);
    IHOXClassRegistry* registry = GetHOXClassRegistry();
    if (registry == nullptr)
        return false;
    ComPtr<IEnumClass> enumClass;
    if (FAILED(registry->GetClassObject(static_cast<DWORD>(typeId), IID_IEnumClass,
                                        reinterpret_cast<void**>(enumClass.Out()))) ||
        !enumClass)
        return false;
    DetachSources();
    mEnum.Reset();
    ComPtr<IKymoCalcDocument> document = QueryAs<IKymoCalcDocument>(mDocument, IID_IKymoCalcDocument);
    if (enumClass->CreateEnum(document.Get(), mEnum.Out()) != S_OK || !mEnum)
        return false;
    // Only S_OK counts as accepted; another success code such as S_FALSE makes the result false.
    return mEnum->SetExpression(text.Interface(), nullptr) == S_OK;
}

bool EnumGetterBase::CreateEnum(LONG typeId, const VYR::String& text, const std::vector<SourceChannel>& expected)
{
    if (!CreateEnum(typeId, text) || mSourceChannels.size() != expected.size())
        return false;
    // Channels are compared by position, so the expected list must follow the order in which the
    // parser stores them. The V flag is not compared.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const bool expectedR = reinterpret_cast<const BYTE&>(expected[i].mPrefixR) == 1;
        if (mSourceChannels[i].mChannel != expected[i].mChannel || mSourceChannels[i].mPrefixR != expectedR)
            return false;
    }
    return true;
}

// Builds one data source and one unit per entry of mSourceChannels, in that order, since the
// calculation matches them by index. Nothing reaches the calculation until data for every channel
// has been found.
bool EnumGetterBase::SetSources(TickPosition position, double interval)
{
    if (mSourcesSet || mDocument == nullptr || !mEnum)
        return false;
    ComPtr<IKymoDataDocument> document = QueryAs<IKymoDataDocument>(mDocument, IID_IKymoDataDocument);
    if (!document)
        return false;
    mSources.RemoveAll();
    for (const SourceChannel& channel : mSourceChannels) {
        // The whole flag is added to the kind's own bit: a velocity channel asks for 0x4 | 0x1000
        // = 0x1004.
        const LONG kind = KindOf(channel) | kKindWhole;
        ComPtr<IUnknown> data;
        ComPtr<IKymoChannelReader> reader;
        if (SUCCEEDED(document->GetChannelReader(kind, position.mRecord, channel.mChannel, reader.Out())) && reader)
            reader->GetData(kind, position.mRecordOffset, kToRecordEnd, 0, data.Out());
        // A channel reader is tried first; when it gives no data, the document is asked directly
        // for samples from the same position. If that fails as well, the sources collected so far
        // are dropped, so that a later attempt starts empty.
        if (!data) {
            ComPtr<IEnumFloatEx> samples;
            if (FAILED(document->GetChannelData(kind, channel.mChannel, position.AsDataPosition(), kToRecordEnd, 0,
                                                samples.Out())) ||
                !samples) {
                mSources.RemoveAll();
                return false;
            }
            data = ComPtr<IUnknown>::Adopt(samples.Detach());
        }
        mSources.Add(data.Get());
    }
    // The query for the first channel's sample interval writes over the caller's value. An
    // expression that reads no channel keeps the interval passed in.
    if (!mSourceChannels.empty()) {
        document->GetChannelSampleInterval(KindOf(mSourceChannels[0]), position.mRecord, mSourceChannels[0].mChannel,
                                           &interval);
        for (std::size_t i = 1; i < mSourceChannels.size(); ++i) {
            double unused = 0.0;
            document->GetChannelSampleInterval(0, position.mRecord, mSourceChannels[i].mChannel, &unused);
        }
    }
    const DWORD flags = mOffline == 0 ? kCalcSourcesOnline : 0;
    InterfaceArray<IUnitName> units;
    IHOXObjectFactory* objects = ObjectFactoryAccessor::Get();
    std::vector<IUnitName*> unitList;
    for (std::size_t i = 0; i < mSourceChannels.size(); ++i) {
        ComPtr<IUnitName> unit;
        if (objects != nullptr)
            objects->CreateUnitName(kUnitPrefixNone, u"V", 0, unit.Out());
        units.Add(unit.Get());
        // An entry is added even when no unit could be made, which keeps this list as long as the
        // channel list.
        unitList.push_back(unit.Get());
    }
    std::vector<IUnknown*> data;
    for (ULONG i = 0; i < mSources.Count(); ++i)
        data.push_back(mSources[i]);
    mEnum->SetSources(position.mRecord, static_cast<LONG>(data.size()), data.data(), unitList.data(), interval,
                      flags);
    mEnum->SetPosition(position.mRecordOffset);
    mSourcesSet = true;
    return true;
}

void EnumGetterBase::DetachSources()
{
    // Makes repeated calls harmless: callers detach without asking whether sources were set.
    if (!mSourcesSet)
        return;
    if (mEnum)
        mEnum->DetachSources();
    mSources.RemoveAll();
    mSourcesSet = false;
}

// Appends to `out`, which should come in empty because its size counts towards the limit. Once
// reading has begun, a failure clears it, so no partial record is returned.
bool EnumGetterBase::ReadRecord(LONG record, std::vector<VYREventBase>& out)
{
    double interval = -1.0;
    if (ComPtr<IKymoDataDocument> document = QueryAs<IKymoDataDocument>(mDocument, IID_IKymoDataDocument))
        document->GetTickInterval(0, record, &interval);
    if (!SetSources(TickPosition(record, 0), interval))
        return false;
    ComPtr<IEventEnum> events = QueryAs<IEventEnum>(mEnum.Get(), IID_IEventEnum);
    if (!events) {
        DetachSources();
        return false;
    }
    constexpr ULONG kBufferEvents = 100;
    out.reserve(kBufferEvents);
    VYREventBase buffer[kBufferEvents];
    bool read = true;
    // Next is given the buffer's size in bytes but answers with a count of events, and a count of
    // 0 ends the record. If the host fills the buffer whenever it can, 250 events take four calls:
    // 100, 100, 50 and 0.
    for (;;) {
        ULONG count = 0;
        LONG next = 0;
        const HRESULT hr = events->Next(sizeof(buffer), kToRecordEnd, buffer, &count, &next);
        // A failure is no result, whatever the buffer holds; more than it holds or more than any
        // record has is a calculation that went wrong.
        if (FAILED(hr) || count > kBufferEvents || out.size() + count > kMostEventsPerRecord) {
            read = false;
            break;
        }
        if (count == 0)
            break;
        out.insert(out.end(), buffer, buffer + count);
    }
    // Runs after success and failure alike; otherwise SetSources would refuse the next record.
    DetachSources();
    if (!read)
        out.clear();
    return read;
}

HRESULT EnumGetterBase::GetName(IVYRString** name, SHORT* flag)
{
    if (name != nullptr)
        *name = nullptr;
    if (flag != nullptr)
        *flag = -1;
    return S_OK;
}

HRESULT EnumGetterBase::Reserved4()
{
    return S_OK;
}

HRESULT EnumGetterBase::SamplingStarted(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, SHORT)
{
    return S_OK;
}

HRESULT EnumGetterBase::Reserved6()
{
    return S_OK;
}

HRESULT EnumGetterBase::SamplingStopped(LONG* value)
{
    // The callback runs before the sources are detached, so it can still read from the
    // calculation. Exceptions stop here because the caller is the host, across a COM interface.
    try {
        if (mHasCallback && mCallback)
            mCallback(value);
        DetachSources();
    } catch (...) {
        // The host is told nothing of the test's trouble; the routine finds it in its results.
    }
    return S_OK;
}

HRESULT EnumGetterBase::Reserved8()
{
    return S_OK;
}

HRESULT EnumGetterBase::Reserved9()
{
    return S_OK;
}

HRESULT EnumGetterBase::Reserved10()
{
    return E_NOTIMPL;
}

HRESULT EnumGetterBase::Reserved11()
{
    return E_NOTIMPL;
}

HRESULT EnumGetterBase::Reserved12()
{
    return S_OK;
}

HRESULT EnumGetterBase::Reserved13(LONG* value)
{
    if (value != nullptr)
        *value = 0;
    return S_OK;
}

HRESULT EnumGetterBase::Reserved14(LONG_PTR, LONG_PTR, LONG_PTR, LONG* value)
{
    if (value != nullptr)
        *value = 100;
    return S_OK;
}

} // namespace ExtLib
