#include "engine/device/folder_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Closes the descriptor it holds when it goes.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int release() {
    int f = fd;
    fd = -1;
    return f;
  }
};

bool writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool replaceFolderFile(const std::string& folder, const std::string& name, std::string_view bytes,
                       mode_t mode, std::string& error) {
  auto fail = [&](const std::string& what) {
    error = what + ": " + std::strerror(errno);
    return false;
  };
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) return fail("cannot open the folder " + folder);
  const std::string tmp = name + ".tmp";
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  Descriptor file(::openat(dir.fd, tmp.c_str(), kCreate, mode));
  if (file.fd < 0 && errno == EEXIST) {
    // A temporary file left by a crash, or something planted: remove the name (a link
    // goes, its target stays) and create the file afresh.
    if (::unlinkat(dir.fd, tmp.c_str(), 0) != 0) return fail("cannot remove " + tmp);
    file.fd = ::openat(dir.fd, tmp.c_str(), kCreate, mode);
  }
  if (file.fd < 0) return fail("cannot create " + tmp);
  // Anything that goes wrong from here leaves no temporary file behind.
  auto abandon = [&](const std::string& what) {
    const int reason = errno;
    if (file.fd >= 0) ::close(file.release());
    ::unlinkat(dir.fd, tmp.c_str(), 0);
    errno = reason;
    return fail(what);
  };
  // The rename must not land before the data does, or a crash leaves an empty file.
  if (!writeAll(file.fd, bytes) || ::fsync(file.fd) != 0) return abandon("cannot write " + tmp);
  if (::close(file.release()) != 0) return abandon("cannot write " + tmp);
  if (::renameat(dir.fd, tmp.c_str(), dir.fd, name.c_str()) != 0) {
    return abandon("cannot rename " + tmp + " to " + name);
  }
  // The rename lives in the folder: until the folder reaches the disk, a power cut can
  // bring the old file back. The new file is in place whatever this answers (some file
  // systems cannot sync a folder), so it is not taken for a failed write.
  ::fsync(dir.fd);
  return true;
}

}  // namespace engine
