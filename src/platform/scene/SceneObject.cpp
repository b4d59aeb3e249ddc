/*
 * Keeps a tree of scene nodes linked both ways by raw pointers. Active state and world transforms
 * are worked out on each call by walking up the parent links, with nothing cached. SetParent and
 * the destructor share Detach, which keeps a node's parent pointer and the parent's child list in
 * step.
 */
#include "platform/scene/SceneObject.h"

#include "platform/core/Log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace platform {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) { }

SceneObject::~SceneObject()
{
    Detach();
    // Otherwise a child's next walk up the hierarchy would read a destroyed node.
    for (SceneObject* child : children_) {
        child->parent_ = nullptr;
    }
}

bool SceneObject::IsActiveInHierarchy() const
{
    for (const SceneObject* node = this; node != nullptr; node = node->parent_) {
        if (!node->isActiveSelf_) {
            return false;
        }
    }
    return true;
}

bool SceneObject::SetParent(SceneObject* parent)
{
    if (parent == parent_) {
        return true;
    }
    // A cycle would make the upward loops run forever and WorldMatrix recurse without end.
    if (parent != nullptr && (parent == this || parent->IsDescendantOf(*this))) {
        Log::Error("SceneObject - cannot parent " + name + " under itself or its own child " + parent->name);
        return false;
    }
    Detach();
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    return true;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const
{
    for (const SceneObject* node = parent_; node != nullptr; node = node->parent_) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

glm::mat4 SceneObject::LocalMatrix() const
{
    const glm::mat4 translated = glm::translate(glm::mat4(1.0F), localPosition);
    // glm::scale multiplies on the right, so a point is scaled first and moved last: without
    // rotation, x 1 with scale 2 and position 5 lands at 7.
    return glm::scale(translated * glm::mat4_cast(localRotation), localScale);
}

glm::mat4 SceneObject::WorldMatrix() const
{
    return parent_ == nullptr ? LocalMatrix() : parent_->WorldMatrix() * LocalMatrix();
}

glm::vec3 SceneObject::WorldPosition() const { return glm::vec3(WorldMatrix()[3]); }

void SceneObject::Detach()
{
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

} // namespace platform
