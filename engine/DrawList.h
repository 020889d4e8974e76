#pragma once
// What a frame draws: textured quads in design coordinates, back to front. The scene graph
// fills it; a renderer (SDL window, software image, or none) consumes it.
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Texture2D;

struct DrawVertex {
    Point position;  // design units, y up
    float u = 0, v = 0;  // texture coordinates, 0..1, v down the image
};

struct DrawQuad {
    Texture2D* texture = nullptr;  // null draws a solid colour
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    DrawVertex corners[4];
    Color4B color;  // multiplies the texture; alpha is the displayed opacity
};

class DrawList {
public:
    void clear() { quads_.clear(); }
    void add(const DrawQuad& quad) { quads_.push_back(quad); }
    const std::vector<DrawQuad>& quads() const { return quads_; }

private:
    std::vector<DrawQuad> quads_;
};

// Turns a draw list into pixels.
class Renderer {
public:
    virtual ~Renderer() = default;
    // `designSize` is the coordinate space of the quads; the renderer stretches it to its
    // target in both directions.
    virtual void render(const DrawList& list, const Size& designSize) = 0;
};

}  // namespace eng
