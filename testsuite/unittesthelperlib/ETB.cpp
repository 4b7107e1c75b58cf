/*
 * Sets the defaults of the standard routines' configuration when a suite is constructed, so a
 * suite changes only the fields in which it differs. The owner's address is put together in one
 * helper, which the default SetOwner calls with the base domain.
 */
#include "testsuite/unittesthelperlib/ETB.h"

#include "testsuite/unittesthelperlib/TestHostServices.h"

namespace {

// Who answers for the base suite, and the two mail domains of owners.
constexpr OLECHAR kBaseSuiteUser[] = u"eventtests";
constexpr OLECHAR kBaseSuiteDomain[] = u"lab.example";
constexpr OLECHAR kSuiteDomain[] = u"recurra.example";

} // namespace

ETB::ETB()
{
    mConfig.mEnumID = CompositeCalcEnumTypeId::GetId();
    mConfig.mArithString = u"NOT SET";
    mConfig.mNumSamplesToTest = 26123;
    mConfig.mOnline = false;
    mConfig.mNumRecords = 3;
}

void ETB::SetOwner()
{
    SetOwnerAddress(kBaseSuiteUser, false);
}

void ETB::SetOwnerAddress(const VYR::String& user, bool suiteDomain)
{
    VYR::String address = user;
    address.Append(u"@");
    address.Append(suiteDomain ? kSuiteDomain : kBaseSuiteDomain);
    mOwner = address;
}
