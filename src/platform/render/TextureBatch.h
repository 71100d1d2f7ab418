// Textures made for several pictures at once on worker threads: each worker decodes
// and prepares whole pictures of its own, and nothing else is touched until take()
// hands them over. A window starts one for its first frame's pictures before it opens
// (opening takes a while), and a renderer uses one when a new screen brings many.
#pragma once

#include "platform/render/Texture.h"
#include "platform/resources/Picture.h"

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

class TextureBatch {
  public:
    struct Made {
        std::shared_ptr<const Picture> picture;
        Texture texture;
        int level = 0; // made down to this level (drawn smaller)
    };

    // Starts making the textures; with `wait`, makes them before returning (this
    // thread works too). Meanwhile the pictures are the batch's: nothing else reads them.
    explicit TextureBatch(std::vector<std::shared_ptr<const Picture>> pictures, bool wait = false);
    // The same, each made down to the level it will be drawn at.
    explicit TextureBatch(std::vector<Made> wanted);
    ~TextureBatch(); // waits for the workers
    TextureBatch(const TextureBatch&) = delete;
    TextureBatch& operator=(const TextureBatch&) = delete;

    std::vector<Made> take(); // waits, then hands every texture over (once)
    size_t size() const { return made_.size(); }

  private:
    void start(bool wait);
    void work();
    void join();
    std::vector<Made> made_;
    std::atomic<size_t> next_{0};
    std::vector<std::thread> workers_;
};

} // namespace platform
