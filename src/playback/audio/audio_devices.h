#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace kantiro {

// The audio systems devices are listed from, in this order.
enum class TAudioApi { Pulse, Jack, Alsa };

// One selectable audio output device.
struct TAudioDevice {
    int32_t DeviceID = 0;  // running number of the listing, from 1
    QString Driver;        // the audio system: "PulseAudio", "JACK", "ALSA"
    QString Name;          // shown (and stored) name
    TAudioApi Api = TAudioApi::Pulse;
    uint32_t ApiIndex = 0;  // device number within its audio system
    uint32_t MinRate = 0;
    uint32_t MaxRate = 0;
};

// The name of a device shown among several: the last bracketed group moves to the front
// ("Lautsprecher (2- USB Audio)" becomes "USB Audio (2) - Lautsprecher"). Other names stay.
QString TidyDeviceName(const QString& name);

// The output rate for a device: its current rate when it reports one, else its only rate,
// else 44,100 or 48,000 when allowed, else 44,100.
uint32_t ChooseDeviceSampleRate(uint32_t currentRate, uint32_t minRate, uint32_t maxRate);

// Lists every output device with two channels of PulseAudio, JACK and ALSA. With more than
// one device the names are tidied and the list is sorted by name.
std::vector<TAudioDevice> ListAudioDevices();
// Sorts and tidies a listing as ListAudioDevices does (one device keeps its system name).
void ArrangeAudioDevices(std::vector<TAudioDevice>& devices);

// Keeps the diagnostics that libjack and libasound print for systems that are not there off
// the terminal; the program says in its own words what is missing.
void SilenceAudioLibraries();

// The text of an audio back-end error for the user, in the form Fehler "…".
QString AudioErrorText(int rtAudioErrorType, const std::string& detail);

}  // namespace kantiro
