// Something done to every entry of a class's tables (ForEachEntry).
#pragma once

#include "hostclient/EventTableEntry.h"

struct IObserver;
struct ISubject;

class TableEntryAction {
public:
    virtual void Apply(const EventTableEntry& entry) = 0;

protected:
    ~TableEntryAction() = default;
};

// Has the subject notify the observer of every observer event that the table names.
class RegisterAction final : public TableEntryAction {
public:
    RegisterAction(ISubject* subject, IObserver* observer) noexcept : mSubject(subject), mObserver(observer) {}
    void Apply(const EventTableEntry& entry) override;

private:
    ISubject* mSubject;
    IObserver* mObserver;
};
