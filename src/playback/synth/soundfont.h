#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace kantiro {

class TFluidSynth;

// The General MIDI SoundFonts of the system, in the order they are tried.
QStringList SystemSoundFonts();
// The SoundFont to load: the setting "SoundFontPath" when it is set (even when the file is
// missing, so that the message names it), else the first system SoundFont that exists.
// Empty when there is none.
QString FindSoundFont(const QString& SoundFontPath, const QStringList& candidates = SystemSoundFonts());
// The message for a machine without any SoundFont.
QString NoSoundFontText();

// Builds a new synthesizer and loads the SoundFont into it on a worker thread, so the window
// stays alive; the synthesizer that plays is never touched.
// Thread safety: Progress and Finished may be polled from any thread; TakeSynth and Error only
// after Finished() is true, on the thread that started the load.
class TSoundFontLoader {
public:
    TSoundFontLoader(QString fileName, uint32_t sampleRate);
    ~TSoundFontLoader();  // waits for the worker
    TSoundFontLoader(const TSoundFontLoader&) = delete;
    TSoundFontLoader& operator=(const TSoundFontLoader&) = delete;

    int Progress() const { return progress_.load(); }  // 0..100
    bool Finished() const { return finished_.load(); }
    void Wait();
    // The loaded synthesizer, or null when loading failed (then Error() says why).
    std::unique_ptr<TFluidSynth> TakeSynth();
    QString Error() const { return error_; }

private:
    std::atomic<int> progress_{0};
    std::atomic<bool> finished_{false};
    std::unique_ptr<TFluidSynth> synth_;
    QString error_;
    std::thread worker_;
};

}  // namespace kantiro
