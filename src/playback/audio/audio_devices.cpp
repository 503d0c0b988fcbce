/*
 * Lists the stereo output devices of PulseAudio, JACK and ALSA through RtAudio, tidies their names
 * and sorts them, picks a device's sample rate, and turns RtAudio error types into user text.
 * ListAudioDevices first silences the libraries' own diagnostics, then asks each audio system
 * compiled into RtAudio for its devices, and finally hands the list to ArrangeAudioDevices, which
 * uses TidyDeviceName.
 */
#include "audio/audio_devices.h"

#include "audio/rtaudio_api.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>

#include <QCollator>
#include <QCoreApplication>

#include <algorithm>
#include <iostream>

namespace kantiro {

namespace {

QString DriverName(TAudioApi api)
{
    switch (api) {
    case TAudioApi::Pulse: return QStringLiteral("PulseAudio");
    case TAudioApi::Jack: return QStringLiteral("JACK");
    case TAudioApi::Alsa: return QStringLiteral("ALSA");
    }
    return {};
}

// Empty handlers given to libjack and libasound, so their messages are dropped.
void Quiet(const char*)
{
}

void QuietAlsa(const char*, int, const char*, int, const char*, ...)
{
}

}  // namespace

QString TidyDeviceName(const QString& name)
{
    // A name without any bracket is returned unchanged.
    if (!name.contains(u'('))
        return name;
    qsizetype open = -1;
    int depth = 0;
    // Scanning from the end, a ')' lowers the depth and a '(' raises it; the '(' that brings it
    // back to 0 opens the last top-level group. The scan stops at index 2, so a group must leave
    // at least two characters in front of it.
    for (qsizetype i = name.size() - 1; i >= 2; --i) {
        if (name[i] == u')') {
            --depth;
        } else if (name[i] == u'(') {
            ++depth;
            if (depth == 0) {
                open = i;
                break;
            }
        }
    }
    // No group found, or one too close to the start: the name is kept as it is.
    if (open < 2)
        return name;
    QString inner = name.mid(open + 1);
    const qsizetype close = name.lastIndexOf(u')');
    // The last ')' is removed from the inner text: for "Lautsprecher (2- USB Audio)" the '(' is at
    // 13, the ')' at 26, so character 12 of "2- USB Audio)" goes.
    if (close > open)
        inner.remove(close - open - 1, 1);
    QString outer = name.left(open);
    if (outer.endsWith(u' '))
        outer.chop(1);
    // For one particular device, two of its output names are replaced by other labels.
    if (inner == QLatin1String("RME Babyface")) {
        if (outer == QLatin1String("Lautsprecher"))
            outer = QStringLiteral("Analog (1+2)");
        else if (outer == QLatin1String("SPDIF/ADAT (1+2)"))
            outer = QStringLiteral("ADAT (1+2)");
    }
    // A leading single digit 2 to 9 with "- " moves to the end in brackets: "2- USB Audio" becomes
    // "USB Audio (2)"; mid(3) relies on the prefix being three characters.
    for (int k = 2; k <= 9; ++k) {
        const QString prefix = QString::number(k) + QStringLiteral("- ");
        if (inner.startsWith(prefix)) {
            inner = inner.mid(3) + QStringLiteral(" (%1)").arg(k);
            break;
        }
    }
    // The example gives "USB Audio (2) - Lautsprecher".
    return inner + QStringLiteral(" - ") + outer;
}

uint32_t ChooseDeviceSampleRate(uint32_t currentRate, uint32_t minRate, uint32_t maxRate)
{
    if (currentRate != 0)
        return currentRate;
    // A device with a single rate gets it; min and max both 0 fall through to the list below.
    if (minRate == maxRate && maxRate != 0)
        return maxRate;
    // With a range of 32,000 to 96,000 Hz this gives 44,100; with 48,000 to 96,000 it gives
    // 48,000; with none reported, the fallback 44,100.
    for (uint32_t rate : {44100u, 48000u}) {
        if (rate >= minRate && rate <= maxRate)
            return rate;
    }
    return 44100;
}

void ArrangeAudioDevices(std::vector<TAudioDevice>& devices)
{
    // A single device keeps its untidied name, as does an empty list.
    if (devices.size() < 2)
        return;
    for (TAudioDevice& device : devices)
        device.Name = TidyDeviceName(device.Name);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort keeps devices of equal name in listing order (PulseAudio, JACK, ALSA).
    // DeviceID was given before sorting, so it follows the listing order, not the shown one.
    std::stable_sort(devices.begin(), devices.end(),
                     [&](const TAudioDevice& a, const TAudioDevice& b) { return collator.compare(a.Name, b.Name) < 0; });
}

void SilenceAudioLibraries()
{
    jack_set_error_function(Quiet);
    jack_set_info_function(Quiet);
    snd_lib_error_set_handler(QuietAlsa);
    // RtAudio writes lines of its own ("running realtime scheduling") to std::cerr from its
    // device threads. The program speaks through its own messages and stderr, never through
    // std::cerr, so that stream goes nowhere.
    std::cerr.rdbuf(nullptr);
}

std::vector<TAudioDevice> ListAudioDevices()
{
    // A system that is not there is no error here: the list just has none of its devices.
    SilenceAudioLibraries();
    // Only audio systems built into RtAudio are asked; the others are skipped without trying them.
    std::vector<RtAudio::Api> compiled;
    RtAudio::getCompiledApi(compiled);
    std::vector<TAudioDevice> devices;
    for (TAudioApi api : {TAudioApi::Pulse, TAudioApi::Jack, TAudioApi::Alsa}) {
        if (std::find(compiled.begin(), compiled.end(), RtApi(api)) == compiled.end())
            continue;
        try {
            RtAudio audio(RtApi(api));
            audio.showWarnings(false);
            const unsigned count = audio.getDeviceCount();
            for (unsigned i = 0; i < count; ++i) {
                const RtAudio::DeviceInfo info = audio.getDeviceInfo(i);
                // Devices that could not be probed, have fewer than two outputs or report no rates
                // are not offered.
                if (!info.probed || info.outputChannels < 2 || info.sampleRates.empty())
                    continue;
                // The reported rates need not be sorted, so their minimum and maximum are
                // searched.
                const auto [minRate, maxRate] = std::minmax_element(info.sampleRates.begin(), info.sampleRates.end());
                // DeviceID counts from 1 in the order devices are added.
                devices.push_back({static_cast<int32_t>(devices.size()) + 1, DriverName(api),
                                   QString::fromStdString(info.name), api, i, *minRate, *maxRate});
            }
        } catch (const RtAudioError&) {
            // A system that cannot be asked has no devices to offer.
        }
    }
    ArrangeAudioDevices(devices);
    return devices;
}

QString AudioErrorText(int rtAudioErrorType, const std::string& detail)
{
    QString name;
    switch (rtAudioErrorType) {
    case RtAudioError::WARNING: name = QCoreApplication::translate("AudioDevices", "Warnung"); break;
    case RtAudioError::DEBUG_WARNING: name = QCoreApplication::translate("AudioDevices", "Hinweis"); break;
    case RtAudioError::NO_DEVICES_FOUND: name = QCoreApplication::translate("AudioDevices", "Kein Audiogerät gefunden"); break;
    case RtAudioError::INVALID_DEVICE: name = QCoreApplication::translate("AudioDevices", "Ungültiges Audiogerät"); break;
    case RtAudioError::MEMORY_ERROR: name = QCoreApplication::translate("AudioDevices", "Zu wenig Speicher"); break;
    case RtAudioError::INVALID_PARAMETER: name = QCoreApplication::translate("AudioDevices", "Ungültiger Parameter"); break;
    case RtAudioError::INVALID_USE: name = QCoreApplication::translate("AudioDevices", "Ungültiger Aufruf"); break;
    case RtAudioError::DRIVER_ERROR: name = QCoreApplication::translate("AudioDevices", "Treiberfehler"); break;
    case RtAudioError::SYSTEM_ERROR: name = QCoreApplication::translate("AudioDevices", "Systemfehler"); break;
    case RtAudioError::THREAD_ERROR: name = QCoreApplication::translate("AudioDevices", "Thread-Fehler"); break;
    // Unknown types keep their number in the text.
    default: name = QCoreApplication::translate("AudioDevices", "Unbekannter Fehler: %1").arg(rtAudioErrorType); break;
    }
    if (!detail.empty())
        name += QStringLiteral(": ") + QString::fromStdString(detail);
    // The detail, when any, follows the error's name after a colon, and the whole is wrapped as
    // Fehler "…".
    return QCoreApplication::translate("AudioDevices", "Fehler \"%1\"").arg(name);
}

}  // namespace kantiro
