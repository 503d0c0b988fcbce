#include "lyrics/readers/zip_archive.h"

#include "lyrics/readers/document_error.h"
#include "lyrics/readers/document_limits.h"

#include <zip.h>

#include <array>
#include <memory>

namespace kantiro {

namespace {

// Office documents hold a few dozen entries; a central directory with more is not one of them.
constexpr zip_int64_t kMaxEntries = 65536;

using TZipFile = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

}  // namespace

TZipArchive::TZipArchive(QByteArrayView data, QString damagedMessage) : damagedMessage_(std::move(damagedMessage))
{
    // libzip takes zero bytes for a new, empty archive; a file of zero bytes is none.
    if (data.isEmpty())
        throw EDocumentError(damagedMessage_);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(data.data(), static_cast<zip_uint64_t>(data.size()), 0, &error);
    if (source)
        archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!archive_) {
        zip_source_free(source);  // accepts nullptr
        throw EDocumentError(damagedMessage_);
    }
    if (zip_get_num_entries(archive_, 0) > kMaxEntries) {
        zip_discard(archive_);
        throw EDocumentError(damagedMessage_);
    }
}

TZipArchive::~TZipArchive()
{
    zip_discard(archive_);
}

std::optional<QByteArray> TZipArchive::Read(const char* name) const
{
    const zip_int64_t index = zip_name_locate(archive_, name, 0);
    if (index < 0)
        return std::nullopt;
    const auto entry = static_cast<zip_uint64_t>(index);

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, entry, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
        stat.size > kMaxDocumentBytes)
        throw EDocumentError(TooLargeMessage());

    TZipFile file(zip_fopen_index(archive_, entry, 0), &zip_fclose);
    if (!file)
        throw EDocumentError(damagedMessage_);

    // The declared size may lie: the bound is kept while unpacking, not trusted from the header.
    QByteArray bytes;
    std::array<char, 65536> chunk;
    for (;;) {
        const zip_int64_t count = zip_fread(file.get(), chunk.data(), chunk.size());
        if (count < 0)
            throw EDocumentError(damagedMessage_);
        if (count == 0)
            break;
        if (static_cast<std::size_t>(bytes.size()) + static_cast<std::size_t>(count) > kMaxDocumentBytes)
            throw EDocumentError(TooLargeMessage());
        bytes.append(chunk.data(), static_cast<qsizetype>(count));
    }
    return bytes;
}

}  // namespace kantiro
