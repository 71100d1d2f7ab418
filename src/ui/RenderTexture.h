// A picture a camera draws into, as far as the game sizes it: its width and height
// in pixels. The renderer has no off-screen camera targets yet; this is what ModifyRT
// needs to keep one the size of the screen.
#pragma once

class RenderTexture {
  public:
    int width = 0, height = 0;
};
