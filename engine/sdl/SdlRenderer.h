#pragma once
// Draws a draw list through an SDL_Renderer (not owned) with textured, vertex-coloured
// triangles, the design size stretched to the renderer's output size. Each Texture2D is
// uploaded on first use (or when prepared) and the copy kept in the texture's renderer slot;
// when asked, the texture's pixels are freed then, so that a picture is not held twice.
//
// Either side may go first: a texture destroyed before the renderer frees its copy; a renderer
// destroyed before its textures frees every copy it made and leaves empty slots behind. The
// SDL_Renderer must outlive this object.
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setClearColor(Color4B color) { clearColor_ = color; }
    // Free a texture's pixels once it is uploaded. Only for a host where nothing else draws
    // from them (such as the offscreen renderer of a screenshot) and no later renderer will
    // upload them again. Off by default.
    void setFreesUploadedPixels(bool frees) { freesUploadedPixels_ = frees; }
    // Clears the target and draws the list; the host presents the frame.
    void render(const DrawList& list, const Size& designSize) override;
    void prepare(Texture2D& texture) override;
    // Number of textures uploaded and still alive.
    std::size_t uploadedTextureCount() const;
    // The pixel sizes of the textures uploaded and still alive, smallest first.
    std::vector<Size> uploadedTextureSizes() const;
    // The name of the SDL render driver (such as "opengl" or "software").
    std::string driverName() const;

    struct Uploads;

private:
    SDL_Texture* upload(Texture2D& texture);

    SDL_Renderer* renderer_;
    Color4B clearColor_{0, 0, 0, 255};
    bool freesUploadedPixels_ = false;
    std::shared_ptr<Uploads> uploads_;
};

}  // namespace eng
