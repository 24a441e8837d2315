// The CPU-side texture: blocks are clipped to it, written back where they were
// read, and every write grows the rectangle the uploader sends next.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/WritableTexture.h"

namespace {

using engine::PixelRect;
using engine::Rgba8;
using engine::WritableTexture;

TEST(WritableTexture, BlocksAreClippedAtTheEdges) {
    WritableTexture t(8, 4);
    struct Case {
        const char* name;
        PixelRect block, clipped;
    } cases[] = {
        {"inside", {2, 1, 3, 2}, {2, 1, 3, 2}},
        {"over the right and top", {6, 3, 4, 4}, {6, 3, 2, 1}},
        {"over the left and bottom", {-2, -1, 4, 3}, {0, 0, 2, 2}},
        {"outside", {9, 0, 2, 2}, {8, 0, 0, 2}},
    };
    std::vector<Rgba8> out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t.ReadBlock(c.block, out), c.clipped);
        EXPECT_EQ(out.size(),
                  c.clipped.Empty() ? 0u : static_cast<size_t>(c.clipped.width * c.clipped.height));
    }
}

TEST(WritableTexture, AWrittenBlockLandsWhereItWasReadAndMarksWhatChanged) {
    WritableTexture t(8, 4);
    t.TakeDirtyRect();  // a new texture is dirty all over until first sent
    const uint32_t v0 = t.version();
    std::vector<Rgba8> block;
    const PixelRect r = t.ReadBlock({6, 2, 4, 4}, block);
    for (size_t i = 0; i < block.size(); ++i) block[i] = {static_cast<uint8_t>(10 + i), 0, 0, 255};
    t.WriteBlock(r, block);
    EXPECT_EQ(t.Pixel(6, 2).r, 10);
    EXPECT_EQ(t.Pixel(7, 2).r, 11);
    EXPECT_EQ(t.Pixel(6, 3).r, 12);
    EXPECT_EQ(t.Pixel(5, 2).r, 0) << "nothing outside the block";
    EXPECT_GT(t.version(), v0);

    std::vector<Rgba8> one(1, Rgba8{1, 1, 1, 1});
    t.WriteBlock({1, 0, 1, 1}, one);
    EXPECT_EQ(t.TakeDirtyRect(), (PixelRect{1, 0, 7, 4})) << "both writes, in one rectangle";
    EXPECT_TRUE(t.TakeDirtyRect().Empty()) << "taken once";

    // A block laid out for another size is refused whole rather than smeared.
    const uint32_t v1 = t.version();
    t.WriteBlock({0, 0, 3, 3}, one);
    EXPECT_EQ(t.version(), v1);
    EXPECT_TRUE(t.dirtyRect().Empty());
}

}  // namespace
