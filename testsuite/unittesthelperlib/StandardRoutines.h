// The standard test routines of an event enumerator: whatever the event expression, they check
// that the host's enumerator keeps the rules of IEventEnum (host/api/IEventEnum.h). Each makes
// its own test documents from the configuration and fails a check, with its own text, at the
// first rule broken. No loop of theirs runs longer than a sound enumerator needs, whatever the
// enumerator answers.
#pragma once

#include "testsuite/unittesthelperlib/EnumTestConfig.h"

namespace stdtests {

// Next on a complete record, from a third of it: up to an end tick, then to the record's end.
// `recordSize` is the bytes of one event record (16).
void RunNextOfflineTest(const EnumTestConfig& config, LONG recordSize);
// Next on a record that is filled 100 ticks at a time while it is read.
void RunNextOnlineTest(const EnumTestConfig& config, LONG recordSize);
// 50 times, an enumerator placed at a random tick of one of several records reports as its
// first event the one that a full read of the record finds next; `reuseEnumerator` places the
// same enumerator every time rather than a new one.
void RunBounceTest(const EnumTestConfig& config, bool reuseEnumerator);
// The events of a record read while it is filled 10 ticks at a time are those of the complete
// record, in the same order.
void RunOnlineOfflineComparison(const EnumTestConfig& config);
// An enumerator placed at a record's last tick reports that tick as its position.
void RunSetSourcesTest(const EnumTestConfig& config);

} // namespace stdtests
