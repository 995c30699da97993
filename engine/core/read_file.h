#pragma once
// Reading a whole file that the game did not write itself (a picture, a sound, a
// preference file), safely: only a regular file is read, never a named pipe (which
// would hold the game until someone writes to it), a device (/dev/zero never ends), a
// folder or, where asked, a link; and never more bytes than the caller allows.
#include <cstddef>
#include <string>

namespace engine {

struct FileRead {
  enum class Status {
    Ok,
    Missing,   // nothing under that name
    NotAFile,  // a folder, a pipe, a device, a socket, or a link where none is followed
    TooLarge,  // more bytes than allowed
    Failed,    // the system refused (permissions, a read error)
  };
  Status status = Status::Ok;
  // For NotAFile: what is there ("a folder", "a named pipe", "a device", "a socket",
  // "a link"); for Failed: the system's reason. Empty when it worked.
  std::string what;
  explicit operator bool() const { return status == Status::Ok; }
};

enum class Links { Follow, Refuse };

// Reads path whole into bytes (replacing what they held). maxBytes bounds the read.
FileRead readRegularFile(const std::string& path, std::string& bytes, size_t maxBytes,
                         Links links = Links::Follow);

// What is under that name without opening it: the same statuses (Ok for a regular
// file), never following a link when links is Refuse.
FileRead regularFileStatus(const std::string& path, Links links = Links::Follow);

}  // namespace engine
