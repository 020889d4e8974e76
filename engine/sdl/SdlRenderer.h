#pragma once
// Draws a draw list through an SDL_Renderer (not owned) with textured, vertex-coloured
// triangles, the design size stretched to the renderer's output size. Each Texture2D is
// uploaded on first use and the copy kept in the texture's renderer slot.
//
// Either side may go first: a texture destroyed before the renderer frees its copy; a renderer
// destroyed before its textures frees every copy it made and leaves empty slots behind. The
// SDL_Renderer must outlive this object.
#include <memory>

#include "engine/DrawList.h"

struct SDL_Renderer;

namespace eng {

class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setClearColor(Color4B color) { clearColor_ = color; }
    // Clears the target and draws the list; the host presents the frame.
    void render(const DrawList& list, const Size& designSize) override;
    // Number of textures uploaded and still alive.
    std::size_t uploadedTextureCount() const;

    struct Uploads;

private:
    SDL_Renderer* renderer_;
    Color4B clearColor_{0, 0, 0, 255};
    std::shared_ptr<Uploads> uploads_;
};

}  // namespace eng
