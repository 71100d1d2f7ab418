// The resource cache lets go of pictures read from the assets folder once nothing
// holds them, and keeps what was added in memory (it cannot be read back).
#include "platform/engine/Harness.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(Resources, ReleasingUnusedPicturesKeepsHeldAndInMemoryOnes) {
    platform::HeadlessWorld h;
    platform::Resources& r = h->resources();
    r.addPicture("made/here", platform::Picture(4, 4, platform::Color::white()));
    std::weak_ptr<const platform::Picture> dropped = r.picture("ui/lock");
    ASSERT_FALSE(dropped.expired()) << "read from the build's assets and cached";
    auto held = r.picture("ui/coin");
    ASSERT_NE(held, nullptr);

    EXPECT_EQ(r.releaseUnused(), 1u);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(r.picture("ui/coin"), held);
    EXPECT_NE(r.picture("made/here"), nullptr) << "an in-memory picture cannot be read again";
    EXPECT_NE(r.picture("ui/lock"), nullptr) << "read again when asked for";
    EXPECT_EQ(r.releaseUnused(), 1u) << "the lock again; the coin is still held";
}

} // namespace
