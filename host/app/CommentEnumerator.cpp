/*
 * Hands out its private list of comments as freshly made CommentItem objects, each with a
 * reference for the caller. A cursor, mNext, moves on with each item given, and a failed call puts
 * it back.
 */
#include "host/app/CommentEnumerator.h"

#include "host/app/CommentItem.h"
#include "host/framework/Guarded.h"

namespace Kymorex {

CommentEnumerator* CommentEnumerator::Create(std::vector<DataComment> comments)
{
    return new CommentEnumerator(std::move(comments));
}

HRESULT CommentEnumerator::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoCommentEnumerator) {
        *object = static_cast<IKymoCommentEnumerator*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CommentEnumerator::AddRef()
{
    return ++mReferences;
}

ULONG CommentEnumerator::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CommentEnumerator::Next(ULONG count, IKymoCommentItem** items, ULONG* fetched)
{
    if (fetched != nullptr)
        *fetched = 0;
    // Asking for nothing succeeds even without an items array.
    if (count == 0)
        return S_OK;
    if (items == nullptr || (fetched == nullptr && count != 1))
        return E_POINTER;
    // Counts the items made so far, which is also how many a failure must undo.
    ULONG given = 0;
    HRESULT result = Hox::Guarded([&] {
        while (given < count && mNext < mComments.size()) {
            items[given] = CommentItem::Create(mComments[mNext]);
            ++given;
            ++mNext;
        }
        return S_OK;
    });
    if (FAILED(result)) {
        // Nothing half-handed: the caller of a failed call releases nothing.
        for (ULONG i = 0; i < given; ++i) {
            items[i]->Release();
            items[i] = nullptr;
        }
        // The cursor returns to where the call began, so a retry gives the same comments.
        mNext -= given;
        return result;
    }
    if (fetched != nullptr)
        *fetched = given;
    // With 3 comments left, a count of 5 fills 3 items and gives S_FALSE.
    return given == count ? S_OK : S_FALSE;
}

} // namespace Kymorex
