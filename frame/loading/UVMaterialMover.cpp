/*
 * Gives the raw image a material of its own on waking, then shifts that material's texture offset
 * each frame; without a raw image nothing moves.
 */
#include "frame/loading/UVMaterialMover.h"

#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/ui/graphics/RawImage.h"

namespace Shared::LoadingPart {

TOWNHOLD_COMPONENT(UVMaterialMover);

void UVMaterialMover::Awake() {
    Engine::RawImage* image = GetComponent<Engine::RawImage>();
    if (image == nullptr) {
        return;
    }
    // Scrolling the image's original material directly would also move the texture wherever else
    // that material is used.
    movedMaterial = image->GetMaterial().Copy();
    image->SetMaterial(movedMaterial);
}

void UVMaterialMover::OnEnable() {
    offset = Engine::Vector2();
}

void UVMaterialMover::Update() {
    if (movedMaterial == nullptr) {
        return;
    }
    offset = offset + offsetSpeed * Engine::Time::RealDeltaTime();
    movedMaterial->SetTextureOffset(offsetName, offset);
}

}  // namespace Shared::LoadingPart
