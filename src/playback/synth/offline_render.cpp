/*
 * Renders a song offline by merging the events of all tracks in time order. Before each event, the
 * synthesizer is advanced in chunks up to that event's sample, and then the event is sent.
 * TRenderer counts the frames already written, so each step renders up to an absolute frame and
 * events at the same time add no audio between them. RenderSongToWav creates the synth, loads the
 * SoundFont, opens the WAV file and runs RenderSong.
 */
#include "synth/offline_render.h"

#include "synth/fluid_synth.h"
#include "midi/midi_player.h"
#include "audio/wav_file.h"

#include "song/song.h"

#include <algorithm>
#include <vector>

#include <QCoreApplication>

namespace kantiro {

namespace {

// The largest block per RenderS16 call; the buffer holds this many stereo frames.
constexpr uint32_t kChunkFrames = 4096;

int64_t FrameAt(int64_t ms, uint32_t rate)
{
    // The product is formed before dividing: 1500 ms at 44100 Hz is frame 66150.
    return ms * rate / 1000;
}

class TRenderer {
public:
    TRenderer(TFluidSynth& synth, TWavWriter& out) : synth_(synth), out_(out), buffer_(size_t{kChunkFrames} * 2) {}

    bool RenderTo(int64_t frame)
    {
        while (rendered_ < frame) {
            // The frames still due, capped at one chunk: 10000 frames go as 4096, 4096 and 1808.
            const auto frames = static_cast<uint32_t>(std::min<int64_t>(frame - rendered_, kChunkFrames));
            if (!synth_.RenderS16(buffer_.data(), frames) || !out_.Write(buffer_.data(), frames))
                return false;
            rendered_ += frames;
        }
        return true;
    }

    void Send(const TypMidiEvent& event)
    {
        // Below 0xF0 is a channel message; its two data bytes are passed as they stand.
        if (event.Command < 0xF0) {
            synth_.SendMidiData(event.Command, event.Value[0], event.Value[1]);
        } else if ((event.Command == 0xF0 || event.Command == 0xF7) && event.DLength > 0) {
            // Puts F0 in front of the stored bytes for both F0 and F7 events, since SendSysex
            // expects a message from its status byte on.
            sysex_.assign(1, 0xF0);
            sysex_.insert(sysex_.end(), event.Meta.begin(), event.Meta.end());
            synth_.SendSysex(sysex_.data(), sysex_.size());
        }
    }

private:
    TFluidSynth& synth_;
    TWavWriter& out_;
    std::vector<int16_t> buffer_;
    std::vector<uint8_t> sysex_;
    int64_t rendered_ = 0;
};

}  // namespace

bool RenderSong(const TSong& song, TFluidSynth& synth, TWavWriter& out)
{
    const uint32_t rate = synth.SampleRate();
    TRenderer renderer(synth, out);
    std::vector<const TypMidiEvent*> next;
    for (const TMyTrack& track : song.MidiTrack)
        next.push_back(track.TrkFirstEvent);
    for (;;) {
        // The earliest event of all tracks; on equal times the lower track first, as the player does.
        size_t track = next.size();
        for (size_t t = 0; t < next.size(); ++t) {
            if (next[t] && (track == next.size() || next[t]->TimePosition < next[track]->TimePosition))
                track = t;
        }
        if (track == next.size())
            break;
        const TypMidiEvent& event = *next[track];
        // Events at negative times are sent at frame 0 without rendering ahead.
        if (!renderer.RenderTo(FrameAt(std::max(event.TimePosition, 0), rate)))
            return false;
        renderer.Send(event);
        next[track] = event.NextEvent;
    }
    // Renders past the song's end by the player's release tail, so decaying notes are kept.
    return renderer.RenderTo(FrameAt(int64_t{song.SongLength} + TMidiPlayer::kReleaseTailMs, rate));
}

QString RenderSongToWav(const TSong& song, const QString& soundFontFile, uint32_t sampleRate, const QString& fileName)
{
    QString error;
    std::unique_ptr<TFluidSynth> synth = TFluidSynth::Create(sampleRate, error);
    // LoadSoundFont runs only when Create succeeded; either one fills error.
    if (!synth || !synth->LoadSoundFont(soundFontFile, nullptr, error))
        return error;
    TWavWriter out;
    if (!out.Open(fileName, sampleRate, error))
        return error;
    // Finish runs only after a full render; either failure gives the same message.
    if (!RenderSong(song, *synth, out) || !out.Finish())
        return QCoreApplication::translate("OfflineRender", "Die Datei \"%1\" ließ sich nicht vollständig schreiben.")
            .arg(fileName);
    return {};
}

}  // namespace kantiro
