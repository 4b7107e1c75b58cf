/*
 * Rethrows the exception in flight to sort it by type, and answers a failure code for each.
 */
#include "hostclient/HResultFromException.h"

#include "base/XHResult.h"
#include "base/XVYR.h"

#include <new>

HRESULT HResultFromException() noexcept
{
    try {
        throw;
    } catch (const XVYR& x) {
        // A success code such as S_FALSE inside an exception becomes E_FAIL, so callers still see
        // a failure.
        return FAILED(x.GetCode()) ? x.GetCode() : E_FAIL;
    } catch (const XHResult& x) {
        return FAILED(x.GetCode()) ? x.GetCode() : E_FAIL;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}
