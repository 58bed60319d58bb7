/*
 * Keeps a map from texture address to OpenGL name: Of uploads on the first request and answers
 * from the map afterwards, until Release empties it. Both need the OpenGL context to be current.
 */
#include "platform/viewer/GlTextures.h"

#include <GL/glew.h>

#include <map>

#include "platform/render/Texture.h"

namespace Engine {
namespace {

std::map<const Texture*, GLuint>& Uploaded() {
    // Allocated once and never destroyed, so the map outlives other static objects at exit.
    static auto* uploaded = new std::map<const Texture*, GLuint>;
    return *uploaded;
}

}  // namespace

unsigned GlTextures::Of(const Texture* texture) {
    if (texture == nullptr || texture->Width() == 0) {
        return 0;
    }
    // A new entry starts at 0, and the reference lets glGenTextures write the name straight into
    // the map.
    GLuint& id = Uploaded()[texture];
    if (id == 0) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->Pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    return id;
}

void GlTextures::Release() {
    for (auto& [texture, id] : Uploaded()) {
        glDeleteTextures(1, &id);
    }
    // Without this, Of would hand out names that were just deleted.
    Uploaded().clear();
}

}  // namespace Engine
