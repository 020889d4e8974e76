#include "engine/SpriteBatchNode.h"

#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace eng {

SpriteBatchNode* SpriteBatchNode::createWithFile(const std::string& textureFile,
                                                 unsigned capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) log("SpriteBatchNode: texture %s is missing", textureFile.c_str());
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    (void)capacity;  // children are kept in the node's own list
    auto* node = new SpriteBatchNode();
    node->texture_ = texture;
    node->init();
    node->autorelease();
    return node;
}

}  // namespace eng
