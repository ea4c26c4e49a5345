#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace Engine {

// The clips an animator plays: a state plays the first clip of its name.
// Shared between animators (the asset), hence held by shared_ptr.
struct RuntimeAnimatorController {
    std::string name;
    std::vector<std::shared_ptr<AnimationClip>> animationClips;

    // The first clip called `clipName`; null when there is none.
    std::shared_ptr<AnimationClip> FindClip(std::string_view clipName) const {
        for (const auto& clip : animationClips)
            if (clip && clip->name == clipName) return clip;
        return nullptr;
    }
};

}  // namespace Engine
