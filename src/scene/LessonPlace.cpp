/*
 * Sets the position anew on every update; with no field the regular place applies.
 */
#include "scene/LessonPlace.h"

#include "board/TavoroField.h"
#include "platform/engine/GameObject.h"

namespace scene {

void LessonPlace::update() {
    gameObject().rect().anchoredPosition = field && field->IsTutorial() ? lesson : regular;
}

} // namespace scene
