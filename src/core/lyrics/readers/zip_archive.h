#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

struct zip;

namespace kantiro {

// A zip archive in memory, the container of .docx and .odt documents; the bytes must outlive
// it. Reading is bounded: at most kMaxDocumentBytes per entry, whatever sizes the archive
// declares. Failures throw EDocumentError; a damaged archive gives damagedMessage.
class TZipArchive {
public:
    TZipArchive(QByteArrayView data, QString damagedMessage);
    ~TZipArchive();
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    // The unpacked entry, or std::nullopt when the archive holds no entry of that name.
    std::optional<QByteArray> Read(const char* name) const;

private:
    zip* archive_ = nullptr;
    QString damagedMessage_;
};

}  // namespace kantiro
