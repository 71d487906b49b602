#pragma once

#include <map>
#include <memory>
#include <string>

#include "Platform/UIKit/Color.h"
#include "Platform/UIKit/LayerAnimation.h"

namespace ui {

class Image;

enum class LayerGravity { Resize, ResizeAspect, ResizeAspectFill, Center };

// The drawing properties a view's layer carries besides the view's own.
struct Layer {
    double cornerRadius = 0;
    double borderWidth = 0;
    Color borderColor = Color::blackColor();
    bool masksToBounds = false;
    // A picture drawn over the background, below the view's own content.
    std::shared_ptr<const Image> contents;
    LayerGravity contentsGravity = LayerGravity::Resize;
    Color shadowColor = Color::blackColor();
    double shadowOpacity = 0;
    // Animations by key; adding under a key replaces the one there.
    std::map<std::string, LayerAnimation> animations;

    void addAnimation(const LayerAnimation& animation, const std::string& key) {
        animations[key] = animation;
    }
    void removeAnimationForKey(const std::string& key) { animations.erase(key); }
    void removeAllAnimations() { animations.clear(); }
    const LayerAnimation* animationForKey(const std::string& key) const {
        auto it = animations.find(key);
        return it == animations.end() ? nullptr : &it->second;
    }
};

}  // namespace ui
