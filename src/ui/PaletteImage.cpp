/*
 * Compares the palette option with the last applied one each frame, so the image is looked up and
 * recoloured only after a change.
 */
#include "ui/PaletteImage.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

void PaletteImage::onEnable() {
    if (hasStarted()) apply();
}

void PaletteImage::update() {
    if (applied_ != int(StatePalette::SafeOn())) apply();
}

void PaletteImage::apply() {
    const bool safe = StatePalette::SafeOn();
    applied_ = int(safe);
    if (auto* image = gameObject().getComponent<platform::Image>()) image->setColor(StatePalette::of(safe).*role);
}
