#include "tools/assetgen/render.h"
namespace assetgen { void registerUi(Registry&) {} }
