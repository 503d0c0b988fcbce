/*
 * Tests the MIDI output layer: how MidiPortDisplayName shortens ALSA port names, and how
 * TRtMidiOutput picks a backend. An injected factory is called once per API in turn; the output
 * falls back from ALSA to JACK to nothing and records each failure in StartError. Asking for the
 * ports retries the factory.
 */
#include "midi/rtmidi_output.h"

#include "common/qstring_printer.h"

#include <RtMidi.h>
#include <gtest/gtest.h>

#include <QFileInfo>

namespace kantiro {
namespace {

TEST(MidiPortNames, AlsaNamesLoseTheirSequencerAddress)
{
    // The cases show that the trailing client:port address is always removed, while the client
    // prefix is removed only when the port name repeats it. A name without an address is kept as
    // is.
    const std::vector<std::pair<std::string, QString>> cases{
        {"Midi Through:Midi Through Port-0 14:0", QStringLiteral("Midi Through Port-0")},
        {"UM-ONE:UM-ONE MIDI 1 24:0", QStringLiteral("UM-ONE MIDI 1")},
        {"FLUID Synth (4567):Synth input port (4567:0) 128:0", QStringLiteral("FLUID Synth (4567):Synth input port (4567:0)")},
        {"Keyboard:Port 1 20:1", QStringLiteral("Keyboard:Port 1")},
        {"Ohne Adresse", QStringLiteral("Ohne Adresse")},
    };
    for (const auto& [raw, shown] : cases)
        EXPECT_EQ(MidiPortDisplayName(TMidiApi::Alsa, raw), shown) << raw;
    // JACK names stay untouched, even though their end looks like an ALSA address.
    EXPECT_EQ(MidiPortDisplayName(TMidiApi::Jack, "recorder:in 1:2"), QStringLiteral("recorder:in 1:2"));
}

// RtMidi throws while creating the ALSA client when there is no /dev/snd/seq; the output then
// takes JACK, and with neither it offers no port and refuses everything quietly.
TEST(RtMidiOutput, WithoutTheAlsaSequencerJackIsTriedAndWithoutBothNothingIsOffered)
{
    std::vector<TMidiApi> tried;
    // The factory records each API it is asked for and throws the way RtMidi does without a
    // sequencer.
    TRtMidiOutput none([&](TMidiApi api) -> std::unique_ptr<RtMidiOut> {
        tried.push_back(api);
        throw RtMidiError("MidiOutAlsa::initialize: error creating ALSA sequencer client object.",
                          RtMidiError::DRIVER_ERROR);
    });
    // Exactly two attempts are made, ALSA first and then JACK.
    EXPECT_EQ(tried, (std::vector<TMidiApi>{TMidiApi::Alsa, TMidiApi::Jack}));
    EXPECT_EQ(none.Api(), TMidiApi::None);
    // StartError collects both failures: ALSA's message first, with RtMidi's own text appended,
    // then JACK's.
    EXPECT_TRUE(none.StartError().startsWith(QStringLiteral("Der ALSA-Sequencer ist nicht verfügbar: MidiOutAlsa")));
    EXPECT_TRUE(none.StartError().contains(QStringLiteral("Der JACK-Server ist nicht verfügbar")));
    EXPECT_EQ(none.NumDevs(), 0);
    // With no backend, selecting a device throws, while opening and sending just return false.
    EXPECT_THROW(none.SetDeviceID(0), EMidiOutputError);
    EXPECT_FALSE(none.Open());
    EXPECT_FALSE(none.PutShort(0x90, 60, 100));
    const uint8_t sysex[] = {0xF0, 0x7E, 0xF7};
    EXPECT_FALSE(none.PutLong(sysex, sizeof sysex));

    // Here only ALSA fails, so the output settles on JACK.
    TRtMidiOutput jackOnly([](TMidiApi api) -> std::unique_ptr<RtMidiOut> {
        if (api == TMidiApi::Alsa)
            throw RtMidiError("no sequencer", RtMidiError::DRIVER_ERROR);
        // RtMidi's JACK client starts without a server; it then simply has no ports.
        return std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, "Kantiro 4 Test");
    });
    EXPECT_EQ(jackOnly.Api(), TMidiApi::Jack);
    // An index equal to NumDevs is out of range, so it throws whatever the number of ports.
    EXPECT_THROW(jackOnly.SetDeviceID(jackOnly.NumDevs()), EMidiOutputError);
    EXPECT_FALSE(jackOnly.PutShort(0x90, 60, 100)) << "nothing is open";
}

// A JACK server started after the program: asking for the ports again finds it.
TEST(RtMidiOutput, ASystemThatStartsLaterIsTakenWhenThePortsAreAskedFor)
{
    bool serverRuns = false;
    // The factory fails until serverRuns is set.
    TRtMidiOutput output([&](TMidiApi api) -> std::unique_ptr<RtMidiOut> {
        if (api == TMidiApi::Alsa || !serverRuns)
            throw RtMidiError("not there", RtMidiError::DRIVER_ERROR);
        return std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, "Kantiro 4 Test");
    });
    EXPECT_EQ(output.NumDevs(), 0);
    EXPECT_EQ(output.Api(), TMidiApi::None);
    serverRuns = true;
    // Asking for the ports again runs the factory again, which now succeeds with JACK.
    output.NumDevs();
    EXPECT_EQ(output.Api(), TMidiApi::Jack);
    // The earlier ALSA failure stays in StartError after JACK is taken.
    EXPECT_TRUE(output.StartError().startsWith(QStringLiteral("Der ALSA-Sequencer ist nicht verfügbar")));
}

TEST(RtMidiOutput, TheSystemsOwnOutputCopesWithTheMachine)
{
    TRtMidiOutput output;
    // The expected backend depends on the machine: ALSA when the sequencer device exists,
    // otherwise JACK if a server runs, or none.
    if (QFileInfo::exists(QStringLiteral("/dev/snd/seq"))) {
        EXPECT_EQ(output.Api(), TMidiApi::Alsa);
    } else {
        EXPECT_EQ(output.Api(), JackServerRunning() ? TMidiApi::Jack : TMidiApi::None);
        EXPECT_TRUE(output.StartError().startsWith(QStringLiteral("Der ALSA-Sequencer ist nicht verfügbar")));
    }
    // Every port that is offered must give a non-empty product name once it is selected.
    for (int i = 0; i < output.NumDevs(); ++i) {
        output.SetDeviceID(i);
        EXPECT_FALSE(output.ProductName().isEmpty());
    }
}

}  // namespace
}  // namespace kantiro
