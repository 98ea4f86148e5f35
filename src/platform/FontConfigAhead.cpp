#include "platform/FontConfigAhead.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace FontConfigAhead {
namespace {

std::mutex Guard;
std::thread Loader;
bool Started = false;

} // namespace

void Start()
{
    const std::lock_guard<std::mutex> lock(Guard);
    if (Started)
        return;
    Started = true;
    try {
        // Fontconfig keeps one configuration per process and is safe to load from any thread.
        Loader = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the fonts load when first needed.
    }
}

void Finish()
{
    const std::lock_guard<std::mutex> lock(Guard);
    if (Loader.joinable())
        Loader.join();
}

} // namespace FontConfigAhead
