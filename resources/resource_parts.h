// resource_parts.h - one builder per resource kind, gathered by KulmeraResources().
#pragma once

#include "platform/user/resource.h"

#include <vector>

MenuResource MainMenuResource();
DialogTemplate ParamObiektTemplate();
DialogTemplate ParamSymulTemplate();
std::vector<CursorResource> CursorResources();
IconResource ProgramIconResource();
