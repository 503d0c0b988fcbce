#include "song/music/key_name.h"

#include <QCoreApplication>

#include <array>
#include <cstdlib>

namespace kantiro {

namespace {

// The keys by their accidentals (-7 flats .. 7 sharps), as German musicians name them: the
// form files and reports keep, and the source of each name in the user's language.
constexpr std::array<const char*, 15> kMajorKeys = {
    //: a major key; German B is English B flat, German H is English B
    QT_TRANSLATE_NOOP("KeyName", "Ces-Dur"), QT_TRANSLATE_NOOP("KeyName", "Ges-Dur"), QT_TRANSLATE_NOOP("KeyName", "Des-Dur"),
    QT_TRANSLATE_NOOP("KeyName", "As-Dur"),  QT_TRANSLATE_NOOP("KeyName", "Es-Dur"),  QT_TRANSLATE_NOOP("KeyName", "B-Dur"),
    QT_TRANSLATE_NOOP("KeyName", "F-Dur"),   QT_TRANSLATE_NOOP("KeyName", "C-Dur"),   QT_TRANSLATE_NOOP("KeyName", "G-Dur"),
    QT_TRANSLATE_NOOP("KeyName", "D-Dur"),   QT_TRANSLATE_NOOP("KeyName", "A-Dur"),   QT_TRANSLATE_NOOP("KeyName", "E-Dur"),
    QT_TRANSLATE_NOOP("KeyName", "H-Dur"),   QT_TRANSLATE_NOOP("KeyName", "Fis-Dur"), QT_TRANSLATE_NOOP("KeyName", "Cis-Dur")};
// German writes a minor key with a small letter.
constexpr std::array<const char*, 15> kMinorKeys = {
    //: a minor key; German b is English B flat, German h is English B
    QT_TRANSLATE_NOOP("KeyName", "as-Moll"),  QT_TRANSLATE_NOOP("KeyName", "es-Moll"),  QT_TRANSLATE_NOOP("KeyName", "b-Moll"),
    QT_TRANSLATE_NOOP("KeyName", "f-Moll"),   QT_TRANSLATE_NOOP("KeyName", "c-Moll"),   QT_TRANSLATE_NOOP("KeyName", "g-Moll"),
    QT_TRANSLATE_NOOP("KeyName", "d-Moll"),   QT_TRANSLATE_NOOP("KeyName", "a-Moll"),   QT_TRANSLATE_NOOP("KeyName", "e-Moll"),
    QT_TRANSLATE_NOOP("KeyName", "h-Moll"),   QT_TRANSLATE_NOOP("KeyName", "fis-Moll"), QT_TRANSLATE_NOOP("KeyName", "cis-Moll"),
    QT_TRANSLATE_NOOP("KeyName", "gis-Moll"), QT_TRANSLATE_NOOP("KeyName", "dis-Moll"), QT_TRANSLATE_NOOP("KeyName", "ais-Moll")};

// The German name of the key a signature stands for, nullptr outside -7..7.
const char* KeyOfSignatureSource(int sharps, bool minor)
{
    if (sharps < -7 || sharps > 7)
        return nullptr;
    const size_t index = static_cast<size_t>(sharps + 7);
    return minor ? kMinorKeys[index] : kMajorKeys[index];
}

// The accidentals of the key on `root` with the fewest of them; of the two six-accidental
// keys "Fis-Dur" and "es-Moll", as most players read them.
int SharpsOfRoot(int root, bool minor)
{
    const int tonic = (root % 12 + 12) % 12;
    // The six-accidental key is the one spelling that has an equal rival.
    const int tie = minor ? -6 : 6;
    int best = 99;
    for (int sharps = -6; sharps <= 6; ++sharps) {
        if (TonicOfSignature(sharps, minor) != tonic)
            continue;
        if (std::abs(sharps) < std::abs(best) || (std::abs(sharps) == std::abs(best) && sharps == tie))
            best = sharps;
    }
    return best;
}

}  // namespace

QString KeyNameOfSignature(int sharps, bool minor)
{
    const char* name = KeyOfSignatureSource(sharps, minor);
    return name ? QString::fromUtf8(name) : QString();
}

int TonicOfSignature(int sharps, bool minor)
{
    // Each sharp moves the major tonic a fifth up; the minor key lies a minor third below it.
    return ((sharps * 7 + (minor ? 9 : 0)) % 12 + 12) % 12;
}

QString KeyNameOfRoot(int root, bool minor)
{
    return KeyNameOfSignature(SharpsOfRoot(root, minor), minor);
}

QString ShownKeyNameOfRoot(int root, bool minor)
{
    return QCoreApplication::translate("KeyName", KeyOfSignatureSource(SharpsOfRoot(root, minor), minor));
}

TMusicalKey KeyOfSignature(int sharps, bool minor)
{
    return {TonicOfSignature(sharps, minor), minor ? TKeyMode::Minor : TKeyMode::Major};
}

TMusicalKey TransposedKey(TMusicalKey key, int semitones)
{
    key.Root = ((key.Root + semitones) % 12 + 12) % 12;
    return key;
}

QString KeyName(TMusicalKey key)
{
    return KeyNameOfRoot(key.Root, key.Mode == TKeyMode::Minor);
}

QString ShownKeyName(TMusicalKey key)
{
    return ShownKeyNameOfRoot(key.Root, key.Mode == TKeyMode::Minor);
}

int SignedSharps(int storedByte)
{
    return storedByte > 127 ? storedByte - 256 : storedByte;
}

}  // namespace kantiro
