#pragma once
// A container for sprites that share one texture. Its children draw as usual; the texture
// is loaded up front so the sprites find it cached, and the capacity is only a hint.
#include <string>

#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace eng {

class SpriteBatchNode : public Node {
public:
    // Null never: a missing texture file is logged and the node still holds children.
    static SpriteBatchNode* createWithFile(const std::string& textureFile, unsigned capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);
    Texture2D* getTexture() const { return texture_.get(); }

private:
    SpriteBatchNode() = default;
    RefPtr<Texture2D> texture_;
};

}  // namespace eng
