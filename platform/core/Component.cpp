/*
 * Hands a component's work to its owner's engine, where the RoutineScheduler keeps the routines.
 * owner_ must be set before these calls, as it is dereferenced without a test.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/routine/RoutineScheduler.h"

namespace sky {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // enabled_ already holds the new value when the engine is called.
  owner_->engine().Reconcile(*this);
}

RoutineId Component::StartCoroutine(Routine routine) {
  return owner_->engine().System<RoutineScheduler>().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { owner_->engine().System<RoutineScheduler>().Stop(id); }

void Component::StopAllCoroutines() { owner_->engine().System<RoutineScheduler>().StopAll(*this); }

}  // namespace sky
