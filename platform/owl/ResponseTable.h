// Response tables: which member function of a window class answers which message or control
// notification. A class declares its table in its body and defines it beside its functions:
//
//   class TMyDialog : public owl::TDialog {
//       ...
//       DECLARE_RESPONSE_TABLE(TMyDialog);
//   };
//   // clang-format off
//   DEFINE_RESPONSE_TABLE1(TMyDialog, owl::TDialog)
//       EV_CHILD_NOTIFY(1115, BN_CLICKED, CmSettings),
//       EV_WM_TIMER,
//   END_RESPONSE_TABLE;
//   // clang-format on
//
// Its Find looks in the class's own table, then in its base's: the first entry that matches
// handles the message.
#pragma once

#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowMessages.h"

namespace owl {

// A message on its way to a handler.
struct TEventInfo {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT id = 0;          // WM_COMMAND and WM_NOTIFY: the control's id
    UINT code = 0;        // WM_COMMAND and WM_NOTIFY: the notification code
    bool atChild = false; // a notification reflected to the control that sent it
    LRESULT result = 0;   // what the handler answered
};

enum class TEventKind {
    kCommand,       // WM_COMMAND of the id with code 0 (a click, a menu command)
    kChildNotify,   // WM_COMMAND or WM_NOTIFY of the id and code, at the parent
    kNotifyAtChild, // the same, reflected to the control itself
    kMessage,       // any message: LRESULT handler(WPARAM, LPARAM), or WM_TIMER: void handler(UINT id)
    kEnd,
};

// Calls a handler of the class T with what its kind of entry passes: one function for each
// handler, made by the macros below, so that a lookup calls it directly.
template <class T> struct TResponseCall {
    template <auto handler> static void Command(T& window, TEventInfo&) { (window.*handler)(); }
    template <auto handler> static void Message(T& window, TEventInfo& info)
    {
        info.result = (window.*handler)(info.wParam, info.lParam);
    }
    template <auto handler> static void Timer(T& window, TEventInfo& info)
    {
        (window.*handler)(static_cast<UINT>(info.wParam));
    }
};

template <class T> struct TResponseTableEntry {
    TEventKind kind;
    UINT message;
    UINT id;
    UINT code;
    void (*call)(T& window, TEventInfo& info);

    // A message entry's match, the most common kind's: told apart first.
    bool MatchesMessage(const TEventInfo& info) const { return info.message == message && !info.atChild; }

    bool Matches(const TEventInfo& info) const
    {
        if (kind == TEventKind::kMessage)
            return MatchesMessage(info);
        const bool notification = info.message == WM_COMMAND || info.message == WM_NOTIFY;
        switch (kind) {
        case TEventKind::kCommand:
            return info.message == WM_COMMAND && !info.atChild && info.id == id && info.code == 0;
        case TEventKind::kChildNotify:
            return notification && !info.atChild && info.id == id && info.code == code;
        case TEventKind::kNotifyAtChild:
            return notification && info.atChild && info.code == code;
        case TEventKind::kMessage:
        case TEventKind::kEnd:
            break;
        }
        return false;
    }
};

// Runs the first entry of `table` (ended by a kEnd entry) that matches; false when none does.
template <class T> bool FindInTable(T& window, const TResponseTableEntry<T>* table, TEventInfo& info)
{
    for (const TResponseTableEntry<T>* entry = table;; ++entry) {
        // A message entry, the most common kind, is told apart before the table's end.
        if (entry->kind == TEventKind::kMessage) {
            if (!entry->MatchesMessage(info))
                continue;
        } else if (entry->kind == TEventKind::kEnd) {
            return false;
        } else if (!entry->Matches(info)) {
            continue;
        }
        entry->call(window, info);
        return true;
    }
}

} // namespace owl

// In the class body; leaves the access private.
#define DECLARE_RESPONSE_TABLE(cls)                                                                                    \
public:                                                                                                                \
    bool Find(owl::TEventInfo& info) override;                                                                         \
                                                                                                                       \
private:                                                                                                               \
    using TThisClass = cls;                                                                                            \
    static const owl::TResponseTableEntry<cls> sResponseTable[]

#define DEFINE_RESPONSE_TABLE1(cls, base)                                                                              \
    bool cls::Find(owl::TEventInfo& info)                                                                              \
    {                                                                                                                  \
        return owl::FindInTable(*this, sResponseTable, info) || base::Find(info);                                      \
    }                                                                                                                  \
    const owl::TResponseTableEntry<cls> cls::sResponseTable[] = {

#define END_RESPONSE_TABLE                                                                                             \
    {                                                                                                                  \
        owl::TEventKind::kEnd, 0, 0, 0, nullptr                                                                        \
    }                                                                                                                  \
    }

#define EV_COMMAND(id, method)                                                                                         \
    {                                                                                                                  \
        owl::TEventKind::kCommand, WM_COMMAND, id, 0, &owl::TResponseCall<TThisClass>::Command<&TThisClass::method>    \
    }
#define EV_CHILD_NOTIFY(id, code, method)                                                                              \
    {                                                                                                                  \
        owl::TEventKind::kChildNotify, WM_COMMAND, id, code,                                                           \
            &owl::TResponseCall<TThisClass>::Command<&TThisClass::method>                                              \
    }
#define EV_NOTIFY_AT_CHILD(code, method)                                                                               \
    {                                                                                                                  \
        owl::TEventKind::kNotifyAtChild, WM_COMMAND, 0, code,                                                          \
            &owl::TResponseCall<TThisClass>::Command<&TThisClass::method>                                              \
    }
#define EV_MESSAGE(message, method)                                                                                    \
    {                                                                                                                  \
        owl::TEventKind::kMessage, message, 0, 0, &owl::TResponseCall<TThisClass>::Message<&TThisClass::method>       \
    }
#define EV_WM_TIMER                                                                                                    \
    {                                                                                                                  \
        owl::TEventKind::kMessage, WM_TIMER, 0, 0, &owl::TResponseCall<TThisClass>::Timer<&TThisClass::EvTimer>        \
    }
