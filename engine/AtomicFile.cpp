/*
 * Writes the bytes to a temporary file, flushes it, then renames it over the target. Each step
 * that fails ends in one exit that builds the message from errno and removes the temporary file.
 */
#include "engine/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    // The process id keeps two running processes from sharing a temporary file.
    const std::filesystem::path temporary = path.string() + ".new-" + std::to_string(::getpid());
    auto fail = [&](const std::string& what) {
        // Read errno before unlink, which may change it.
        error = path.string() + ": " + what + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + temporary.filename().string());
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte write ends here too, or the loop would spin.
        if (n <= 0) {
            // close may overwrite errno, so the cause is put back for the message.
            const int cause = errno;
            ::close(fd);
            errno = cause;
            return fail("cannot write");
        }
        written += static_cast<size_t>(n);
    }
    // On the disk before the rename makes it the file, or a crash could leave it empty.
    if (::fsync(fd) != 0) {
        const int cause = errno;
        ::close(fd);
        errno = cause;
        return fail("cannot write");
    }
    if (::close(fd) != 0) return fail("cannot write");
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace");
    return true;
}

} // namespace engine
