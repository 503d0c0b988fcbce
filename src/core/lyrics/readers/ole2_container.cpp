#include "lyrics/readers/ole2_container.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

#include <mutex>

namespace kantiro {

namespace {

// libgsf reports damage it works around (a sector chain that loops back, a block beyond the
// end) as log messages and carries on with what it could mend. Such a document is reported as
// damaged here, and the messages stay off the user's terminal. The handler is installed once
// for libgsf's log domains; it only acts for a thread that is reading a container.
thread_local bool* tDamageSeen = nullptr;

void OnLibgsfMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
{
    if (tDamageSeen)
        *tDamageSeen = true;
    else
        g_log_default_handler(domain, level, message, nullptr);
}

class TDamageWatch {
public:
    TDamageWatch() : previous_(tDamageSeen)
    {
        static std::once_flag installed;
        std::call_once(installed, [] {
            const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
            for (const char* domain : {"libgsf", "libgsf:msole"})
                g_log_set_handler(domain, levels, &OnLibgsfMessage, nullptr);
        });
        tDamageSeen = &seen_;
    }
    ~TDamageWatch() { tDamageSeen = previous_; }
    TDamageWatch(const TDamageWatch&) = delete;
    TDamageWatch& operator=(const TDamageWatch&) = delete;

    void ThrowIfDamaged() const
    {
        if (seen_)
            throw EOle2Error(TOle2Failure::Damaged);
    }

private:
    bool seen_ = false;
    bool* previous_;
};

struct TObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

using TInput = std::unique_ptr<GsfInput, TObjectUnref>;
using TInfile = std::unique_ptr<GsfInfile, TObjectUnref>;

}  // namespace

struct TOle2Container::TImpl {
    std::size_t dataSize = 0;
    TInput input;
    TInfile infile;
};

TOle2Container::TOle2Container(std::string_view data) : impl_(std::make_unique<TImpl>())
{
    impl_->dataSize = data.size();
    impl_->input.reset(gsf_input_memory_new(reinterpret_cast<const guint8*>(data.data()),
                                            static_cast<gsf_off_t>(data.size()), FALSE));
    if (!impl_->input)
        throw EOle2Error(TOle2Failure::NotAContainer);
    const TDamageWatch watch;
    GError* error = nullptr;
    impl_->infile.reset(gsf_infile_msole_new(impl_->input.get(), &error));
    if (error)
        g_error_free(error);
    if (!impl_->infile)
        throw EOle2Error(TOle2Failure::NotAContainer);
    watch.ThrowIfDamaged();
}

TOle2Container::~TOle2Container() = default;

std::optional<std::string> TOle2Container::ReadStream(const char* name, std::size_t maxBytes) const
{
    const TDamageWatch watch;
    const TInput stream(gsf_infile_child_by_name(impl_->infile.get(), name));
    watch.ThrowIfDamaged();
    if (!stream)
        return std::nullopt;
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size < 0)
        throw EOle2Error(TOle2Failure::Damaged);
    if (static_cast<std::size_t>(size) > maxBytes)
        throw EOle2Error(TOle2Failure::TooLarge);
    // A stream is stored inside the container, never larger than it: a bigger size is a lie.
    if (static_cast<std::size_t>(size) > impl_->dataSize)
        throw EOle2Error(TOle2Failure::Damaged);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !gsf_input_read(stream.get(), static_cast<std::size_t>(size), reinterpret_cast<guint8*>(bytes.data())))
        throw EOle2Error(TOle2Failure::Damaged);
    watch.ThrowIfDamaged();
    return bytes;
}

}  // namespace kantiro
