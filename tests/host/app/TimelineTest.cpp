// The timeline's local times across dates and offsets, and the message boxes it takes in.
#include "HostAppTestSupport.h"

#include "host/app/CalendarTime.h"
#include "host/app/Timeline.h"
#include "platform/win32/MessageBox.h"

namespace {

// Each row turns a UTC instant and an offset into calendar text, and the rows sit where a date
// rolls over, so an offset applied to the clock time alone, without carrying into the date, fails.
TEST(CalendarTime, LocalTimesFallOnTheRightDateWhateverTheOffset)
{
    struct Case {
        // Microseconds counted from 1970-01-01 00:00:00 UTC, which is 0 in the first row; the last
        // row's local time lies before that point.
        PlatformClock::Microseconds utc;
        // Seconds added to UTC, negative to the west: 07:00 with 3600 reads 08:00, and 04:30 with
        // -5 * 3600 falls back to 23:30 of the day before.
        LONG offset;
        const char* text;
    };
    // 2028 has a 29 February and 2100 has none. The 999999 extra microseconds are cut off, not
    // rounded up, so the text stays at second 59. In the last row 1800 s minus 3600 s is -1800 s,
    // which must round down to the earlier day.
    const Case cases[] = {
        {0, 0, "1970-01-01 00:00:00"},
        {PlatformClock::FromCalendar(2026, 3, 2, 7, 0, 0), 3600, "2026-03-02 08:00:00"},
        {PlatformClock::FromCalendar(2027, 1, 1, 4, 30, 0), -5 * 3600, "2026-12-31 23:30:00"},
        {PlatformClock::FromCalendar(2028, 2, 28, 23, 0, 59) + 999999, 3600, "2028-02-29 00:00:59"},
        {PlatformClock::FromCalendar(2100, 2, 28, 23, 0, 0), 3600, "2100-03-01 00:00:00"},
        {PlatformClock::FromCalendar(1970, 1, 1, 0, 30, 0), -3600, "1969-12-31 23:30:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kymorex::CalendarText(Kymorex::ToCalendar(c.utc, c.offset)), c.text);
}

TEST(Timeline, TakesInEachMessageBoxOnceWithItsAnswerAndText)
{
    // The script and the clock are shared by the whole process, so the test clears them first and
    // puts them back at the end.
    ModalScript::Reset();
    PlatformClock::UseVirtual(TestStart(), kTestOffset);
    Kymorex::Timeline timeline;
    ModalScript::QueueAnswer(IDYES);
    MessageBoxW(nullptr, u"The recording start time has already passed.\nRecording can start now.", u"Recurra",
                MB_YESNOCANCEL | MB_ICONQUESTION);
    // The box opens at 08:00:00 but its line reads 08:01:30: the timeline stamps a moment with the
    // time it is taken in.
    PlatformClock::Advance(90 * kSecond);
    timeline.TakeModalMoments();
    // The second call finds nothing new; a repeated entry would make three lines where two are
    // expected.
    timeline.TakeModalMoments();
    timeline.Add("A.vyrkym: recording started for " + Kymorex::SecondsText(300.25));
    // A line break inside the box's text is written as a backslash and an n, which keeps each
    // entry on one line.
    EXPECT_EQ(timeline.Lines(),
              (std::vector<std::string>{"2026-03-02 08:01:30 message box \"Recurra\" answered Yes: \"The recording "
                                        "start time has already passed.\\nRecording can start now.\"",
                                        "2026-03-02 08:01:30 A.vyrkym: recording started for 300.25 s"}));
    PlatformClock::UseReal();
    ModalScript::Reset();
}

TEST(Timeline, ShowsWhyADialogRefusedTheValuesOfItsAnswer)
{
    ModalScript::Reset();
    PlatformClock::UseVirtual(TestStart(), kTestOffset);
    Kymorex::Timeline timeline;
    ModalScript::QueueDialogAnswer(IDOK, {{u"record", u"0"}}, u"Recurra Settings");
    ModalScript::Moment dialog;
    dialog.kind = ModalScript::kDialogKind;
    dialog.caption = u"Recurra Settings";
    // The queued answer is OK, but a non-empty text from this check refuses its values, so the
    // entry reads Cancel and carries that text as the reason.
    ModalScript::AnswerDialog(dialog, [](const ModalScript::Fields&) { return u"record: \"0\" is too short"; });
    timeline.TakeModalMoments();
    EXPECT_EQ(timeline.Lines(), (std::vector<std::string>{"2026-03-02 08:00:00 Dialog \"Recurra Settings\" answered "
                                                          "Cancel: \"\" (its values were refused: record: \"0\" is "
                                                          "too short)"}));
    PlatformClock::UseReal();
    ModalScript::Reset();
}

TEST(Timeline, FoldsAReasonOfSeveralLinesIntoOne)
{
    // Each line is trimmed, empty ones are dropped and the rest are joined with "; ". A text of
    // nothing but a line break therefore gives an empty string.
    const std::pair<std::string, std::string> cases[] = {
        {"its table blocks is missing", "its table blocks is missing"},
        {"*** in database main ***\nOn tree page 16 cell 8: Rowid 341 out of order\r\n",
         "*** in database main ***; On tree page 16 cell 8: Rowid 341 out of order"},
        {"  first \n\n\t second\t", "first; second"},
        {"\n", ""},
    };
    for (const auto& [text, line] : cases)
        EXPECT_EQ(Kymorex::OneLine(text), line);
}

} // namespace
