#pragma once
// A quiet headless engine world with its own data folder, set up once per fuzzing process.
#include <string>

namespace Fuzzing {

// Starts the world on first use; answers the data folder.
const std::string& DataDir();
// Writes `size` bytes to `path`, replacing it.
void WriteFile(const std::string& path, const unsigned char* data, size_t size);
// Ends the process with a message: a property of the readers does not hold.
[[noreturn]] void Fail(const std::string& what);

}  // namespace Fuzzing
