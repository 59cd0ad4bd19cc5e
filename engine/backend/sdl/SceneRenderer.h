#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>

#include "engine/backend/sdl/Painter.h"
#include "engine/backend/sdl/SpriteCache.h"
#include "engine/backend/sdl/TextCache.h"
#include "engine/scene/Ref.h"

namespace deepvein::engine {

class InputField;
class Node;
class Scene;
class ScrollView;
class Slider;
class Text;

// Draws the active scene: nodes in tree order (a node, then its children, later siblings on
// top), children clipped to nodes that clip them, alpha multiplied down the tree.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetsRoot);

    // `scale`: window pixels per canvas pixel, for texts and vector sprites.
    void Draw(Scene& scene, float scale);

    // The input field that had the focus when last drawn (the one typed text goes to).
    InputField* FocusedField() const { return _focused.Get(); }
    const TextCache& Texts() const { return _texts; }

private:
    void Visit(Node& node, float parentAlpha, const std::optional<Rect>& clip);
    void DrawImage(const Image& image, const Node& node, float alpha);
    void DrawText(const Text& text, const Node& node, float alpha);
    void DrawSlider(const Slider& slider, const Node& node, float alpha);
    void DrawInputField(InputField& field, const Node& node, float alpha);
    void DrawScrollBar(const ScrollView& view, const Node& node, float alpha);
    void SetClip(const std::optional<Rect>& clip);
    Placement PlaceOf(const Node& node, const Rect& rect, const Color& tint, float alpha) const;

    SDL_Renderer* _renderer;
    Painter _painter;
    SpriteCache _sprites;
    TextCache _texts;
    float _scale = 1.0f;
    Ref<InputField> _focused;
};

}  // namespace deepvein::engine
