#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <utility>
#include <vector>

namespace platform {

// A node of the scene: a name, a tag, an active flag and a local transform
// under an optional parent. The hierarchy does not own its nodes; whoever
// created a node destroys it, and a destroyed node leaves its parent and
// leaves its children at the root.
class SceneObject {
public:
    explicit SceneObject(std::string objectName = {});
    virtual ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag;

    glm::vec3 localPosition{0.0F};
    glm::quat localRotation{1.0F, 0.0F, 0.0F, 0.0F};
    glm::vec3 localScale{1.0F};

    // Own flag; the object counts as active only when every ancestor is too.
    void SetActive(bool isActive) { isActiveSelf_ = isActive; }
    bool IsActiveSelf() const { return isActiveSelf_; }
    bool IsActiveInHierarchy() const;

    // Moves the object under `parent` (nullptr for the root), appended after
    // its new siblings; local values are kept. Refused, with an error logged,
    // when `parent` is the object itself or one of its descendants.
    bool SetParent(SceneObject* parent);
    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    bool IsDescendantOf(const SceneObject& ancestor) const;

    // Translation, then rotation, then scale.
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 WorldPosition() const;

private:
    void Detach();

    bool isActiveSelf_ = true;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
};

} // namespace platform
