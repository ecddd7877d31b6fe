/*
 * Hands out the settings kept in the current engine's state.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"

namespace sky {

RenderSettings& RenderSettings::Current() { return Engine::Current().State<RenderSettings>(); }

}  // namespace sky
