/*
 * Moves a particle emitter along a connection's parcel path, from one end to the other, by asking
 * the connection for a position every frame. A run starts in ShowConnectionsParticlesAnim and ends
 * in FinishFx, either when its time is up or when the connection raises RemoveEvent. FinishFx lets
 * go of the connection and cuts emission, then a routine waits for the remaining particles before
 * RemovedEvent is raised. The connection pointer is set for as long as the effect is moving.
 */
#include "map/stations/ConnectionFx.h"

#include "map/stations/Connection.h"
#include "platform/core/FrameLoop.h"

namespace drovenne {

namespace {
// With the default anim time a stream crosses any connection in one second.
constexpr float kSpeed = 3.0F;
constexpr float kParticlesCheckInterval = 0.25F;
} // namespace

ConnectionFx::ConnectionFx(GameContext& gameContext) : platform::SceneObject("ConnectionFx"), context(gameContext)
{
    particles.Object().SetParent(this);
    frameSubscription.Add(context.Loop().Update, [this](float dt) { UpdateFx(dt); });
}

ConnectionFx::~ConnectionFx()
{
    // The waiting routine and the RemoveEvent handler both use this object, so neither may outlive
    // it.
    context.Routines().StopAll(this);
    if (connection != nullptr) {
        connection->RemoveEvent.Unsubscribe(removeSubscription);
    }
}

void ConnectionFx::ShowConnectionsParticlesAnim(Connection& target, bool isReverse, glm::vec4 particlesColor)
{
    // A wait left from an earlier run would otherwise raise RemovedEvent in the middle of the new
    // stream.
    context.Routines().StopAll(this);
    if (connection != nullptr) {
        connection->RemoveEvent.Unsubscribe(removeSubscription);
    }
    particles.SetStartColor(particlesColor);
    particles.SetActive(true);
    particles.SetEmissionRate(kEmissionRate);
    connection = &target;
    removeSubscription = target.RemoveEvent.Subscribe([this](Connection&) { FinishFx(); });
    isMovingReverse = isReverse;
    // StartTime reads both the connection and the direction, so they have to be set first.
    localPosition = target.GetPackagePos(StartTime());
    elapsedTime = 0.0F;
    isConnectionFxMoving = true;
}

float ConnectionFx::StartTime() const { return isMovingReverse ? connection->MaxPackagePathTime() : 0.0F; }

float ConnectionFx::EndTime() const { return isMovingReverse ? 0.0F : connection->MaxPackagePathTime(); }

void ConnectionFx::UpdateFx(float dt)
{
    if (!isConnectionFxMoving) {
        return;
    }
    elapsedTime += dt * kSpeed;
    if (elapsedTime >= animTime) {
        FinishFx();
        // FinishFx has cleared the connection, so going on to the position below would dereference
        // null.
        return;
    }
    // The path is covered by fraction, so a longer one is crossed faster. After half a second
    // elapsedTime is 1.5 of 3, so t is 0.5; in reverse on a path of length 8 that gives 8 + (0 -
    // 8) * 0.5 = 4.
    const float t = elapsedTime / animTime;
    localPosition = connection->GetPackagePos(StartTime() + (EndTime() - StartTime()) * t);
}

void ConnectionFx::FinishFx()
{
    if (connection != nullptr) {
        connection->RemoveEvent.Unsubscribe(removeSubscription);
        removeSubscription = 0;
        connection = nullptr;
    }
    isConnectionFxMoving = false;
    particles.SetEmissionRate(0.0F);
    context.Routines().Start(this, WaitForParticles());
}

platform::Routine ConnectionFx::WaitForParticles()
{
    while (particles.IsPlaying()) {
        co_await platform::WaitForSeconds(kParticlesCheckInterval);
    }
    RemovedEvent.Raise(*this);
}

} // namespace drovenne
