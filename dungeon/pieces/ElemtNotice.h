#pragma once
// The small icon that floats over a role when it takes something.
#include <string>

#include "foundation/types/Types.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"

class ElemtNotice : public engine::Component {
public:
    static inline const std::string PATH = "Images/UI/{0}";

    engine::Handle<engine::Image> img;

    // The icon's name for a piece kind and cid; empty for none (a bonfire too).
    static std::string IconName(MapCellType type, int cid);
    void Reset(MapCellType type, int cid);
};
