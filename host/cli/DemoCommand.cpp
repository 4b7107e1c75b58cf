#include "host/cli/DemoCommand.h"

#include "host/cli/scenario/ScenarioRunner.h"

namespace Kymorex {

namespace {

// Two data files, 300 s every hour inside a 09:00-17:00 window, for two days, on the virtual
// clock: what a user sets up and starts, and what the host then records.
constexpr char kDemo[] = R"(clock 2026-03-02 08:30 offset +01:00
say Kymorex starts on Monday 2 March 2026 at 08:30 and loads Recurra.so.
load Recurra.so
say Two data files are opened: Rat 1 and Rat 2.
open C:\data\Rat 1.vyrkym
open C:\data\Rat 2.vyrkym
say Setup > Recurra...: record 300 s every 3600 s from 09:00 to 17:00 for 2 days, into both files.
answer dialog "Recurra Settings" OK record=300 recordunit=s every=3600 everyunit=s window=on from=09:00 to=17:00 everyday=off fordays=2 comments=on files=0,1
command Recurra...
say The status panel is open; Start Schedule is clicked.
window Recurra print
window Recurra click Start Schedule
advance 20m
say At 08:50 the schedule waits for the window to open:
window Recurra print
advance-until 09:02
say At 09:02 Rat 1 records:
window Recurra print
say A picture of the running panel:
window Recurra snapshot kymorex-demo-panel.png
say Two days pass in virtual time...
advance 2d
say The schedule stopped by itself after its second day; the panel offers Start again:
window Recurra print
expect recordings Rat 1 16
expect recordings Rat 2 16
expect command Start enabled
say What the host did:
print timeline
say Rat 1 and Rat 2 recorded 16 blocks each; the host's commands are enabled again.
)";

} // namespace

int RunDemo(std::ostream& out, std::ostream& err)
{
    return RunScenarioText("demo", kDemo, out, err);
}

} // namespace Kymorex
