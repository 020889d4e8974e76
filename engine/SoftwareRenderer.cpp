#include "engine/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Texture2D.h"

namespace eng {

namespace {

struct Rgba {
    float r, g, b, a;  // premultiplied, 0..1
};

Rgba texel(const Image& image, int x, int y) {
    x = std::clamp(x, 0, image.getWidth() - 1);
    y = std::clamp(y, 0, image.getHeight() - 1);
    const uint8_t* p = &image.getPixels()[(std::size_t(y) * image.getWidth() + x) * 4];
    float a = p[3] / 255.0f;
    return {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
}

// Clamps to [0, 1]; NaN becomes 0 (sampling clamps to the edge texels anyway).
float unit(float t) {
    if (!(t >= 0)) return 0;
    return t > 1 ? 1 : t;
}

Rgba sample(const Image& image, float u, float v, SoftwareRenderer::Sampling sampling) {
    u = unit(u);
    v = unit(v);
    float x = u * image.getWidth();
    float y = v * image.getHeight();
    if (sampling == SoftwareRenderer::Sampling::Nearest) {
        return texel(image, int(std::floor(x)), int(std::floor(y)));
    }
    // Blending premultiplied texels keeps transparent neighbours from darkening edges.
    x -= 0.5f;
    y -= 0.5f;
    int x0 = int(std::floor(x));
    int y0 = int(std::floor(y));
    float fx = x - x0;
    float fy = y - y0;
    Rgba t00 = texel(image, x0, y0), t10 = texel(image, x0 + 1, y0);
    Rgba t01 = texel(image, x0, y0 + 1), t11 = texel(image, x0 + 1, y0 + 1);
    auto mix = [&](float c00, float c10, float c01, float c11) {
        return (c00 * (1 - fx) + c10 * fx) * (1 - fy) + (c01 * (1 - fx) + c11 * fx) * fy;
    };
    return {mix(t00.r, t10.r, t01.r, t11.r), mix(t00.g, t10.g, t01.g, t11.g),
            mix(t00.b, t10.b, t01.b, t11.b), mix(t00.a, t10.a, t01.a, t11.a)};
}

// Edge function: twice the signed area of (a, b, p).
float edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height) : image_(width, height) {}

void SoftwareRenderer::render(const DrawList& list, const Size& designSize) {
    image_ = Image(image_.getWidth(), image_.getHeight(), clearColor_);
    if (image_.isEmpty() || designSize.width <= 0 || designSize.height <= 0) return;
    float sx = image_.getWidth() / designSize.width;
    float sy = image_.getHeight() / designSize.height;
    for (const DrawQuad& quad : list.quads()) {
        if (quad.color.a == 0) continue;
        ScreenVertex v[4];
        for (int i = 0; i < 4; ++i) {
            const DrawVertex& c = quad.corners[i];
            v[i] = {c.position.x * sx, (designSize.height - c.position.y) * sy, c.u, c.v};
        }
        drawTriangle(quad, v[0], v[1], v[2]);
        drawTriangle(quad, v[0], v[2], v[3]);
    }
}

void SoftwareRenderer::drawTriangle(const DrawQuad& quad, const ScreenVertex& a,
                                    const ScreenVertex& b, const ScreenVertex& c) {
    float area = edge(a.x, a.y, b.x, b.y, c.x, c.y);
    if (!(std::fabs(area) > 1e-6f)) return;
    // Bounds in float first: a degenerate transform can give infinite or NaN corners, which
    // fail these comparisons and draw nothing.
    float lowX = std::max(0.0f, std::floor(std::min({a.x, b.x, c.x})));
    float highX = std::min(float(image_.getWidth() - 1), std::ceil(std::max({a.x, b.x, c.x})));
    float lowY = std::max(0.0f, std::floor(std::min({a.y, b.y, c.y})));
    float highY = std::min(float(image_.getHeight() - 1), std::ceil(std::max({a.y, b.y, c.y})));
    if (!(lowX <= highX) || !(lowY <= highY)) return;
    int minX = int(lowX), maxX = int(highX), minY = int(lowY), maxY = int(highY);
    const Image* texture = quad.texture ? &quad.texture->getImage() : nullptr;
    if (texture && texture->isEmpty()) return;
    const float tint[4] = {quad.color.r / 255.0f, quad.color.g / 255.0f, quad.color.b / 255.0f,
                           quad.color.a / 255.0f};
    // A pixel on an edge shared by two triangles is drawn once: edges count as inside only
    // on one side (a top-lowX style rule on the sign of the edge's direction).
    auto inside = [&](float w, float dx, float dy) {
        if (area < 0) w = -w, dx = -dx, dy = -dy;
        return w > 0 || (w == 0 && (dy < 0 || (dy == 0 && dx > 0)));
    };
    for (int y = minY; y <= maxY; ++y) {
        float py = y + 0.5f;
        uint8_t* row = &image_.getPixels()[std::size_t(y) * image_.getWidth() * 4];
        for (int x = minX; x <= maxX; ++x) {
            float px = x + 0.5f;
            float w0 = edge(b.x, b.y, c.x, c.y, px, py);
            float w1 = edge(c.x, c.y, a.x, a.y, px, py);
            float w2 = edge(a.x, a.y, b.x, b.y, px, py);
            if (!inside(w0, c.x - b.x, c.y - b.y) || !inside(w1, a.x - c.x, a.y - c.y) ||
                !inside(w2, b.x - a.x, b.y - a.y)) {
                continue;
            }
            Rgba src{1, 1, 1, 1};
            if (texture) {
                float l0 = w0 / area, l1 = w1 / area, l2 = w2 / area;
                src = sample(*texture, l0 * a.u + l1 * b.u + l2 * c.u,
                             l0 * a.v + l1 * b.v + l2 * c.v, sampling_);
            }
            // Tint multiplies colour and alpha; src stays premultiplied.
            float sa = src.a * tint[3];
            float sr = src.r * tint[0] * tint[3];
            float sg = src.g * tint[1] * tint[3];
            float sb = src.b * tint[2] * tint[3];
            if (sa <= 0) continue;
            uint8_t* d = row + std::size_t(x) * 4;
            float da = d[3] / 255.0f;
            float outA = sa + da * (1 - sa);
            float keep = da * (1 - sa);
            float outR = sr + d[0] / 255.0f * keep;
            float outG = sg + d[1] / 255.0f * keep;
            float outB = sb + d[2] / 255.0f * keep;
            auto toByte = [outA](float premultiplied) {
                float straight = outA > 0 ? premultiplied / outA : 0;
                return uint8_t(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255));
            };
            d[0] = toByte(outR);
            d[1] = toByte(outG);
            d[2] = toByte(outB);
            d[3] = uint8_t(std::lround(std::clamp(outA, 0.0f, 1.0f) * 255));
        }
    }
}

}  // namespace eng
