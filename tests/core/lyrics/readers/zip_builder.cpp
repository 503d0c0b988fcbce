/*
 * Builds a deflated zip in memory with libzip. An empty buffer source is opened as an archive,
 * each entry is added from its QByteArray, and closing the archive writes the result back into the
 * source. The source is then opened and read whole. Any failure step throws std::runtime_error.
 */
#include "lyrics/readers/zip_builder.h"

#include <zip.h>

#include <stdexcept>

namespace kantiro::test {

QByteArray BuildZip(const std::vector<std::pair<const char*, QByteArray>>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create zip");
    zip_source_keep(buffer);  // the archive frees its source on close; the bytes are read after
    for (const auto& [name, content] : entries) {
        // The buffer does not own the content; libzip reads it at zip_close, which the entries
        // vector outlives.
        zip_source_t* data =
            zip_source_buffer(archive, content.constData(), static_cast<zip_uint64_t>(content.size()), 0);
        // ZIP_FL_OVERWRITE makes a repeated name replace the earlier entry rather than fail.
        if (zip_file_add(archive, name, data, ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error("cannot add zip entry");
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write zip");

    QByteArray bytes;
    zip_stat_t stat;
    // The written size comes from stat, and a single read copies it into the result.
    if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0)
        throw std::runtime_error("cannot read zip");
    bytes.resize(static_cast<qsizetype>(stat.size));
    zip_source_read(buffer, bytes.data(), stat.size);
    zip_source_close(buffer);
    // This free is balanced by the zip_source_keep made earlier.
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

}  // namespace kantiro::test
