/*
 * Fetches the run's GameState from the engine that is current.
 */
#include "game/state/GameState.h"

#include "engine/core/Engine.h"

namespace portlot {

GameState& GameState::Current() {
  return engine::Engine::Current().RunState<GameState>();
}

}  // namespace portlot
