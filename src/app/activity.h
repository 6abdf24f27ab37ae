// The user-initiated activity the editor holds for as long as it runs, so
// that the system neither idles nor throttles it while it mirrors a console.
// Linux has no such declaration: here the activity is only counted, so that
// the rest of the program can take and hold it the same way everywhere.
#pragma once

#include <mutex>

namespace lcldetail
{
class LatencyCriticalLock
{
public:
    static constexpr const char* reason = "LatencyCriticalLock";

    // Begins the activity when nobody holds it yet; every call adds a holder.
    static void begin();
    static int holders();

private:
    static std::mutex mutex;
    static int d;
};
} // namespace lcldetail
