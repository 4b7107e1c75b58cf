/*
 * Turns each message box into a ModalScript moment and returns the scripted answer, without
 * showing a window. Null text becomes empty, and the language has no effect.
 */
#include "platform/win32/MessageBox.h"

#include "platform/win32/ModalScript.h"

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    return MessageBoxExW(owner, text, caption, type, 0);
}

int MessageBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, WORD /*language*/)
{
    ModalScript::Moment moment;
    moment.kind = u"MessageBox";
    moment.text = text ? text : u"";
    moment.caption = caption ? caption : u"Error"; // Windows' caption for a box without one
    moment.style = type;
    moment.owner = owner;
    return ModalScript::Answer(std::move(moment));
}
