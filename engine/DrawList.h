#pragma once
// What a frame draws: textured quads in design coordinates, back to front. The scene graph
// fills it; a renderer (SDL window, software image, or none) consumes it.
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Texture2D;

struct DrawVertex {
    Point position;      // design units, y up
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
    // Adds the node-space rectangle `rect` mapped by `transform`, its corners (bottom-left,
    // bottom-right, top-right, top-left) showing the texture coordinates `uv` in that order.
    void addRect(Texture2D* texture, const Rect& rect, const float (&uv)[4][2],
                 const AffineTransform& transform, const Color4B& color) {
        DrawQuad quad;
        quad.texture = texture;
        quad.color = color;
        const Point corners[4] = {{rect.getMinX(), rect.getMinY()},
                                  {rect.getMaxX(), rect.getMinY()},
                                  {rect.getMaxX(), rect.getMaxY()},
                                  {rect.getMinX(), rect.getMaxY()}};
        for (int i = 0; i < 4; ++i) {
            quad.corners[i].position = transform.apply(corners[i]);
            quad.corners[i].u = uv[i][0];
            quad.corners[i].v = uv[i][1];
        }
        add(quad);
    }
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
    // Makes the texture ready to draw ahead of the first frame that draws it (a GPU renderer
    // uploads it); one that draws from the texture's pixels has nothing to do.
    virtual void prepare(Texture2D& /*texture*/) {}
};

}  // namespace eng
