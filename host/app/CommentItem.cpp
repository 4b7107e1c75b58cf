/*
 * Holds a copy of one comment and gives its fields out through GetComment, with the stored
 * position turned into a place by PlaceOf and the text into a new host string.
 */
#include "host/app/CommentItem.h"

#include "host/app/DataPlace.h"
#include "host/framework/Guarded.h"
#include "host/framework/HostString.h"

namespace Kymorex {

CommentItem* CommentItem::Create(DataComment comment)
{
    return new CommentItem(std::move(comment));
}

HRESULT CommentItem::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoCommentItem) {
        *object = static_cast<IKymoCommentItem*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CommentItem::AddRef()
{
    return ++mReferences;
}

ULONG CommentItem::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

// A caller passes null for each field it does not want. The text comes last because making its
// string can fail: the other fields are then already filled and the text stays null.
HRESULT CommentItem::GetComment(LONG* kind, LONG* channel, KymoDataPosition* position, IVYRString** text)
{
    if (text != nullptr)
        *text = nullptr;
    if (kind != nullptr)
        *kind = mComment.kind;
    if (channel != nullptr)
        *channel = mComment.channel;
    if (position != nullptr)
        *position = PlaceOf(mComment.position);
    if (text == nullptr)
        return S_OK;
    return Hox::Guarded([&] {
        *text = Hox::HostString::Create(mComment.text);
        return S_OK;
    });
}

} // namespace Kymorex
