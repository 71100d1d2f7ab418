#include "platform/render/TextureBatch.h"

#include <algorithm>

namespace platform {

TextureBatch::TextureBatch(std::vector<Made> wanted) {
    made_.reserve(wanted.size());
    for (auto& w : wanted)
        if (w.picture) made_.push_back(std::move(w));
    start(false);
}

TextureBatch::TextureBatch(std::vector<std::shared_ptr<const Picture>> pictures, bool wait) {
    made_.reserve(pictures.size());
    for (auto& p : pictures)
        if (p) made_.push_back({std::move(p), Texture()});
    start(wait);
}

void TextureBatch::start(bool wait) {
    if (made_.empty()) return;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)wait;
    work(); // a browser page without shared memory has no threads
#else
    const unsigned most = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    const unsigned threads = unsigned(std::min<size_t>(most, made_.size()));
    // Waited for: this thread is one of the workers.
    for (unsigned t = wait ? 1 : 0; t < threads; ++t)
        workers_.emplace_back([this] { work(); });
    if (wait) {
        work();
        join();
    }
#endif
}

TextureBatch::~TextureBatch() {
    join();
}

void TextureBatch::work() {
    for (size_t k; (k = next_.fetch_add(1)) < made_.size();) {
        made_[k].texture = Texture(*made_[k].picture);
        if (made_[k].level > 0) made_[k].texture.level(made_[k].level);
        made_[k].picture->release(); // the texture is the copy that is drawn from now on
    }
}

void TextureBatch::join() {
    for (auto& t : workers_)
        if (t.joinable()) t.join();
    workers_.clear();
}

std::vector<TextureBatch::Made> TextureBatch::take() {
    join();
    return std::move(made_);
}

} // namespace platform
