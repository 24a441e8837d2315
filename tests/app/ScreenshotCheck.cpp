// Checks a screenshot of the test scene: not blank (many distinct colours, no
// colour covering most of the frame) and UI text present as dark glyphs on
// the light money panel in the top-left corner.
//
//   screenshot_check FILE.png [x0 y0 x1 y1]   (panel region as fractions of the frame)
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "screenshot_check: %s\n", why.c_str());
    return 1;
}

float Luma(const unsigned char* p) {
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 6) return Fail("usage: screenshot_check FILE.png [x0 y0 x1 y1]");
    // The money panel of TestScene: 32..412 x 44..156 canvas units of 1080 x 1920.
    float region[4] = {0.035f, 0.026f, 0.37f, 0.078f};
    if (argc == 6)
        for (int i = 0; i < 4; ++i) region[i] = std::strtof(argv[2 + i], nullptr);

    int w = 0, h = 0, n = 0;
    unsigned char* img = stbi_load(argv[1], &w, &h, &n, 3);
    if (!img) return Fail(std::string("cannot read ") + argv[1] + ": " + stbi_failure_reason());
    struct Free {
        unsigned char* p;
        ~Free() { stbi_image_free(p); }
    } guard{img};
    if (w < 64 || h < 64) return Fail("the picture is only " + std::to_string(w) + "x" + std::to_string(h));

    // Distinct colours (5 bits a channel) and the share of the commonest one.
    std::unordered_map<int, int> counts;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = img + 3 * i;
        ++counts[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
    }
    int most = 0;
    for (const auto& [c, k] : counts) most = std::max(most, k);
    std::printf("screenshot_check: %dx%d, %zu distinct colours, commonest covers %.1f%%\n", w, h,
                counts.size(), 100.0 * most / (w * h));
    if (counts.size() < 300)
        return Fail("too few colours: " + std::to_string(counts.size()) + " (a blank frame?)");
    if (most > w * h * 6 / 10) return Fail("one colour covers most of the frame");

    // The panel: mostly light, with dark strokes that start and stop along
    // its rows the way glyphs do.
    const int x0 = static_cast<int>(region[0] * w), x1 = static_cast<int>(region[2] * w);
    const int y0 = static_cast<int>(region[1] * h), y1 = static_cast<int>(region[3] * h);
    if (x1 <= x0 || y1 <= y0) return Fail("empty panel region");
    long light = 0, dark = 0, total = 0;
    int rowsWithStrokes = 0;
    for (int y = y0; y < y1; ++y) {
        int strokes = 0;
        bool inDark = false;
        for (int x = x0; x < x1; ++x) {
            const float l = Luma(img + 3 * (y * w + x));
            ++total;
            if (l > 200) ++light;
            const bool d = l < 100;
            if (d) ++dark;
            if (d && !inDark) ++strokes;
            inDark = d;
        }
        if (strokes >= 3) ++rowsWithStrokes;
    }
    std::printf("screenshot_check: panel %d..%d x %d..%d: %.0f%% light, %.1f%% dark, %d rows with strokes\n",
                x0, x1, y0, y1, 100.0 * light / total, 100.0 * dark / total, rowsWithStrokes);
    if (light < total * 45 / 100) return Fail("the panel region is not light");
    if (dark < total / 50) return Fail("no dark text in the panel region");
    if (rowsWithStrokes < (y1 - y0) / 5) return Fail("the dark pixels in the panel do not look like text");
    std::printf("screenshot_check: ok\n");
    return 0;
}
