#include "tools/assetgen/render.h"
namespace assetgen { void registerObjects2(Registry&) {} }
