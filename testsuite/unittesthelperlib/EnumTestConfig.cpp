/*
 * Supplies the standard routines with a ready configuration for one source channel, and with
 * helpers for document objects and online positions.
 */
#include "testsuite/unittesthelperlib/EnumTestConfig.h"

#include "testsuite/unittesthelperlib/TestCheck.h"
#include "testsuite/unittesthelperlib/TestHostServices.h"

namespace stdtests {

EnumTestConfig MakeEnumTestConfig(const VYR::String& sourceExpression, const VYR::String& eventExpression)
{
    EnumTestConfig config;
    config.mEnumID = CompositeCalcEnumTypeId::GetId();
    config.mSourceExpressions = {sourceExpression};
    config.mSourceChannels = {0};
    config.mArithString = eventExpression;
    config.mNumSamplesToTest = 26123;
    config.mOnline = false;
    config.mNumRecords = 3;
    config.mSourceSampleRates = {1000.0};
    return config;
}

void AddDocumentObjects(const std::vector<VYR::String>& texts, IKymoDataDocument* /*document*/)
{
    // An empty list passes and does nothing, so routines can call this for any configuration.
    UT_CHECK_MSG(texts.empty(), "config.mDocumentObjects.empty()",
                 u"This host keeps no named document objects: leave the configuration's document objects empty.");
}

// Goes through the document's running count: record and tick become one running tick, which is
// then looked up as an offset from record 0. The result is the offset of the position found; its
// record is not returned.
LONG ConvertToOnlinePosition(LONG record, LONG tick, IKymoDataDocument* document)
{
    LONGLONG running = 0;
    KymoDataPosition found{0, 0};
    // The low 32 bits of the running tick serve as the offset. A missing document or a failure of
    // either call gives 0, which cannot be told apart from a real offset of 0.
    if (document == nullptr || FAILED(document->GetRunningTick({tick, record}, &running)) ||
        FAILED(document->FindPosition({static_cast<LONG>(static_cast<ULONG>(running & 0xFFFFFFFF)), 0}, &found)))
        return 0;
    return found.offset;
}

} // namespace stdtests
