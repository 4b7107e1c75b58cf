// What both forms of the battery test (one button's transmitter, or every checked row) do on
// the pod of a data file, through the engine's pod operations: refuse to start, wake a
// transmitter, read it on each tick, and put the pod back to rest.
//
// A test reads the status once a second; its counter grows by half a step each tick, and a
// transmitter ends its test at the first tick after which its state is known or the counter
// has passed the limit (241 ticks, about four minutes, without an answer).
#pragma once

#include "host/api/IKymoDocument.h"
#include "platform/win32/WinTypes.h"

namespace KymoRecurra {

class KymoSchedGlobal;

namespace BatteryTest {

// The test's window timer, on the window of the control that started it.
inline constexpr UINT kTimerId = 1;
inline constexpr UINT kTickMs = 1000;
inline constexpr double kCounterStep = 0.5;
inline constexpr double kCounterLimit = 120.0;

// Message texts and captions (string table).
inline constexpr UINT kRecurraCaption = 116;
inline constexpr UINT kPodNotFoundCaption = 171;
inline constexpr UINT kNoPodText = 164;
inline constexpr UINT kBusyText = 188;
inline constexpr UINT kBalloonTitle = 120;
inline constexpr UINT kInProgressText = 187;

// Why a test may not start, or kMayStart.
enum class Refusal { kMayStart, kNoPod, kBusy };
// No pod on the data file; else a running schedule; else, when `lockCounts`, the lock held for
// another data file.
Refusal WhyNotStart(KymoSchedGlobal& engine, IKymoDocument* document, bool lockCounts);
// Tells the user why, with an OK box owned by `owner`: 164 under `noPodCaption`, or 188 under
// "Recurra".
void ShowRefusal(HWND owner, Refusal refusal, UINT noPodCaption);

// The hardware lock for the data file (and its device) when the lock is free.
void TakeLockWhenFree(IKymoDocument* document);
// REMOTE high and the transmitter selected; the engine's test flag set.
void Wake(KymoSchedGlobal& engine, IKymoDocument* document, int tx);
// Another transmitter selected while the REMOTE line stays high.
void Select(KymoSchedGlobal& engine, IKymoDocument* document, int tx);
// One tick's reading of the transmitter; the counter grows by one step. False when the pod
// did not answer: the engine has told the user, and the test is to end, as every further
// reading would tell it again.
bool Read(KymoSchedGlobal& engine, IKymoDocument* document, int tx, double& counter);
// The transmitter's state is known, or it has had its time.
bool Finished(KymoSchedGlobal& engine, int tx, double counter);
// Whether a blinking glyph shows the current state now rather than the last known one.
bool BlinkShowsCurrent(double counter);
// Transmitter deselected, REMOTE low, the test flag cleared, the lock let go.
void Rest(KymoSchedGlobal& engine, IKymoDocument* document);

// The transmitter's state as the current hardware type reports it; kBatteryInvalid without one.
int StateOf(KymoSchedGlobal& engine, int tx);
int LastStateOf(KymoSchedGlobal& engine, int tx);

} // namespace BatteryTest

} // namespace KymoRecurra
