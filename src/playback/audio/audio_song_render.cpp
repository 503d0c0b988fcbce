/*
 * Renders an audio song offline through the same TAudioChain used live: TDecodedSource decodes at
 * the render rate, the chain applies key, tempo and optional loudness gain, and each chunk is
 * converted to 16-bit and written to a TWavWriter. RenderAudioSongToWav opens the song and writer,
 * runs RenderAudioSong, then Finish, turning each failure into a user message.
 */
#include "audio/audio_song_render.h"

#include "audio/audio_chain.h"
#include "audio/decoded_source.h"
#include "audio/wav_file.h"

#include "song/audio/audio_file.h"
#include "song/audio/loudness.h"
#include "song/midi_error.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QCoreApplication>

namespace kantiro {

namespace {

constexpr size_t kChunkFrames = 4096;
constexpr uint32_t kMaxRenderRate = 192000;

// Example: 0.5 becomes 16384; 1.0 gives 32768, clamped to 32767; -1.0 stays -32768.
int16_t ToS16(float sample)
{
    // The inverse of libsndfile's reading of 16-bit samples (divided by 32768).
    return static_cast<int16_t>(std::clamp(std::lrint(static_cast<double>(sample) * 32768.0), -32768L, 32767L));
}

}  // namespace

uint32_t RenderRate(const TAudioFile& file, const TAudioRenderOptions& options)
{
    // Example: with SampleRate 0, a 44100 Hz file renders at 44100 and a 384000 Hz file at 192000.
    return options.SampleRate != 0 ? options.SampleRate : std::min(file.SampleRate(), kMaxRenderRate);
}

bool RenderAudioSong(TAudioFile& file, const TAudioRenderOptions& options, TWavWriter& out)
{
    const uint32_t rate = RenderRate(file, options);
    TDecodedSource source(file, rate);
    if (!source.Ok())
        return false;
    TAudioChain chain(rate, options.Engine);
    chain.SetKey(options.KeySemitones);
    chain.SetTempo(options.TempoPercent);
    if (options.LoudnessTargetLufs) {
        const std::optional<TLoudness> loudness = MeasureLoudness(file);
        if (loudness)
            chain.SetGain(static_cast<float>(std::pow(10.0, LoudnessGainDb(loudness->IntegratedLufs, *options.LoudnessTargetLufs) / 20.0)));
        // Puts the source back at frame 0 after the measurement has read the same file.
        source.Seek(0);
    }
    chain.Restart(0);
    std::vector<float> stereo(kChunkFrames * 2);
    std::vector<int16_t> samples(kChunkFrames * 2);
    while (!chain.Finished()) {
        const size_t got = chain.Render(source, stereo.data(), kChunkFrames);
        // Zero frames before the end would otherwise loop forever.
        if (got == 0 && !chain.Finished())
            return false;  // a file source always has frames until its end
        // Each frame holds two interleaved samples, so got frames cover got*2 values.
        std::transform(stereo.begin(), stereo.begin() + static_cast<long>(got * 2), samples.begin(), ToS16);
        if (!out.Write(samples.data(), static_cast<uint32_t>(got)))
            return false;
    }
    return true;
}

QString RenderAudioSongToWav(const QString& fileName, const TAudioRenderOptions& options, const QString& wavFileName)
{
    try {
        TAudioFile file(fileName);
        TWavWriter out;
        QString error;
        if (!out.Open(wavFileName, RenderRate(file, options), error))
            return error;
        // Finish runs only when rendering succeeded.
        if (!RenderAudioSong(file, options, out) || !out.Finish())
            return QCoreApplication::translate("AudioSongRender", "Die Datei \"%1\" ließ sich nicht vollständig schreiben.")
                .arg(wavFileName);
    } catch (const EMidiError& error) {
        return error.Message();
    }
    return {};
}

}  // namespace kantiro
