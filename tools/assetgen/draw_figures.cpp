#include "tools/assetgen/render.h"
namespace assetgen { void registerFigures(Registry&) {} }
