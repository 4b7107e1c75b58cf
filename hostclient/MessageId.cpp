/*
 * Looks up a message class's number at the factory, throwing on failure so that 0 is not mistaken
 * for an answer.
 */
#include "hostclient/MessageId.h"

#include "base/XVYR.h"
#include "hostclient/FrameworkAccessors.h"

WORD AskMessageClassNumber(REFGUID messageClass)
{
    IMessageFactory* factory = GetMessageFactory();
    if (factory == nullptr)
        throw XVYR(E_FAIL);
    WORD number = 0;
    HRESULT hr = factory->GetClassNumber(messageClass, &number);
    if (FAILED(hr))
        throw XVYR(hr);
    return number;
}
