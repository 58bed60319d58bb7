/*
 * Turns the active objects under the root canvases into ImGui draw commands, in the order in which
 * they should cover each other. Draw sorts the roots and walks each tree; every graphic's
 * rectangle becomes a screen quad, which the routine for its kind fills with shapes or text. ImGui
 * paints commands in the order they were added, so the walk order is the stacking order. Draw
 * needs a started ImGui frame, and a current OpenGL context because textures may be uploaded on
 * the way.
 */
#include "platform/viewer/CanvasDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/TextFonts.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/RawImage.h"
#include "platform/ui/graphics/Sprite.h"
#include "platform/ui/graphics/Text.h"
#include "platform/viewer/GlTextures.h"

namespace Engine {
namespace {

/// Four corners on screen, in ImGui's top-left pixel space: lower-left, upper-left, upper-right, lower-right.
struct Quad {
    ImVec2 corners[4];
};

// Alpha is the colour's own times the graphic's effective alpha, so 0.5 and 0.5 give 0.25.
ImU32 ToColor(Color color, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, Mathf::Clamp01(color.a * alpha)));
}

ImVec2 Lerp(ImVec2 a, ImVec2 b, float t) {
    return ImVec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

// Overlay corners are taken as screen pixels already; other modes project them through the main
// camera. It returns false without a camera, or when one corner is at or behind the camera plane,
// and the quad may then be half filled, so callers must drop it.
bool ScreenQuad(RectTransform& rect, CanvasRenderMode mode, Quad& quad) {
    Vector3 world[4];
    rect.GetWorldCorners(world);
    const float height = static_cast<float>(Screen::Height());
    const Camera* camera = Camera::Main();
    for (int i = 0; i < 4; ++i) {
        Vector3 screen = world[i];
        if (mode != CanvasRenderMode::ScreenSpaceOverlay) {
            if (camera == nullptr) {
                return false;
            }
            screen = camera->WorldToScreenPoint(world[i]);
            if (screen.z <= 0) {
                return false;
            }
        }
        // Engine pixels count up from the bottom and ImGui's count down from the top: on a screen
        // 1080 high, y = 100 becomes 980.
        quad.corners[i] = ImVec2(screen.x, height - screen.y);
    }
    return true;
}

void DrawTexturedQuad(ImDrawList& list, unsigned texture, const Quad& q, ImVec2 uvMin, ImVec2 uvMax,
                      ImU32 color) {
    // ImGui takes the corners from the upper-left one clockwise here, so uvMin belongs to the
    // upper-left and uvMax to the lower-right.
    const ImTextureID id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
    list.AddImageQuad(id, q.corners[1], q.corners[2], q.corners[3], q.corners[0], uvMin,
                      ImVec2(uvMax.x, uvMin.y), uvMax, ImVec2(uvMin.x, uvMax.y), color);
}

void DrawQuad(ImDrawList& list, unsigned texture, const Quad& q, ImVec2 uvMin, ImVec2 uvMax, ImU32 color) {
    // Texture name 0 means there is nothing to sample, so the quad is filled with the plain colour
    // and the coordinates go unused.
    if (texture != 0) {
        DrawTexturedQuad(list, texture, q, uvMin, uvMax, color);
    } else {
        list.AddQuadFilled(q.corners[0], q.corners[1], q.corners[2], q.corners[3], color);
    }
}

void DrawImage(ImDrawList& list, const Image& image, const Quad& quad, float alpha) {
    const ImU32 color = ToColor(image.Color, alpha);
    const Sprite* sprite = image.Sprite;
    const Texture* texture = sprite != nullptr ? sprite->Texture : nullptr;
    const unsigned id = GlTextures::Of(texture);
    ImVec2 uvMin(0, 0);
    ImVec2 uvMax(1, 1);
    // A texture can only have come from a sprite, so the sprite needs no null check of its own.
    // The width check avoids dividing by zero.
    if (texture != nullptr && texture->Width() > 0) {
        const Rect cut = sprite->Rect();
        const float w = static_cast<float>(texture->Width());
        const float h = static_cast<float>(texture->Height());
        // The sprite's rectangle is measured from the bottom of the texture, while v runs down
        // from the top. A cut with y = 64 and height 64 in a texture 256 high gives v from 0.5 to
        // 0.75.
        uvMin = ImVec2(cut.x / w, 1 - (cut.y + cut.height) / h);
        uvMax = ImVec2((cut.x + cut.width) / w, 1 - cut.y / h);
    }
    if (image.Type != ImageType::Filled || image.FillAmount() >= 1) {
        DrawQuad(list, id, quad, uvMin, uvMax, color);
        return;
    }
    const float fill = image.FillAmount();
    // This also keeps an empty pie from being drawn, since the segment count below is never under
    // two.
    if (fill <= 0) {
        return;
    }
    const ImVec2* c = quad.corners;
    if (image.FillMethod == FillMethod::Horizontal || image.FillMethod == FillMethod::Vertical) {
        const bool horizontal = image.FillMethod == FillMethod::Horizontal;
        const bool fromStart = image.FillOrigin == 0;
        // The visible part as fractions of the side: a fill of 0.25 covers 0 to 0.25 from the
        // start, or 0.75 to 1 from the other end.
        const float from = fromStart ? 0 : 1 - fill;
        const float to = fromStart ? fill : 1;
        Quad part;
        if (horizontal) {
            part.corners[0] = Lerp(c[0], c[3], from);
            part.corners[1] = Lerp(c[1], c[2], from);
            part.corners[2] = Lerp(c[1], c[2], to);
            part.corners[3] = Lerp(c[0], c[3], to);
            // The texture is cut at the same fractions as the quad, so the bar uncovers the
            // picture instead of squeezing it.
            DrawQuad(list, id, part, ImVec2(uvMin.x + (uvMax.x - uvMin.x) * from, uvMin.y),
                     ImVec2(uvMin.x + (uvMax.x - uvMin.x) * to, uvMax.y), color);
        } else {
            part.corners[0] = Lerp(c[0], c[1], from);
            part.corners[1] = Lerp(c[0], c[1], to);
            part.corners[2] = Lerp(c[3], c[2], to);
            part.corners[3] = Lerp(c[3], c[2], from);
            // The fractions run up from the bottom edge but v runs down, so `to` gives the upper
            // v. A quarter filled from the bottom shows v from 0.75 to 1 of a whole texture.
            DrawQuad(list, id, part, ImVec2(uvMin.x, uvMax.y - (uvMax.y - uvMin.y) * to),
                     ImVec2(uvMax.x, uvMax.y - (uvMax.y - uvMin.y) * from), color);
        }
        return;
    }
    // Pies: a fan of thin triangles from the centre, starting at the top and turning as authored.
    const ImVec2 center((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    // Half the distance between opposite corners on each axis, so a rectangle that isn't square
    // gets an elliptical pie.
    const float radiusX = std::abs(c[2].x - c[0].x) * 0.5f;
    const float radiusY = std::abs(c[2].y - c[0].y) * 0.5f;
    const float span = image.FillMethod == FillMethod::Radial90    ? 90.0f
                       : image.FillMethod == FillMethod::Radial180 ? 180.0f
                                                                   : 360.0f;
    // A full turn takes 48 triangles of 7.5 degrees. Half of a 180-degree pie gets 48 * 0.5 * 180
    // / 360 = 12, and tiny slices still get two.
    const int segments = std::max(2, static_cast<int>(48 * fill * span / 360.0f));
    // Screen y points down, so -90 degrees is the top and growing angles turn clockwise. Each step
    // of the origin moves the start by a quarter turn: origin 1 starts at the right.
    const float start = -90 + 90.0f * static_cast<float>(image.FillOrigin);
    const float direction = image.FillClockwise ? 1.0f : -1.0f;
    for (int i = 0; i < segments; ++i) {
        const float a0 =
            (start + direction * span * fill * static_cast<float>(i) / static_cast<float>(segments)) *
            Mathf::Deg2Rad;
        // The end angle of one triangle is the start angle of the next, which leaves no gaps in
        // the fan.
        const float a1 =
            (start + direction * span * fill * static_cast<float>(i + 1) / static_cast<float>(segments)) *
            Mathf::Deg2Rad;
        list.AddTriangleFilled(
            center, ImVec2(center.x + radiusX * Mathf::Cos(a0), center.y + radiusY * Mathf::Sin(a0)),
            ImVec2(center.x + radiusX * Mathf::Cos(a1), center.y + radiusY * Mathf::Sin(a1)), color);
    }
}

void DrawRawImage(ImDrawList& list, const RawImage& image, const Quad& quad, float alpha) {
    const Material& material = image.GetMaterial();
    // The image's own texture wins over the material's.
    const Texture* texture = image.Texture != nullptr ? image.Texture : material.MainTexture();
    // Offset and scale are read from the property that holds a texture, with `_MainTex` as the
    // fallback.
    const char* property = material.GetTexture("_BaseMap") != nullptr ? "_BaseMap" : "_MainTex";
    const Vector2 offset = material.GetTextureOffset(property);
    const Vector2 scale = material.GetTextureScale(property);
    const Color color = image.Color * material.MainColor();
    // The vertical offset changes sign because v runs down. Offset (0, 0.25) with scale (1, 1)
    // gives v from -0.25 to 0.75, and what lies outside 0 to 1 repeats through the wrap mode set
    // in GlTextures.
    DrawQuad(list, GlTextures::Of(texture), quad, ImVec2(offset.x, -offset.y),
             ImVec2(offset.x + scale.x, scale.y - offset.y), ToColor(color, alpha));
}

void DrawText(ImDrawList& list, const Text& text, const Quad& quad, float alpha, float scale) {
    if (text.GetText().empty()) {
        return;
    }
    const float size = std::max(1.0f, text.FontSize * scale);
    ImFont* font = TextFonts::ForSize(size);
    if (font == nullptr) {
        font = ImGui::GetFont();
    }
    // The huge width limit and the wrap width of 0 turn wrapping off, so lines break just at
    // newlines in the text.
    const ImVec2 extent = font->CalcTextSizeA(size, 1e6f, 0, text.GetText().c_str());
    const ImVec2 topLeft(std::min(quad.corners[0].x, quad.corners[2].x),
                         std::min(quad.corners[1].y, quad.corners[0].y));
    const ImVec2 bottomRight(std::max(quad.corners[0].x, quad.corners[2].x),
                             std::max(quad.corners[1].y, quad.corners[0].y));
    // The alignment is read as row * 3 + column. Value 5 gives column 1 and row 0.5: the right
    // edge at middle height. Text larger than its box has negative room left, so when centred it
    // sticks out equally on both sides.
    const int anchor = static_cast<int>(text.Alignment);
    const float column = static_cast<float>(anchor % 3) * 0.5f;
    const float row = static_cast<float>(anchor / 3) * 0.5f;
    const ImVec2 at(topLeft.x + (bottomRight.x - topLeft.x - extent.x) * column,
                    topLeft.y + (bottomRight.y - topLeft.y - extent.y) * row);
    list.AddText(font, size, at, ToColor(text.Color, alpha), text.GetText().c_str());
}

// Draws an object before its children, so children cover their parent and later siblings cover
// earlier ones. An inactive object cuts off its whole subtree, while one without a rectangle draws
// nothing itself but still passes the walk on.
void DrawTree(ImDrawList& list, SceneObject& object, CanvasRenderMode mode, float scale) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    if (auto* rect = object.GetComponent<RectTransform>()) {
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->IsActiveAndEnabled() || !graphic->DrawsContent()) {
                continue;
            }
            Quad quad;
            if (!ScreenQuad(*rect, mode, quad)) {
                continue;
            }
            const float alpha = graphic->EffectiveAlpha();
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                DrawImage(list, *image, quad, alpha);
            } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
                DrawRawImage(list, *raw, quad, alpha);
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                DrawText(list, *text, quad, alpha, scale);
            }
        }
    }
    for (Transform* child : object.GetTransform().Children()) {
        DrawTree(list, child->GetObject(), mode, scale);
    }
}

}  // namespace

void CanvasDrawer::Draw() {
    // Runs before the canvases are collected and any corner is read, so that drawing sees the
    // state it leaves.
    CanvasUpdate::PrepareForDrawing();
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Canvas::AllEnabled()) {
        // DrawTree goes down through nested canvases as well, so listing them here would draw them
        // twice.
        if (canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    // World canvases first, then screen ones by sorting order; later enabled on top.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool aWorld = a->EffectiveRenderMode() == CanvasRenderMode::WorldSpace;
        const bool bWorld = b->EffectiveRenderMode() == CanvasRenderMode::WorldSpace;
        if (aWorld != bWorld)
            return aWorld;
        // Equal orders keep their place from the list of enabled canvases because the sort is
        // stable.
        return a->SortingOrder < b->SortingOrder;
    });
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    for (Canvas* canvas : roots) {
        // The root's mode and scale hold for the whole tree below it.
        DrawTree(list, canvas->GetObject(), canvas->EffectiveRenderMode(), canvas->ScaleFactor());
    }
}

}  // namespace Engine
