#include "tools/assetgen/render.h"
namespace assetgen { void registerObjects(Registry&) {} }
