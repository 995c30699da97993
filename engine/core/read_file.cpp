/*
 * Reads a whole regular file into memory within a byte limit, or reports why it can't. Type and
 * size are checked with fstat on the opened descriptor, so they describe the very file that is
 * read, even if the path is replaced meanwhile. On any failure the caller's buffer ends up empty.
 */
#include "engine/core/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a link";
  return "not a regular file";
}

FileRead failed(int err) {
  if (err == ENOENT || err == ENOTDIR || err == ENAMETOOLONG) return {FileRead::Status::Missing, ""};
  // open gives ELOOP for a final link under O_NOFOLLOW, and also for a chain of too many links.
  if (err == ELOOP) return {FileRead::Status::NotAFile, "a link"};
  return {FileRead::Status::Failed, std::strerror(err)};
}

FileRead ofMode(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return {};
  return {FileRead::Status::NotAFile, kindOf(st.st_mode)};
}

}  // namespace

FileRead readRegularFile(const std::string& path, std::string& bytes, size_t maxBytes, Links links) {
  bytes.clear();
  // Non-blocking, so that opening a named pipe returns at once instead of waiting for a
  // writer; what it is shows in fstat before a byte is read.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (links == Links::Refuse) flags |= O_NOFOLLOW;
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return failed(errno);
  struct stat st {};
  FileRead result;
  if (::fstat(fd, &st) != 0) {
    result = failed(errno);
  } else if (!(result = ofMode(st))) {
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    result = {FileRead::Status::TooLarge, ""};
  } else {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // The file may grow while it is read; one byte more than allowed tells so.
    for (;;) {
      // The size from fstat is only a first guess. With 10 bytes and a limit of 10, the full
      // buffer grows to 16; a read of 0 then ends the loop, while 3 more bytes make done 13, which
      // is too large.
      if (done == bytes.size()) {
        if (bytes.size() > maxBytes) break;
        bytes.resize(bytes.size() + 1 + bytes.size() / 2);
      }
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result = failed(errno);
        break;
      }
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    // Tested only while result is still good, so a read error keeps its own status.
    if (result && done > maxBytes) result = {FileRead::Status::TooLarge, ""};
  }
  ::close(fd);
  if (!result) bytes.clear();
  return result;
}

FileRead regularFileStatus(const std::string& path, Links links) {
  struct stat st {};
  // lstat describes the link itself, so ofMode refuses it as "a link", as readRegularFile does
  // through ELOOP.
  const int rc = links == Links::Refuse ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st);
  if (rc != 0) return failed(errno);
  return ofMode(st);
}

}  // namespace engine
