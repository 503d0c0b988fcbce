// Which actions the messages of a foot controller trigger, and MIDI learn.
#include "common/qstring_printer.h"
#include "remote/remote_learn.h"
#include "remote/remote_trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kantiro;

namespace {

// The data bytes default to 0, so one-byte statuses like F8 need only the status.
TMidiMessage Msg(uint8_t status, uint8_t data1 = 0, uint8_t data2 = 0)
{
    TMidiMessage message;
    message.Status = status;
    message.Data1 = data1;
    message.Data2 = data2;
    return message;
}

// A pedal setting: Play/Stop on controller 64 of channel 1, Stop on note 36 of channel 10,
// "Nächster Titel" on controller 65 with every value, "Aufnahme" on program 5 of channel 2.
TSettings Pedals()
{
    TSettings settings;
    // Channels and programs are zero-based here: channel 9 is channel 10, and program 4 on channel
    // 1 is program 5 on channel 2.
    settings.RemoteMidiPlayStop = {TRemoteMessage::Controller, 0, 64, false};
    settings.RemoteMidiStop = {TRemoteMessage::Note, 9, 36, false};
    settings.RemoteMidiNextTitle = {TRemoteMessage::Controller, 0, 65, true};
    settings.RemoteMidiRecord = {TRemoteMessage::Program, 1, 4, false};
    return settings;
}

// The events as short texts: "+PlayStop", "-Stop", "Eintrag 6".
std::vector<std::string> Events(const std::vector<TMidiMessage>& messages, const TSettings& settings)
{
    // One matcher serves all messages of a case, so pedal level and bank select carry from message
    // to message, but never between cases.
    TRemoteMatcher matcher;
    std::vector<TRemoteEvent> events;
    for (const TMidiMessage& message : messages)
        matcher.Match(message, settings, events);
    std::vector<std::string> texts;
    for (const TRemoteEvent& event : events) {
        // Entry events print their entry number; action events print + for a press and - for a
        // release.
        if (event.Kind == TRemoteEvent::SelectEntry)
            texts.push_back("Eintrag " + std::to_string(event.Entry));
        else
            texts.push_back((event.Kind == TRemoteEvent::Press ? "+" : "-") + RemoteActionValueName(event.Action).toStdString());
    }
    return texts;
}

// Entries count from 1: program p in bank (MSB, LSB) is entry MSB*16384 + LSB*128 + p + 1. So MSB
// 0, LSB 1 and program 2 gives 131, and MSB 1, LSB 0 and program 0 gives 16385.
TEST(RemoteMatcher, MessagesTriggerTheLearntActions)
{
    const struct {
        const char* What;
        std::vector<TMidiMessage> Messages;
        std::vector<std::string> Expected;
    } cases[] = {
        {"a pedal rising through 64 presses, falling releases",
         {Msg(0xB0, 64, 127), Msg(0xB0, 64, 0), Msg(0xB0, 64, 100)},
         {"+PlayStop", "-PlayStop", "+PlayStop"}},
        {"a half-pedal staying above 64 presses once", {Msg(0xB0, 64, 70), Msg(0xB0, 64, 90), Msg(0xB0, 64, 127)}, {"+PlayStop"}},
        {"values below 64 press nothing", {Msg(0xB0, 64, 10), Msg(0xB0, 64, 63)}, {}},
        {"another channel or controller is not the pedal", {Msg(0xB1, 64, 127), Msg(0xB0, 66, 127)}, {}},
        {"every value triggers for 0/127 pedals", {Msg(0xB0, 65, 127), Msg(0xB0, 65, 0), Msg(0xB0, 65, 0)},
         {"+NextTitle", "+NextTitle", "+NextTitle"}},
        {"a note presses with Note On, releases with Note Off or velocity 0",
         {Msg(0x99, 36, 100), Msg(0x89, 36, 0), Msg(0x99, 36, 1), Msg(0x99, 36, 0)},
         {"+Stop", "-Stop", "+Stop", "-Stop"}},
        {"a learnt program triggers its action, not a set-list entry", {Msg(0xC1, 4)}, {"+Record"}},
        {"program 0 is the first entry", {Msg(0xC0, 0), Msg(0xC3, 9)}, {"Eintrag 1", "Eintrag 10"}},
        {"bank select counts on by 128 (MSB 128 * 128)",
         {Msg(0xB0, 0, 0), Msg(0xB0, 32, 1), Msg(0xC0, 2), Msg(0xB0, 0, 1), Msg(0xB0, 32, 0), Msg(0xC0, 0)},
         {"Eintrag 131", "Eintrag 16385"}},
        {"a bank holds for the next program changes of its channel only",
         {Msg(0xB0, 32, 1), Msg(0xC0, 0), Msg(0xC0, 1), Msg(0xC1, 0)},
         {"Eintrag 129", "Eintrag 130", "Eintrag 1"}},
        {"clock, sensing, start, time code and aftertouch trigger nothing",
         {Msg(0xF8), Msg(0xFE), Msg(0xFA), Msg(0xF1, 0x10), Msg(0xF0), Msg(0xD0, 64), Msg(0xA0, 64, 127), Msg(0xE0, 0, 64)},
         {}},
    };
    // All cases share the one pedal setting, and only the matcher is new for each case.
    const TSettings settings = Pedals();
    for (const auto& c : cases)
        EXPECT_EQ(Events(c.Messages, settings), c.Expected) << c.What;
}

TEST(RemoteMatcher, ProgramChangesChooseEntriesOnlyOnTheChosenChannel)
{
    TSettings settings = Pedals();
    const std::vector<TMidiMessage> programs{Msg(0xC0, 4), Msg(0xC2, 7)};
    // The channel setting is one-based: 3 accepts status C2, so program 7 there becomes entry 8
    // and C0 is ignored.
    settings.RemoteProgramChannel = 3;
    EXPECT_EQ(Events(programs, settings), std::vector<std::string>{"Eintrag 8"});
    settings.RemoteProgramChannel = kProgramChannelOff;
    EXPECT_TRUE(Events(programs, settings).empty());
    settings.RemoteProgramChannel = kProgramChannelAny;
    // With any channel allowed, both programs select entries in message order: C0 4 is entry 5 and
    // C2 7 is entry 8.
    EXPECT_EQ(Events(programs, settings), (std::vector<std::string>{"Eintrag 5", "Eintrag 8"}));
}

TEST(RemoteLearn, TheNextNoteControllerOrProgramIsTakenAndShownAsThePedalShowsIt)
{
    const struct {
        TMidiMessage Message;
        const char* Caption;  // nullptr: not learnt
        const char* Stored;
    } cases[] = {
        {Msg(0xB0, 64, 127), "Kanal 1, Controller 64", "CC:1:64"},
        {Msg(0x99, 36, 90), "Kanal 10, Note 36", "Note:10:36"},
        {Msg(0xC0, 4), "Kanal 1, Programm 5", "PC:1:5"},
        {Msg(0xCF, 127), "Kanal 16, Programm 128", "PC:16:128"},
        {Msg(0x99, 36, 0), nullptr, nullptr},   // a Note Off
        {Msg(0x80, 36, 64), nullptr, nullptr},
        {Msg(0xB0, 0, 1), nullptr, nullptr},    // Bank Select comes before a program
        {Msg(0xB0, 32, 1), nullptr, nullptr},
        {Msg(0xF8), nullptr, nullptr},
        {Msg(0xFE), nullptr, nullptr},
        {Msg(0xE0, 0, 64), nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Only notes with a velocity above 0, controllers other than 0 and 32, and program changes
        // are learnt; everything else yields nothing.
        const std::optional<TRemoteMessage> learnt = LearnRemoteMessage(c.Message);
        if (!c.Caption) {
            EXPECT_FALSE(learnt) << int(c.Message.Status) << " " << int(c.Message.Data1);
            continue;
        }
        ASSERT_TRUE(learnt) << c.Caption;
        // The caption shows channel and program one-based, so C0 with program 4 reads "Kanal 1,
        // Programm 5".
        EXPECT_EQ(RemoteMessageCaption(*learnt), QString::fromUtf8(c.Caption));
        EXPECT_EQ(RemoteMessageText(*learnt), QString::fromUtf8(c.Stored));
        // The stored text reads back as the learnt message.
        EXPECT_EQ(ParseRemoteMessage(RemoteMessageText(*learnt)), learnt);
    }
}

}  // namespace
