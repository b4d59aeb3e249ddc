/*
 * Checks ray casts against box colliders and a ground plane, and the mapping between viewport
 * points and world rays. A BoxCollider joins the ColliderWorld it is built with and gets its place
 * from a SceneObject. Changes to the collider or to the object's active state count from the next
 * cast, so the tests alter them and simply cast again. The rays from DownAt start at height 10 and
 * point straight down, so a hit's distance is 10 minus the height of the face.
 */
#include "platform/render/Camera.h"
#include "platform/scene/BoxCollider.h"
#include "platform/scene/ColliderWorld.h"
#include "platform/scene/Ray.h"
#include "platform/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::BoxCollider;
using platform::ColliderWorld;
using platform::Ray;
using platform::SceneObject;

// Straight down onto the ground from above.
Ray DownAt(float x, float z) { return {{x, 10.0F, z}, {0.0F, -1.0F, 0.0F}}; }

TEST(Collider, RayCastHitsTheNearestHittableColliderAndPassesTheOthers)
{
    ColliderWorld world;
    SceneObject low("low");
    SceneObject high("high");
    SceneObject higher("higher");
    high.localPosition = {0.0F, 2.0F, 0.0F};
    higher.localPosition = {0.0F, 4.0F, 0.0F};
    // With no size given the boxes are one unit wide. The highest is centred at 4, so its top is
    // at 4.5 and the ray meets it after 10 - 4.5 = 5.5.
    BoxCollider lowBox(world, low);
    BoxCollider highBox(world, high);
    BoxCollider higherBox(world, higher);

    auto hit = world.Raycast(DownAt(0.0F, 0.0F));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &higher);
    EXPECT_FLOAT_EQ(hit->distance, 5.5F);
    EXPECT_FLOAT_EQ(hit->point.y, 4.5F);

    higherBox.enabled = false;
    hit = world.Raycast(DownAt(0.0F, 0.0F));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &high);

    high.SetActive(false);
    hit = world.Raycast(DownAt(0.0F, 0.0F));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &low);

    // The boxes reach only 0.5 to either side, so 0.6 passes beside them.
    EXPECT_FALSE(world.Raycast(DownAt(0.6F, 0.0F)));
    // Only the low box can still be hit, and its top at 0.5 is 9.5 away, past the limit of 9.
    EXPECT_FALSE(world.Raycast(DownAt(0.0F, 0.0F), 9.0F)) << "beyond the distance limit";
}

TEST(Collider, BoxFollowsTheObjectsParentRotationAndScale)
{
    ColliderWorld world;
    SceneObject parent("parent");
    SceneObject station("station");
    station.SetParent(&parent);
    parent.localPosition = {5.0F, 0.0F, 0.0F};
    station.localScale = {2.0F, 1.0F, 1.0F};
    // A box 2 wide and 1 deep, turned a quarter about the vertical axis: it
    // now runs along z.
    station.localRotation = glm::angleAxis(glm::radians(90.0F), glm::vec3(0.0F, 1.0F, 0.0F));
    BoxCollider box(world, station);

    // The turned box covers x from 4.5 to 5.5 and z from -1 to 1. Without the turn, the first two
    // casts would have the opposite results; without the parent's offset, the third would hit.
    EXPECT_TRUE(world.Raycast(DownAt(5.0F, 0.9F)));
    EXPECT_FALSE(world.Raycast(DownAt(5.9F, 0.0F)));
    EXPECT_FALSE(world.Raycast(DownAt(0.0F, 0.0F)));

    box.center = {0.0F, 0.0F, 1.0F}; // local z is world +x after the turn
    // The box has moved to x from 5.5 to 6.5, so 6 is now inside it and 5 is outside.
    EXPECT_TRUE(world.Raycast(DownAt(6.0F, 0.0F)));
    EXPECT_FALSE(world.Raycast(DownAt(5.0F, 0.0F)));
}

TEST(Collider, RayStartingInsideABoxHitsItAtOnceAndRaysAlongAFaceMiss)
{
    ColliderWorld world;
    SceneObject object;
    // A size of 2 spans -1 to 1 on each axis, which puts the ray at height 1.5 above the box.
    BoxCollider box(world, object, glm::vec3(2.0F));
    const auto inside = world.Raycast({{0.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}});
    ASSERT_TRUE(inside);
    EXPECT_FLOAT_EQ(inside->distance, 0.0F);
    EXPECT_FALSE(world.Raycast({{-5.0F, 1.5F, 0.0F}, {1.0F, 0.0F, 0.0F}}));
    EXPECT_FALSE(world.Raycast({{5.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}})) << "box behind the ray";
}

TEST(Collider, CollidersAndTheirWorldMayGoInEitherOrder)
{
    auto world = std::make_unique<ColliderWorld>();
    SceneObject object;
    {
        // The collider leaves the world again when the block ends, which brings the count back to
        // zero.
        BoxCollider gone(*world, object);
        EXPECT_EQ(world->Count(), 1U);
    }
    EXPECT_EQ(world->Count(), 0U);
    EXPECT_FALSE(world->Raycast(DownAt(0.0F, 0.0F)));

    auto survivor = std::make_unique<BoxCollider>(*world, object);
    world.reset();
    survivor.reset(); // must not touch the world it outlived
}

TEST(Plane, RayCastMissesWhenParallelOrBehind)
{
    // A default plane is the ground at height 0: a ray straight down from height 3 meets it after
    // 3.
    const platform::Plane ground;
    EXPECT_FALSE(ground.Raycast({{0.0F, 1.0F, 0.0F}, {1.0F, 0.0F, 0.0F}}));
    EXPECT_FALSE(ground.Raycast({{0.0F, 1.0F, 0.0F}, {0.0F, 1.0F, 0.0F}}));
    const auto hit = ground.Raycast({{0.0F, 3.0F, 0.0F}, {0.0F, -1.0F, 0.0F}});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(*hit, 3.0F);
}

TEST(Ray, ViewportRaysOfTheMapCameraRunAlongItsViewAndProjectBack)
{
    platform::OrthoCamera camera;
    camera.target = {2.0F, 0.0F, -3.0F};
    // The same matrix must serve both directions, since a different aspect ratio would not project
    // the points back to where they started.
    const glm::mat4 viewProjection = camera.ViewProjection(16.0F / 9.0F);
    for (const glm::vec2 viewport : {glm::vec2(0.5F), glm::vec2(0.0F), glm::vec2(1.0F, 0.25F)}) {
        const Ray ray = platform::ViewportPointToRay(viewProjection, viewport);
        // An orthographic camera has parallel rays, so each one runs along the view direction, and
        // two equal unit vectors have a dot product of 1.
        EXPECT_NEAR(glm::dot(ray.direction, camera.Forward()), 1.0F, 1e-5F);
        // Points along such a ray share one viewport position, so the distance of 30 is arbitrary.
        const glm::vec2 back = platform::WorldToViewportPoint(viewProjection, ray.PointAt(30.0F));
        EXPECT_NEAR(back.x, viewport.x, 1e-4F);
        EXPECT_NEAR(back.y, viewport.y, 1e-4F);
    }
    // The ray through the middle of the view passes through the target, which lies at height 0, so
    // it meets the ground at the target's own x and z.
    const Ray centre = platform::ViewportPointToRay(viewProjection, glm::vec2(0.5F));
    const auto ground = platform::Plane{}.Raycast(centre);
    ASSERT_TRUE(ground);
    const glm::vec3 point = centre.PointAt(*ground);
    EXPECT_NEAR(point.x, 2.0F, 1e-3F);
    EXPECT_NEAR(point.z, -3.0F, 1e-3F);
}

} // namespace
