/*
 * Wraps FluidSynth as a stereo synthesizer: Create builds the settings and the synth, silences
 * FluidSynth's logging and registers a SoundFont loader whose file callbacks report read progress.
 * Because those callbacks carry no user data, LoadSoundFont parks the progress target in a
 * thread-local before loading and clears it after. OpenCounting copies it into each handle, and
 * ReadCounting updates it from the file position. Channel messages and sysex go straight to
 * FluidSynth. Each render first applies any gain change set from another thread, then writes
 * interleaved frames.
 */
#include "synth/fluid_synth.h"

#include <fluidsynth.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace kantiro {

namespace {

// FluidSynth's file callbacks carry no user data; the loading thread names its progress here.
struct TLoadProgress {
    std::atomic<int>* Percent = nullptr;
    int64_t Size = 0;
};
// Thread-local, so a load on another thread at the same time keeps its own target.
thread_local TLoadProgress currentLoad;

struct TCountingFile {
    FILE* File;
    std::atomic<int>* Percent;
    int64_t Size;
};

void* OpenCounting(const char* fileName)
{
    FILE* file = std::fopen(fileName, "rb");
    if (!file)
        return nullptr;
    // The handle takes its own copy of the target at open time, so it keeps reporting after
    // currentLoad is reset.
    return new TCountingFile{file, currentLoad.Percent, currentLoad.Size};
}

int ReadCounting(void* buffer, fluid_long_long_t count, void* handle)
{
    auto* file = static_cast<TCountingFile*>(handle);
    // The whole block is read as one item, so a short read counts as a failure.
    if (std::fread(buffer, static_cast<size_t>(count), 1, file->File) != 1)
        return FLUID_FAILED;
    if (file->Percent && file->Size > 0) {
        const int64_t done = std::ftell(file->File);
        // Percent comes from the file position: 3 MB read of a 6 MB file stores 50, and it is
        // capped at 100.
        file->Percent->store(static_cast<int>(std::min<int64_t>(100, done * 100 / file->Size)));
    }
    return FLUID_OK;
}

int SeekCounting(void* handle, fluid_long_long_t offset, int origin)
{
    return std::fseek(static_cast<TCountingFile*>(handle)->File, static_cast<long>(offset), origin) == 0 ? FLUID_OK
                                                                                                          : FLUID_FAILED;
}

fluid_long_long_t TellCounting(void* handle)
{
    return std::ftell(static_cast<TCountingFile*>(handle)->File);
}

int CloseCounting(void* handle)
{
    auto* file = static_cast<TCountingFile*>(handle);
    const int result = std::fclose(file->File) == 0 ? FLUID_OK : FLUID_FAILED;
    // Frees the handle allocated in OpenCounting.
    delete file;
    return result;
}

void SilentLog(int, const char*, void*)
{
}

}  // namespace

std::unique_ptr<TFluidSynth> TFluidSynth::Create(uint32_t sampleRate, QString& error)
{
    // FluidSynth's messages would go to the terminal; ours say what went wrong.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, SilentLog, nullptr);
    // On each early return the unique_ptr frees whatever was already made through the destructor.
    std::unique_ptr<TFluidSynth> synth(new TFluidSynth);
    synth->settings_ = new_fluid_settings();
    if (!synth->settings_) {
        error = QCoreApplication::translate("FluidSynth", "Der Software-Synthesizer lässt sich nicht anlegen (Einstellungen).");
        return nullptr;
    }
    fluid_settings_setnum(synth->settings_, "synth.sample-rate", sampleRate);
    fluid_settings_setint(synth->settings_, "synth.threadsafe-api", 0);
    synth->synth_ = new_fluid_synth(synth->settings_);
    if (!synth->synth_) {
        error = QCoreApplication::translate("FluidSynth", "Der Software-Synthesizer lässt sich nicht anlegen.");
        return nullptr;
    }
    synth->sampleRate_ = sampleRate;
    // A default loader with the counting callbacks in place of plain file access, registered with
    // this synth.
    fluid_sfloader_t* loader = new_fluid_defsfloader(synth->settings_);
    fluid_sfloader_set_callbacks(loader, OpenCounting, ReadCounting, SeekCounting, TellCounting, CloseCounting);
    fluid_synth_add_sfloader(synth->synth_, loader);
    return synth;
}

