#include "common/default_settings.h"

// Generated at configure time from app/data/flatten.ini: TL_DEFAULT_SETTINGS, its bytes escaped.
#include "default_settings_bytes.h"

namespace tl {

std::string_view defaultSettingsText() {
    static constexpr char text[] = TL_DEFAULT_SETTINGS;
    return {text, sizeof text - 1};
}

}  // namespace tl
