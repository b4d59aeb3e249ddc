#pragma once

#include "data/GameContext.h"
#include "map/features/ParticleEffect.h"
#include "platform/core/Event.h"
#include "platform/core/Routines.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec4.hpp>

namespace drovenne {

class Connection;

// A stream of particles that runs once along a connection after its speed was
// upgraded, leaving the upgraded station. It ends early when the connection
// is taken down, and raises RemovedEvent once its last particles have died.
// Runs on the engine clock.
class ConnectionFx : public platform::SceneObject {
public:
    static constexpr float kEmissionRate = 300.0F;

    explicit ConnectionFx(GameContext& context);
    ~ConnectionFx() override;

    platform::Event<ConnectionFx&> RemovedEvent;

    void ShowConnectionsParticlesAnim(Connection& connection, bool isReverse, glm::vec4 particlesColor);

    ParticleEffect& Particles() { return particles; }
    const ParticleEffect& Particles() const { return particles; }
    Connection* CurrentConnection() const { return connection; }
    bool IsMovingReverse() const { return isMovingReverse; }
    bool IsConnectionFxMoving() const { return isConnectionFxMoving; }
    float ElapsedTime() const { return elapsedTime; }

private:
    void UpdateFx(float dt);
    void FinishFx();
    platform::Routine WaitForParticles();
    float StartTime() const;
    float EndTime() const;

    GameContext& context;
    ParticleEffect particles{context.Clock(), "ConnectionParticles", 0.5F};
    Connection* connection = nullptr;
    platform::SubscriptionId removeSubscription = 0;
    bool isMovingReverse = false;
    float elapsedTime = 0.0F;
    bool isConnectionFxMoving = false;
    float animTime = 3.0F;
    platform::ScopedSubscriptions frameSubscription;
};

} // namespace drovenne