TFluidSynth::~TFluidSynth()
{
    if (synth_)
        delete_fluid_synth(synth_);
    if (settings_)
        delete_fluid_settings(settings_);
}

bool TFluidSynth::LoadSoundFont(const QString& fileName, std::atomic<int>* progress, QString& error)
{
    const QFileInfo info(fileName);
    if (!info.isFile()) {
        error = QCoreApplication::translate("FluidSynth", "Die SoundFont-Datei \"%1\" gibt es nicht.").arg(fileName);
        return false;
    }
    // Set just before sfload and cleared right after, so only files opened during this call report
    // into progress.
    currentLoad = {progress, info.size()};
    const int id = fluid_synth_sfload(synth_, QFile::encodeName(fileName).constData(), 1);
    currentLoad = {};
    if (id == FLUID_FAILED) {
        error = QCoreApplication::translate("FluidSynth",
                                            "Die SoundFont-Datei \"%1\" lässt sich nicht laden: sie ist beschädigt oder keine "
                                            "SoundFont.")
                    .arg(fileName);
        return false;
    }
    // Marks completion even when the last read did not end at the file's end.
    if (progress)
        progress->store(100);
    return true;
}

void TFluidSynth::SendMidiData(uint8_t MidiCommand, uint8_t Data1, uint8_t Data2) noexcept
{
    // The low nibble is the channel (0x93 is note-on on channel 3); the high nibble picks the
    // message.
    const int channel = MidiCommand & 0x0F;
    switch (MidiCommand & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, channel, Data1); break;
    case 0x90: fluid_synth_noteon(synth_, channel, Data1, Data2); break;
    case 0xA0: fluid_synth_key_pressure(synth_, channel, Data1, Data2); break;
    case 0xB0: fluid_synth_cc(synth_, channel, Data1, Data2); break;
    case 0xC0: fluid_synth_program_change(synth_, channel, Data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth_, channel, Data1); break;
    // Pitch bend joins two 7-bit bytes, LSB first: Data1 0x00 and Data2 0x40 give 8192, the
    // centre.
    case 0xE0: fluid_synth_pitch_bend(synth_, channel, Data2 << 7 | Data1); break;
    // Status bytes 0xF0 and above are not channel messages and are dropped here.
    default: break;
    }
}

void TFluidSynth::SendSysex(const uint8_t* data, size_t length) noexcept
{
    // FluidSynth takes the bytes between the status byte and the closing F7.
    if (length < 2 || data[0] != 0xF0)
        return;
    // For F0 7E 7F 09 01 F7 (6 bytes), the 4 bytes 7E 7F 09 01 are passed; without a closing F7,
    // every byte after F0 goes.
    size_t inner = length - 1;
    if (data[length - 1] == 0xF7)
        --inner;
    fluid_synth_sysex(synth_, reinterpret_cast<const char*>(data + 1), static_cast<int>(inner), nullptr, nullptr,
                      nullptr, 0);
}

void TFluidSynth::ApplyGain() noexcept
{
    const float gain = gain_.load(std::memory_order_relaxed);
    // Calls into FluidSynth only when the value changed; the initial -1 forces the first call.
    if (gain != appliedGain_) {
        fluid_synth_set_gain(synth_, kBaseGain * gain);
        appliedGain_ = gain;
    }
}

bool TFluidSynth::Render(float* interleaved, uint32_t frames) noexcept
{
    ApplyGain();
    // Both channels go to the same buffer, left at offset 0 and right at 1, each with a stride of
    // 2, which gives interleaved L R pairs.
    return fluid_synth_write_float(synth_, static_cast<int>(frames), interleaved, 0, 2, interleaved, 1, 2) == FLUID_OK;
}

bool TFluidSynth::RenderS16(int16_t* interleaved, uint32_t frames) noexcept
{
    ApplyGain();
    return fluid_synth_write_s16(synth_, static_cast<int>(frames), interleaved, 0, 2, interleaved, 1, 2) == FLUID_OK;
}

}  // namespace kantiro
