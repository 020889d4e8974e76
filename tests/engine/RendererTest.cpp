#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/SoftwareRenderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

using eng::Color4B;
using eng::DrawList;
using eng::DrawQuad;
using eng::Image;
using eng::Point;
using eng::RefPtr;
using eng::Size;
using eng::SoftwareRenderer;
using eng::Texture2D;

// An axis-aligned quad over the rectangle, the whole texture mapped onto it.
DrawQuad quad(float x, float y, float w, float h, Color4B color, Texture2D* texture = nullptr) {
    DrawQuad q;
    q.texture = texture;
    q.color = color;
    q.corners[0] = {{x, y}, 0, 1};
    q.corners[1] = {{x + w, y}, 1, 1};
    q.corners[2] = {{x + w, y + h}, 1, 0};
    q.corners[3] = {{x, y + h}, 0, 0};
    return q;
}

// Four colours: red, green on the top row; blue, white on the bottom one.
RefPtr<Texture2D> quadrantTexture() {
    Image image(2, 2);
    image.setPixel(0, 0, {255, 0, 0, 255});
    image.setPixel(1, 0, {0, 255, 0, 255});
    image.setPixel(0, 1, {0, 0, 255, 255});
    image.setPixel(1, 1, {255, 255, 255, 255});
    RefPtr<Texture2D> texture = Texture2D::createWithImage(std::move(image));
    eng::AutoreleasePool::shared().drain();
    return texture;
}

void expectNear(Color4B actual, Color4B expected, int tolerance = 2) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(SoftwareRenderer, BlendsAHalfTransparentQuadOverAnOpaqueOne) {
    SoftwareRenderer renderer(80, 40);
    renderer.setClearColor({0, 0, 0, 255});
    DrawList list;
    list.add(quad(0, 0, 40, 40, {255, 0, 0, 255}));
    list.add(quad(20, 0, 40, 40, {0, 0, 255, 128}));
    renderer.render(list, Size(80, 40));
    const Image& out = renderer.getImage();
    expectNear(out.getPixel(10, 20), {255, 0, 0, 255});
    expectNear(out.getPixel(30, 20), {127, 0, 128, 255});
    expectNear(out.getPixel(50, 20), {0, 0, 128, 255});
    expectNear(out.getPixel(70, 20), {0, 0, 0, 255});
}

TEST(SoftwareRenderer, StretchesTheDesignSizeWithYUp) {
    SoftwareRenderer renderer(200, 200);
    renderer.setClearColor({9, 9, 9, 255});
    DrawList list;
    list.add(quad(0, 0, 50, 25, {255, 255, 0, 255}));  // bottom-left quarter of 100 x 50
    renderer.render(list, Size(100, 50));
    const Image& out = renderer.getImage();
    expectNear(out.getPixel(5, 195), {255, 255, 0, 255});
    expectNear(out.getPixel(95, 105), {255, 255, 0, 255});
    expectNear(out.getPixel(105, 195), {9, 9, 9, 255});
    expectNear(out.getPixel(5, 95), {9, 9, 9, 255});
    // A second frame starts from the clear colour again.
    renderer.render(DrawList(), Size(100, 50));
    expectNear(renderer.getImage().getPixel(5, 195), {9, 9, 9, 255});
}

TEST(SoftwareRenderer, MapsTextureCoordinatesAndTintsTexels) {
    RefPtr<Texture2D> texture = quadrantTexture();
    for (auto sampling :
         {SoftwareRenderer::Sampling::Nearest, SoftwareRenderer::Sampling::Bilinear}) {
        SoftwareRenderer renderer(40, 40);
        renderer.setSampling(sampling);
        DrawList list;
        list.add(quad(0, 0, 40, 40, {255, 255, 255, 255}, texture.get()));
        list.add(quad(15, 15, 10, 10, {0, 255, 255, 255}, texture.get()));  // tinted copy
        renderer.render(list, Size(40, 40));
        const Image& out = renderer.getImage();
        expectNear(out.getPixel(2, 2), {255, 0, 0, 255});  // the top-left texel
        expectNear(out.getPixel(37, 2), {0, 255, 0, 255});
        expectNear(out.getPixel(2, 37), {0, 0, 255, 255});
        expectNear(out.getPixel(37, 37), {255, 255, 255, 255});
        expectNear(out.getPixel(23, 23), {0, 255, 255, 255});  // white texel tinted cyan
        expectNear(out.getPixel(16, 23), {0, 0, 255, 255});    // blue texel, cyan tint
    }
}

