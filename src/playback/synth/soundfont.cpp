/*
 * Picks the SoundFont file to load and loads it into a new synthesizer on a worker started by the
 * constructor. The worker writes synth_ and error_, then sets finished_. Wait joins the worker,
 * and TakeSynth and the destructor both go through Wait, so results are read only after the join.
 */
#include "synth/soundfont.h"

#include "synth/fluid_synth.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kantiro {

QStringList SystemSoundFonts()
{
    return {QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"), QStringLiteral("/usr/share/sounds/sf3/default-GM.sf3"),
            QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"), QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2")};
}

QString FindSoundFont(const QString& SoundFontPath, const QStringList& candidates)
{
    if (!SoundFontPath.isEmpty())
        return SoundFontPath;
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

QString NoSoundFontText()
{
    return QCoreApplication::translate("SoundFont",
                                       "Es wurde keine SoundFont-Datei gefunden. Bitte in der Einstellung \"SoundFontPath\" eine "
                                       "SoundFont (.sf2/.sf3) angeben oder das Paket \"timgm6mb-soundfont\" installieren.\r\n"
                                       "Der Software-Synthesizer steht nicht zur Verfügung.");
}

TSoundFontLoader::TSoundFontLoader(QString fileName, uint32_t sampleRate)
    : worker_([this, fileName = std::move(fileName), sampleRate] {
          QString error;
          std::unique_ptr<TFluidSynth> synth;
          // An empty name, as FindSoundFont gives when no file is found, yields the no-SoundFont
          // message instead of a load attempt.
          if (fileName.isEmpty())
              error = NoSoundFontText();
          else
              synth = TFluidSynth::Create(sampleRate, error);
          // A failed load drops the synthesizer and keeps the message LoadSoundFont wrote.
          if (synth && !synth->LoadSoundFont(fileName, &progress_, error))
              synth.reset();
          synth_ = std::move(synth);
          error_ = error;
          // Set last, so a poller that sees true finds synth_ and error_ already written.
          finished_ = true;
      })
{
}

TSoundFontLoader::~TSoundFontLoader()
{
    Wait();
}

void TSoundFontLoader::Wait()
{
    if (worker_.joinable())
        worker_.join();
}

std::unique_ptr<TFluidSynth> TSoundFontLoader::TakeSynth()
{
    Wait();
    return std::move(synth_);
}

}  // namespace kantiro
