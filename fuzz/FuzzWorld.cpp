/*
 * Sets up the engine once for a fuzzing process and gives the fuzz targets file writing and a way
 * to report failure.
 */
#include "fuzz/FuzzWorld.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine.h"

namespace Fuzzing {

const std::string& DataDir() {
    // Never destroyed: the clean-up at exit still reads it.
    static const std::string& dir = *new std::string([] {
        // The process id keeps parallel fuzzing processes out of each other's files.
        const auto path = std::filesystem::temp_directory_path() / ("fuzz-data-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        Engine::Debug::SetEcho(false);
        Engine::RuntimeOptions options;
        options.headless = true;
        options.dataDir = path.string();
        Engine::Runtime::Init(options, std::make_unique<Engine::HeadlessBackend>());
        std::atexit([] {
            // With an error code, a failed removal is ignored instead of throwing during exit.
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return path.string();
    }());
    return dir;
}

void WriteFile(const std::string& path, const unsigned char* data, size_t size) {
    // The temporary stream closes at the end of the statement, so the file can be read as soon as
    // this returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
    // abort() is what makes the fuzzer record the input as a crash; it skips the atexit clean-up,
    // so the data folder remains.
    std::abort();
}

}  // namespace Fuzzing