TEST(SoftwareRenderer, DrawsEveryPixelOfAQuadOnceAndRotatedQuadsInside) {
    SoftwareRenderer renderer(20, 20);
    DrawList list;
    list.add(quad(0, 0, 20, 20, {255, 255, 255, 128}));  // the diagonal is a shared edge
    renderer.render(list, Size(20, 20));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(renderer.getImage().getPixel(i, i), renderer.getImage().getPixel(0, 19)) << i;
        EXPECT_EQ(renderer.getImage().getPixel(i, 19 - i), renderer.getImage().getPixel(0, 19));
    }
    // A diamond: a square turned 45 degrees about the centre.
    DrawQuad diamond = quad(0, 0, 0, 0, {0, 255, 0, 255});
    const Point corners[4] = {{10, 2}, {18, 10}, {10, 18}, {2, 10}};
    for (int i = 0; i < 4; ++i) diamond.corners[i].position = corners[i];
    list.clear();
    list.add(diamond);
    renderer.render(list, Size(20, 20));
    const Image& out = renderer.getImage();
    expectNear(out.getPixel(10, 10), {0, 255, 0, 255});
    expectNear(out.getPixel(3, 10), {0, 255, 0, 255});
    expectNear(out.getPixel(3, 3), {0, 0, 0, 255});
    expectNear(out.getPixel(16, 16), {0, 0, 0, 255});

    // Corners from a degenerate transform draw nothing rather than misbehave.
    const float inf = std::numeric_limits<float>::infinity();
    DrawQuad broken = quad(0, 0, 5, 5, {255, 0, 0, 255});
    broken.corners[2].position = {inf, -inf};
    broken.corners[3].position = {std::nanf(""), 3};
    broken.corners[0].u = std::nanf("");
    list.clear();
    list.add(broken);
    renderer.render(list, Size(20, 20));
    expectNear(renderer.getImage().getPixel(10, 10), {0, 0, 0, 255});
}

TEST(SoftwareRenderer, DrawsASpriteSceneWithAHalfTransparentSpriteOnTop) {
    Image white(8, 8, {255, 255, 255, 255});
    RefPtr<Texture2D> texture = Texture2D::createWithImage(white);
    eng::Node* root = eng::Node::create();
    eng::Sprite* red = eng::Sprite::createWithTexture(texture.get());
    red->setColor({255, 0, 0});
    red->setScale(10);  // 80 x 80 around (100, 100)
    red->setPosition(100, 100);
    eng::Sprite* blue = eng::Sprite::createWithTexture(texture.get());
    blue->setColor({0, 0, 255});
    blue->setOpacity(128);
    blue->setScale(10);
    blue->setRotation(45);
    blue->setPosition(140, 100);
    root->addChild(red);
    root->addChild(blue);
    DrawList list;
    root->visit(list, eng::AffineTransform::identity(), 255);
    ASSERT_EQ(list.quads().size(), 2u);

    SoftwareRenderer renderer(400, 240);  // half of the 800 x 480 design size
    renderer.render(list, Size(800, 480));
    const Image& out = renderer.getImage();
    // Design (x, y) is pixel (x / 2, (480 - y) / 2).
    auto at = [&](float x, float y) { return out.getPixel(int(x / 2), int((480 - y) / 2)); };
    expectNear(at(70, 100), {255, 0, 0, 255});     // red alone
    expectNear(at(130, 100), {127, 0, 128, 255});  // blue over red
    expectNear(at(190, 100), {0, 0, 128, 255});    // blue over the black background
    expectNear(at(140, 150), {0, 0, 128, 255});    // the turned square's top corner region
    expectNear(at(180, 60), {0, 0, 0, 255});       // outside the turned square's edge
    expectNear(at(300, 300), {0, 0, 0, 255});
    eng::AutoreleasePool::shared().drain();
}

