#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace eng {

namespace {
class GpuCopy;
}

// The copies a renderer made. Shared with the copies so that each can find out, when it is
// destroyed, whether the renderer is still there.
struct SdlRenderer::Uploads {
    std::set<GpuCopy*> live;
};

namespace {

class GpuCopy : public TextureSlot {
public:
    GpuCopy(SDL_Texture* texture, std::shared_ptr<SdlRenderer::Uploads> uploads)
        : texture_(texture), uploads_(std::move(uploads)) {
        uploads_->live.insert(this);
    }
    ~GpuCopy() override {
        if (texture_) SDL_DestroyTexture(texture_);
        uploads_->live.erase(this);
    }
    SDL_Texture* texture() const { return texture_; }
    // The renderer is going away: free the copy now, while its SDL_Renderer still exists.
    void release() {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }

private:
    SDL_Texture* texture_;
    std::shared_ptr<SdlRenderer::Uploads> uploads_;
};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), uploads_(std::make_shared<Uploads>()) {}

SdlRenderer::~SdlRenderer() {
    for (GpuCopy* copy : uploads_->live) copy->release();
}

std::size_t SdlRenderer::uploadedTextureCount() const {
    return uploads_->live.size();
}

std::vector<Size> SdlRenderer::uploadedTextureSizes() const {
    std::vector<Size> sizes;
    for (const GpuCopy* copy : uploads_->live) {
        int w = 0, h = 0;
        if (copy->texture() && SDL_QueryTexture(copy->texture(), nullptr, nullptr, &w, &h) == 0)
            sizes.emplace_back(float(w), float(h));
    }
    std::sort(sizes.begin(), sizes.end(),
              [](const Size& a, const Size& b) { return a.width * a.height < b.width * b.height; });
    return sizes;
}

std::string SdlRenderer::driverName() const {
    SDL_RendererInfo info{};
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

SDL_Texture* SdlRenderer::upload(Texture2D& texture) {
    auto* copy = static_cast<GpuCopy*>(texture.getSlot(this));
    // A copy left empty by an earlier renderer at the same address is made again.
    if (copy && copy->texture()) return copy->texture();
    if (!texture.hasPixels()) {
        log("SdlRenderer: a texture's pixels were freed before this renderer uploaded them");
        return nullptr;
    }
    const Image& image = texture.getImage();
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.getWidth(), image.getHeight());
    if (!t) {
        log("SdlRenderer: cannot create texture: %s", SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, image.getPixels().data(), image.getWidth() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // The design is stretched to whatever the output holds: pictures are sampled smoothly.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    texture.setSlot(this, std::make_unique<GpuCopy>(t, uploads_));
    if (freesUploadedPixels_) texture.releasePixels();
    return t;
}

void SdlRenderer::prepare(Texture2D& texture) {
    if (renderer_) upload(texture);
}

void SdlRenderer::render(const DrawList& list, const Size& designSize) {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
    // Solid quads blend by the renderer's draw mode, textured ones by their texture's.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || designSize.width <= 0 ||
        designSize.height <= 0) {
        return;
    }
    float sx = outW / designSize.width;
    float sy = outH / designSize.height;

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    auto flush = [&] {
        if (!vertices.empty()) {
            SDL_RenderGeometry(renderer_, batchTexture, vertices.data(), int(vertices.size()),
                               indices.data(), int(indices.size()));
        }
        vertices.clear();
        indices.clear();
    };

    for (const DrawQuad& quad : list.quads()) {
        SDL_Texture* texture = nullptr;
        if (quad.texture) {
            texture = upload(*quad.texture);
            if (!texture) continue;
        }
        if (texture != batchTexture) {
            flush();
            batchTexture = texture;
        }
        // Four triangles around the centre rather than two: SDL's software renderer turns
        // two triangles that form a rectangle into a plain copy and gets flipped and turned
        // texture coordinates wrong there. Quads are parallelograms, so the centre's texture
        // coordinates are the mean of two opposite corners.
        int base = int(vertices.size());
        SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
        auto addVertex = [&](const Point& p, float u, float v) {
            SDL_Vertex vertex;
            vertex.position.x = p.x * sx;
            vertex.position.y = (designSize.height - p.y) * sy;
            vertex.color = color;
            vertex.tex_coord.x = u;
            vertex.tex_coord.y = v;
            vertices.push_back(vertex);
        };
        for (const DrawVertex& c : quad.corners) addVertex(c.position, c.u, c.v);
        const DrawVertex& c0 = quad.corners[0];
        const DrawVertex& c2 = quad.corners[2];
        addVertex((c0.position + c2.position) * 0.5f, (c0.u + c2.u) / 2, (c0.v + c2.v) / 2);
        for (int i : {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}) indices.push_back(base + i);
    }
    flush();
}

}  // namespace eng
