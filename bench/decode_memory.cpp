// Peak heap memory while decoding each corpus file, against the file's size. Every allocation
// goes through the counting operators below, so the figures are exact and repeatable.
#include "settings/settings.h"
#include "song/decoder.h"
#include "song/midi_error.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// Atomic, as allocations may come from any thread; current is the live total, peak the highest
// since main last reset it.
std::atomic<size_t> current{0};
std::atomic<size_t> peak{0};

// Adds size to current, then raises peak with a compare-exchange loop: a failed exchange reloads
// seen, and the loop ends once peak is at least now, so concurrent callers never lower it.
void* Allocate(size_t size)
{
    // The size is kept in front of the block so that freeing can count it back.
    auto* block = static_cast<size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (!block)
        throw std::bad_alloc();
    *block = size;
    const size_t now = current += size;
    size_t seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    // The header is a full max_align_t wide, so the returned pointer keeps malloc's alignment.
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void Release(void* pointer)
{
    // Deleting null changes nothing, as the standard requires.
    if (!pointer)
        return;
    auto* block = reinterpret_cast<size_t*>(static_cast<char*>(pointer) - sizeof(std::max_align_t));
    current -= *block;
    std::free(block);
}
}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
// The sized forms ignore the size passed and count back the stored one.
void operator delete(void* pointer, size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, size_t) noexcept { Release(pointer); }

int main()
{
    const QDir dir(QStringLiteral(KANTIRO_SHARED_DIR "/corpus"));
    const kantiro::TSettings settings;
    double worst = 0;
    std::printf("%-48s %10s %12s %8s\n", "file", "bytes", "peak heap", "ratio");
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.mid"), QStringLiteral("*.kar")}, QDir::Files)) {
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        // A file that cannot be read gives no bytes and is skipped like an empty one.
        if (bytes.isEmpty())
            continue;
        const size_t before = current.load();
        // Resetting peak to the current total makes peak − before the rise during this decode
        // alone.
        peak = before;
        bool decoded = true;
        {
            // Scoped so the song is destroyed before peak is read; peak still holds the decode's
            // high mark.
            kantiro::TSong song;
            try {
                kantiro::DecodeMidiBytes(song, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), settings);
            } catch (const kantiro::EMidiError&) {
                decoded = false;
            }
        }
        const size_t used = peak.load() - before;
        const double ratio = static_cast<double>(used) / static_cast<double>(bytes.size());
        std::printf("%-48s %10lld %12zu %8.1f%s\n", qPrintable(info.fileName()), static_cast<long long>(bytes.size()), used,
                    ratio, decoded ? "" : "  (refused)");
        // Refused files and files under 4 KiB don't count toward the largest ratio.
        if (decoded && bytes.size() >= 4096)
            worst = std::max(worst, ratio);
    }
    std::printf("largest ratio for files of 4 KiB and more: %.1f\n", worst);
    return 0;
}