Color4B surfacePixel(SDL_Surface* s, int x, int y) {
    auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A 40 x 20 surface with SDL's software renderer drawing into it.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
};

TEST_F(SdlRendererTest, DrawsTexturedAndSolidQuadsStretchedToTheTarget) {
    RefPtr<Texture2D> texture = quadrantTexture();
    {
        eng::SdlRenderer renderer(sdl);
        renderer.setClearColor({0, 0, 0, 255});
        DrawList list;
        list.add(quad(60, 0, 20, 40, {0, 0, 255, 128}));  // before the textured ones
        list.add(quad(0, 0, 40, 40, {255, 255, 255, 255}, texture.get()));
        // The texture turned a quarter: the top-left texel lands at the bottom-left.
        DrawQuad turned = quad(40, 20, 20, 20, {255, 255, 255, 255}, texture.get());
        const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) turned.corners[i].u = uv[i][0], turned.corners[i].v = uv[i][1];
        list.add(turned);
        renderer.render(list, Size(80, 40));
        renderer.render(list, Size(80, 40));
        EXPECT_EQ(renderer.uploadedTextureCount(), 1u);
        EXPECT_TRUE(texture->hasPixels());
        SDL_RenderFlush(sdl);
        expectNear(surfacePixel(surface, 2, 2), {255, 0, 0, 255}, 4);
        expectNear(surfacePixel(surface, 18, 18), {255, 255, 255, 255}, 4);
        expectNear(surfacePixel(surface, 35, 10), {0, 0, 128, 255}, 4);
        expectNear(surfacePixel(surface, 25, 12), {0, 0, 0, 255}, 4);
        expectNear(surfacePixel(surface, 21, 8), {255, 0, 0, 255}, 4);
        expectNear(surfacePixel(surface, 21, 1), {0, 255, 0, 255}, 4);
        expectNear(surfacePixel(surface, 28, 1), {255, 255, 255, 255}, 4);
        expectNear(surfacePixel(surface, 28, 8), {0, 0, 255, 255}, 4);
        // The renderer goes first: its copy is freed and the texture stays usable.
    }
    {
        eng::SdlRenderer renderer(sdl);
        DrawList list;
        list.add(quad(0, 0, 40, 40, {255, 255, 255, 255}, texture.get()));
        renderer.render(list, Size(80, 40));
        EXPECT_EQ(renderer.uploadedTextureCount(), 1u);
        // The texture goes first: the renderer forgets its copy.
        texture.reset();
        EXPECT_EQ(renderer.uploadedTextureCount(), 0u);
    }
}

// Asked to, the renderer frees a texture's pixels once it holds its own copy: the texture
// keeps its size and draws as before.
TEST_F(SdlRendererTest, FreesTheUploadedPixelsWhenAsked) {
    RefPtr<Texture2D> texture = quadrantTexture();
    const int wide = texture->getPixelsWide();
    {
        eng::SdlRenderer renderer(sdl);
        renderer.setFreesUploadedPixels(true);
        renderer.prepare(*texture);
        EXPECT_EQ(renderer.uploadedTextureCount(), 1u);
        EXPECT_FALSE(texture->hasPixels());
        EXPECT_EQ(texture->getPixelsWide(), wide);
        DrawList list;
        list.add(quad(0, 0, 40, 40, {255, 255, 255, 255}, texture.get()));
        renderer.render(list, Size(80, 40));
        SDL_RenderFlush(sdl);
        expectNear(surfacePixel(surface, 2, 2), {255, 0, 0, 255}, 4);
        expectNear(surfacePixel(surface, 18, 18), {255, 255, 255, 255}, 4);
    }
}

}  // namespace
