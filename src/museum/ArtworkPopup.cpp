/*
 * Sets the picture once, at start; without a game, board or image it stays as it was.
 */
#include "museum/ArtworkPopup.h"

#include "board/TavoroField.h"
#include "game/TavoroGame.h"
#include "platform/ui/Image.h"

void ArtworkPopup::start() {
    TavoroGame* game = TavoroGame::instance;
    if (stageImage && game && game->field) stageImage->setPicture(game->field->level.sprite);
}
