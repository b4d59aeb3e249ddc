/*
 * Checks the links between scene objects, and the active state and transforms that pass down
 * through them. SetParent keeps the parent pointer and the child lists in step and returns false
 * for a link that would form a loop. Parents do not own their children: the objects here are
 * locals, and a destroyed one unlinks itself from both sides.
 */
#include "platform/scene/SceneObject.h"
#include "platform/core/Log.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using platform::SceneObject;

using Children = std::vector<SceneObject*>;

TEST(SceneObject, ReparentingKeepsBothChildListsConsistent)
{
    SceneObject a("a");
    SceneObject b("b");
    SceneObject c("c");
    SceneObject d("d");
    EXPECT_TRUE(c.SetParent(&a));
    EXPECT_TRUE(d.SetParent(&a));
    // Moves c straight from a to b, so SetParent itself has to take it off the old parent's list.
    EXPECT_TRUE(c.SetParent(&b));
    EXPECT_EQ(a.Children(), Children{&d});
    EXPECT_EQ(b.Children(), Children{&c});
    EXPECT_EQ(c.Parent(), &b);

    EXPECT_TRUE(c.SetParent(&b)); // same parent: stays where it is
    EXPECT_EQ(b.Children(), Children{&c});

    EXPECT_TRUE(c.SetParent(nullptr));
    EXPECT_TRUE(b.Children().empty());
    EXPECT_EQ(c.Parent(), nullptr);
}

TEST(SceneObject, ParentingUnderItselfOrADescendantIsRefused)
{
    platform::LogCapture log;
    SceneObject root("root");
    SceneObject child("child");
    SceneObject grandchild("grandchild");
    child.SetParent(&root);
    grandchild.SetParent(&child);

    // Such a link would close a loop, and a walk up through the parents would never reach an end.
    EXPECT_FALSE(root.SetParent(&grandchild));
    EXPECT_FALSE(root.SetParent(&root));
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(grandchild.Children(), Children{});
    EXPECT_TRUE(grandchild.IsDescendantOf(root));
    // One line for each of the two refusals.
    EXPECT_EQ(log.Count("cannot parent root"), 2U);
}

TEST(SceneObject, DestroyingANodeUnlinksItFromParentAndChildren)
{
    SceneObject root("root");
    SceneObject grandchild("grandchild");
    {
        // Only the middle node dies with the block. The grandchild is left without a parent and is
        // not handed on to root.
        SceneObject child("child");
        child.SetParent(&root);
        grandchild.SetParent(&child);
    }
    EXPECT_TRUE(root.Children().empty());
    EXPECT_EQ(grandchild.Parent(), nullptr);
}

TEST(SceneObject, ActiveInHierarchyNeedsEveryAncestorActive)
{
    SceneObject root;
    SceneObject child;
    SceneObject grandchild;
    child.SetParent(&root);
    grandchild.SetParent(&child);

    root.SetActive(false);
    // The object's own flag stays as it was, so switching the root back on restores the whole
    // branch without touching the others.
    EXPECT_TRUE(grandchild.IsActiveSelf());
    EXPECT_FALSE(grandchild.IsActiveInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(grandchild.IsActiveInHierarchy());
    grandchild.SetActive(false);
    EXPECT_FALSE(grandchild.IsActiveInHierarchy());
    // Switching an object off affects what is below it, not its parent.
    EXPECT_TRUE(child.IsActiveInHierarchy());
}

TEST(SceneObject, WorldMatrixAppliesParentScaleRotationAndTranslation)
{
    SceneObject parent;
    parent.localPosition = {1.0F, 0.0F, 0.0F};
    parent.localRotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.0F, 1.0F, 0.0F));
    parent.localScale = glm::vec3(2.0F);
    SceneObject child;
    child.SetParent(&parent);
    child.localPosition = {1.0F, 0.0F, 0.0F};

    // A quarter turn about y takes +x to -z; the parent's scale doubles the offset.
    const glm::vec3 world = child.WorldPosition();
    // The child's offset (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and then moved by
    // the parent's position to (1, 0, -2). Another order of these steps would give a different
    // point.
    EXPECT_NEAR(world.x, 1.0F, 1e-5F);
    EXPECT_NEAR(world.y, 0.0F, 1e-5F);
    EXPECT_NEAR(world.z, -2.0F, 1e-5F);
    // Without a parent there is nothing to multiply by, so the two matrices match exactly.
    EXPECT_EQ(parent.WorldMatrix(), parent.LocalMatrix());
}

} // namespace
