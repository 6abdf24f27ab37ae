// Every test process gets a settings folder of its own: HOME is pointed at a
// fresh folder below the one CTest gives, so tests running side by side never
// read or replace each other's files, and the real settings are never touched.
// Plain C++ only: this runs during static initialisation, before the
// framework's own statics can be relied on.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace
{
class ProcessHome
{
public:
    ProcessHome()
    {
        const char* base = std::getenv("HOME");
        const std::filesystem::path parent = base != nullptr && *base != 0
                                                 ? std::filesystem::path(base)
                                                 : std::filesystem::temp_directory_path();
        folder = parent / ("p" + std::to_string(getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::create_directories(folder, ignored);
        setenv("HOME", folder.c_str(), 1);
    }
    ~ProcessHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

private:
    std::filesystem::path folder;
};

const ProcessHome processHome;
} // namespace
