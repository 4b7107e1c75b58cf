// The settings dialog's named fields as what the user does in its controls: the rounds, their
// order (units before times, boxes before what they enable), and the names and forms refused
// before a scenario runs.
#include "host/cli/scenario/SettingsDialogAnswer.h"

#include "host/cli/scenario/ScenarioError.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kymorex;

namespace {

// Turns text such as "record=5:00 every=1" into the field map that SettingsDialogRounds takes. The
// check for an empty error keeps the two stages apart: text the parser itself rejects fails here,
// so a later refusal comes from the dialog rules.
ModalScript::Fields Named(std::u16string_view text)
{
    std::u16string error;
    ModalScript::Fields fields = ModalScript::FieldsFromText(text, &error);
    EXPECT_TRUE(error.empty());
    return fields;
}

TEST(SettingsDialogAnswerTest, FieldsBecomeRoundsOfClicksPicksAndTypingThenTheButton)
{
    const std::vector<DialogRound> rounds =
        SettingsDialogRounds(Named(u"record=5:00 recordunit=m:ss every=1 everyunit=h window=on from=09:00 to=17:30:10 "
                                   u"everyday=off fordays=2 autosave=on comments=off panel=on files=2,0 tx=3,12 "
                                   u"save=C:\\week.vyrsched"),
                             IDOK);
    // One round each for units, boxes, transmitters, typed text, the save path and the closing
    // button.
    ASSERT_EQ(rounds.size(), 6u);
    // The unit lists are picked by the text they show: m:ss is passed on unchanged, while the
    // short form h becomes "hours".
    EXPECT_EQ(rounds[0].fields, (ModalScript::Fields{{u"1110", u"m:ss"}, {u"1109", u"hours"}}));
    ModalScript::Fields clicks = {{u"1078", u"on"}, {u"1172", u"on"}, {u"1174", u"on"}, {u"1173", u"off"}};
    const char16_t* rowBoxes[] = {u"pane.1115", u"pane.1117", u"pane.1119", u"pane.1121",
                                  u"pane.1123", u"pane.1125", u"pane.1127", u"pane.1129"};
    // A files= list settles all eight rows. With files=2,0 rows 0 and 2 are switched on and the
    // other six are explicitly switched off, so no earlier tick survives.
    for (int row = 0; row < 8; ++row)
        clicks[rowBoxes[row]] = row == 0 || row == 2 ? u"on" : u"off";
    EXPECT_EQ(rounds[1].fields, clicks);
    // tx= pairs with files= by position, not by row order: in files=2,0 tx=3,12 row 2 takes Tx 3
    // and row 0 takes Tx 12. A row's list has the id after its box, so row 2 is box 1119 and list
    // 1120.
    EXPECT_EQ(rounds[2].fields, (ModalScript::Fields{{u"pane.1120", u"Tx 3"}, {u"pane.1116", u"Tx 12"}}));
    EXPECT_EQ(rounds[3].fields, (ModalScript::Fields{{u"1094", u"5:00"},
                                                     {u"1096", u"1"},
                                                     {u"1139", u"09:00"},
                                                     {u"1140", u"17:30:10"},
                                                     {u"1098", u"2"}}));
    // The path is typed and button 11 pressed in the same round, after all other settings are in
    // place and before the dialog is closed.
    EXPECT_EQ(rounds[4].fields, (ModalScript::Fields{{u"1097", u"C:\\week.vyrsched"}}));
    EXPECT_EQ(rounds[4].press, 11);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(rounds[i].press, 0) << i;
    // The closing button has a round to itself, with no field left to fill in.
    EXPECT_TRUE(rounds[5].fields.empty());
    EXPECT_EQ(rounds[5].press, IDOK);

    // Nothing to do but the button.
    const std::vector<DialogRound> cancel = SettingsDialogRounds({}, IDCANCEL);
    ASSERT_EQ(cancel.size(), 1u);
    EXPECT_EQ(cancel[0].press, IDCANCEL);
}

TEST(SettingsDialogAnswerTest, AWrongNameOrFormIsRefusedNamingTheField)
{
    // Each error is matched as a prefix. Entries that stop after the colon, such as "to:", pin
    // down only which field is blamed and leave the wording free.
    const struct {
        const char16_t* text;
        const char* error; // the start of it
    } cases[] = {
        {u"recurrence=daily", "recurrence: no such field of the dialog"},
        {u"record=abc", "record: \"abc\" is not a number"},
        {u"record=-5", "record: \"-5\" is not a number"},
        {u"record=1e3", "record:"},
        {u"record=5 recordunit=m:ss", "record: \"5\" is not clock text of the unit m:ss"},
        {u"recordunit=ms", "recordunit: \"ms\" is not one of s, min, h, m:ss, h:mm:ss"},
        {u"every=8 everyunit=day", "everyunit:"},
        {u"window=yes", "window: \"yes\" is neither on nor off"},
        {u"from=24:00", "from:"},
        {u"to=9", "to:"},
        {u"to=09:60", "to:"},
        {u"window=off from=09:00", "from: \"09:00\" is a time of the window, which window=off switches off"},
        {u"fordays=two", "fordays:"},
        {u"everyday=on fordays=2", "fordays: \"2\" is a number of days, which everyday=on does not use"},
        {u"files=8", "files:"},
        {u"files=0,,1", "files:"},
        {u"tx=1", "tx: \"1\" needs files="},
        {u"files=0,1 tx=1", "tx: \"1\" does not give one transmitter for each row of files="},
        {u"files=0 tx=13", "tx: \"13\" is not a list of transmitters 1 to 12"},
        {u"save=", "save:"},
    };
    for (const auto& c : cases) {
        try {
            SettingsDialogRounds(Named(c.text), IDOK);
            ADD_FAILURE() << "taken: " << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        } catch (const ScenarioError& error) {
            // rfind with position 0 can match only at the very start, so a result of 0 means the
            // message begins with the expected text.
            EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
        }
    }
}

TEST(SettingsDialogAnswerTest, ARefusalOfAControlNamesItsField)
{
    // The control id in a refusal is mapped back to the field name the user wrote, and the id is
    // kept in brackets.
    EXPECT_EQ(SettingsFieldError("field 1094: the control is disabled"), "record (control 1094): the control is disabled");
    EXPECT_EQ(SettingsFieldError("field pane.1119: the control is hidden"),
              "files (control pane.1119): the control is hidden");
    // A row's box and its list belong to different fields: 1119 is reported as files, its
    // neighbour 1120 as tx.
    EXPECT_EQ(SettingsFieldError("field pane.1120: the list has no item \"Tx 3\""),
              "tx (control pane.1120): the list has no item \"Tx 3\"");
    // An id that belongs to no field, or a message not in the "field ...:" form, comes back
    // unchanged.
    EXPECT_EQ(SettingsFieldError("field 4711: the dialog has no control of that id"),
              "field 4711: the dialog has no control of that id");
    EXPECT_EQ(SettingsFieldError("something else"), "something else");
}

} // namespace
