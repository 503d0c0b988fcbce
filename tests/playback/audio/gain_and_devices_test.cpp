/*
 * Checks the pure helpers around audio output: the volume control's gain curve, the tidying and
 * ordering of device names, the choice of a device sample rate, and the German text for back-end
 * errors. Each test feeds fixed inputs and compares the results with expected values, so no audio
 * device is needed.
 */
#include "audio/audio_devices.h"
#include "synth/gain_curve.h"

#include "common/qstring_printer.h"

#include <RtAudio.h>
#include <gtest/gtest.h>

namespace kantiro {
namespace {

TEST(VolumeGain, FollowsTheCurveOfTheVolumeControl)
{
    // The gains are decibels counted from 100 as 0 dB. 130 is 30 steps of 0.2 dB, which is +6 dB
    // or 1.9953. 25 is 75 steps down, -15 dB or 0.1778. 1 is a further 24 steps of 0.8 dB, -34.2
    // dB or 0.01950. 0 is silence.
    const std::vector<std::pair<int, float>> cases{
        {130, 1.9953f}, {100, 1.0f}, {50, 0.3162f}, {26, 0.1820f}, {25, 0.1778f}, {1, 0.01950f}, {0, 0.0f}};
    // The tolerance is 0.1 % of each expected gain, so quiet values are held as tightly as loud
    // ones, and 0 must give exactly 0.
    for (const auto& [value, gain] : cases)
        EXPECT_NEAR(VolumeGain(value), gain, gain * 1e-3f) << value;
    // Above 25 a step is 0.2 dB, below it 0.8 dB.
    EXPECT_NEAR(20 * std::log10(VolumeGain(61) / VolumeGain(60)), 0.2, 1e-4);
    EXPECT_NEAR(20 * std::log10(VolumeGain(11) / VolumeGain(10)), 0.8, 1e-4);
}

TEST(AudioDevices, NamesAreTidiedOnlyWhenSeveralDevicesExist)
{
    // A trailing "(N- Device)" turns into "Device (N) - Name". A name with nothing before the
    // parentheses, or with no closing parenthesis, stays as it is.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("Lautsprecher (2- USB Audio)"), QStringLiteral("USB Audio (2) - Lautsprecher")},
        {QStringLiteral("Lautsprecher (RME Babyface)"), QStringLiteral("RME Babyface - Analog (1+2)")},
        {QStringLiteral("SPDIF/ADAT (1+2) (RME Babyface)"), QStringLiteral("RME Babyface - ADAT (1+2)")},
        {QStringLiteral("Kopfhörer (High Definition (HD) Audio)"), QStringLiteral("High Definition (HD) Audio - Kopfhörer")},
        {QStringLiteral("PulseAudio"), QStringLiteral("PulseAudio")},
        {QStringLiteral("(ab)"), QStringLiteral("(ab)")},
        {QStringLiteral("Ausgang (offen"), QStringLiteral("Ausgang (offen")},
        {QStringLiteral("hw:Generic (9- Analog)"), QStringLiteral("Analog (9) - hw:Generic")},
    };
    for (const auto& [raw, tidy] : cases)
        EXPECT_EQ(TidyDeviceName(raw), tidy) << raw.toStdString();

    // With a single device the raw name is kept; with two, both are tidied and the expected order
    // puts the JACK device first.
    std::vector<TAudioDevice> one{{1, QStringLiteral("ALSA"), QStringLiteral("Lautsprecher (2- USB Audio)")}};
    ArrangeAudioDevices(one);
    EXPECT_EQ(one[0].Name, QStringLiteral("Lautsprecher (2- USB Audio)"));
    std::vector<TAudioDevice> two{{1, QStringLiteral("ALSA"), QStringLiteral("Lautsprecher (2- USB Audio)")},
                                  {2, QStringLiteral("JACK"), QStringLiteral("system")}};
    ArrangeAudioDevices(two);
    EXPECT_EQ(two[0].Name, QStringLiteral("system"));
    EXPECT_EQ(two[1].Name, QStringLiteral("USB Audio (2) - Lautsprecher"));
}

TEST(AudioDevices, SampleRateIsTheCurrentOneElseTheOnlyOneElseACommonOne)
{
    EXPECT_EQ(ChooseDeviceSampleRate(96000, 8000, 192000), 96000u);
    EXPECT_EQ(ChooseDeviceSampleRate(0, 48000, 48000), 48000u);
    EXPECT_EQ(ChooseDeviceSampleRate(0, 8000, 192000), 44100u);
    EXPECT_EQ(ChooseDeviceSampleRate(0, 46000, 96000), 48000u);
    EXPECT_EQ(ChooseDeviceSampleRate(0, 88200, 96000), 44100u);
}

TEST(AudioDevices, ErrorsOfTheAudioBackEndReadInGerman)
{
    EXPECT_EQ(AudioErrorText(RtAudioError::DRIVER_ERROR, "pa_simple_new failed"),
              QStringLiteral("Fehler \"Treiberfehler: pa_simple_new failed\""));
    EXPECT_EQ(AudioErrorText(RtAudioError::INVALID_DEVICE, ""), QStringLiteral("Fehler \"Ungültiges Audiogerät\""));
    EXPECT_EQ(AudioErrorText(4711, ""), QStringLiteral("Fehler \"Unbekannter Fehler: 4711\""));
}

}  // namespace
}  // namespace kantiro
