#pragma once
// Writing a renderer's last frame out: a PNG file, or the bytes of a JPEG.
#include <string>

namespace engine {

class Renderer;

// False (and a log line) when there is no frame or it cannot be written.
bool saveFramePng(Renderer& r, const std::string& path);
bool encodeFrameJpeg(Renderer& r, int quality, std::string& bytes);

}  // namespace engine
