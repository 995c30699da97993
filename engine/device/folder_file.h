#pragma once
// Writing a file of the game's own folder so that the write never leaves it.
//
// The bytes go to a temporary file beside the target, "<name>.tmp", created afresh
// (never opened if anything, a link included, is already there under that name:
// a leftover is removed first, which removes a link and not what it points at),
// flushed to the disk, then renamed over the name. A link planted under the name is
// replaced by the new file; its target is never touched. A crash leaves the old file
// or the new one, never half of one; the folder is synced after the rename, so a power
// cut after a write that succeeded does not bring the old file back.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace engine {

// folder: the folder that holds the file (it must exist); name: a plain file name.
// mode: the new file's permissions (the umask applies). False when it could not be
// written, with the reason in error; the old file, if any, then stays as it was.
bool replaceFolderFile(const std::string& folder, const std::string& name, std::string_view bytes,
                       mode_t mode, std::string& error);

}  // namespace engine
