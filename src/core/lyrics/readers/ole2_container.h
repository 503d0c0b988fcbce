#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kantiro {

// Why an OLE2 compound file could not be read.
enum class TOle2Failure { NotAContainer, Damaged, TooLarge };

class EOle2Error : public std::runtime_error {
public:
    explicit EOle2Error(TOle2Failure failure) : std::runtime_error("OLE2 container not readable"), failure_(failure) {}
    TOle2Failure Failure() const noexcept { return failure_; }

private:
    TOle2Failure failure_;
};

// An OLE2 compound file in memory: the container of Word 97-2003 documents. The bytes must
// outlive the container. Plain C++ on purpose: glib's headers stay out of files that use Qt.
class TOle2Container {
public:
    explicit TOle2Container(std::string_view data);
    ~TOle2Container();
    TOle2Container(const TOle2Container&) = delete;
    TOle2Container& operator=(const TOle2Container&) = delete;

    // A stream of the root storage, or std::nullopt when there is none of that name.
    // Throws EOle2Error when the stream is damaged or larger than maxBytes.
    std::optional<std::string> ReadStream(const char* name, std::size_t maxBytes) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

}  // namespace kantiro
