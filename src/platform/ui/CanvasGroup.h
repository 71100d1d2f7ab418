// Settings for a whole subtree: an alpha that multiplies every graphic below (the
// renderer multiplies nested groups), and whether the subtree takes pointer input.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/RaycastFilter.h"

namespace platform {

class CanvasGroup : public Component, public RaycastFilter {
  public:
    RaycastRole raycastRole() const override {
        return blocksRaycasts_ ? RaycastRole::None : RaycastRole::PassAll;
    }
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; } // off: the ray cast passes through the subtree
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; } // off: buttons and sliders below ignore taps

    // The product of the alphas of the groups on `object` and its ancestors.
    static float alphaOf(const GameObject& object);
    // False when a group on `object` or an ancestor is not interactable.
    static bool interactableAt(const GameObject& object);

  private:
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
};

} // namespace platform
