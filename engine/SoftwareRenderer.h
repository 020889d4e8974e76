#pragma once
// Renders a draw list into an Image on the CPU (screenshots and tests). The design size is
// stretched to the image in both directions; quads are split into two triangles, sampled
// bilinearly or nearest, tinted by the quad colour and alpha-blended over what is there.
#include "engine/DrawList.h"
#include "engine/Image.h"

namespace eng {

class SoftwareRenderer : public Renderer {
public:
    enum class Sampling { Nearest, Bilinear };

    SoftwareRenderer(int width, int height);
    void setClearColor(Color4B color) { clearColor_ = color; }
    void setSampling(Sampling sampling) { sampling_ = sampling; }

    // Clears the image and draws the list into it.
    void render(const DrawList& list, const Size& designSize) override;
    const Image& getImage() const { return image_; }

private:
    struct ScreenVertex {
        float x, y, u, v;
    };
    void drawTriangle(const DrawQuad& quad, const ScreenVertex& a, const ScreenVertex& b,
                      const ScreenVertex& c);

    Image image_;
    Color4B clearColor_{0, 0, 0, 255};
    Sampling sampling_ = Sampling::Bilinear;
};

}  // namespace eng
