/*
 * Hands out the board link kept in the current engine's state, one for each engine.
 */
#include "world/BoardLink.h"

#include "platform/core/Engine.h"

namespace sky {
namespace {

struct BoardLinkSlot {
  BoardLink link;
};

}  // namespace

BoardLink& BoardLink::Current() { return Engine::Current().State<BoardLinkSlot>().link; }

}  // namespace sky
