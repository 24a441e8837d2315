#include "app/Fonts.h"

#include <imgui.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Log.h"

namespace app {

namespace {

// The whole file; false when it cannot be read.
bool ReadWhole(const std::string& path, std::vector<char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

constexpr float kLineHeight = 1.15f;  // of the font size: DejaVu's ascent + descent, plus air

const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
};

// Latin with its extensions (names, Vietnamese words), punctuation, currency
// signs and arrows; the large size (numbers and titles) keeps to Latin-1 and a
// few signs, which keeps the atlas within 2048 x 2048 even on high-DPI screens.
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x01A0, 0x01B0, 0x0300, 0x0323, 0x1EA0, 0x1EF9,
                           0x2013, 0x2026, 0x20AB, 0x20AC, 0x2190, 0x2193, 0x2605, 0x2606, 0};
// Where the characters DejaVu lacks come from (Japanese, Korean, Chinese), when installed.
const char* const kFallbackFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/wqy/wqy-microhei.ttc",
};
// Arabic's joined letter forms, which the settings draw a right-to-left name with.
const ImWchar kArabicForms[] = {0xFE70, 0xFEFC, 0};

const ImWchar kLargeRanges[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0x20AC, 0x20AC, 0x2605, 0x2606, 0};

}  // namespace

void FontSet::UseTextsOf(const std::string& folder) {
    texts_.clear();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        texts_ += s.str();
    }
}

bool FontSet::Load(float pixelScale, std::string& error) {
    path_.clear();
    std::error_code ec;
    for (const char* f : kFontFiles)
        if (std::filesystem::exists(f, ec)) {
            path_ = f;
            break;
        }
    if (path_.empty()) {
        error = "DejaVu Sans Bold is not installed (fonts-dejavu-core)";
        return false;
    }
    pixelScale_ = pixelScale > 0 ? pixelScale : 1;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();  // before the files it lent are read again
    if (!ReadWhole(path_, primaryData_)) {
        error = "cannot read " + path_;
        return false;
    }
    const float sizes[kSizes] = {16, 32, 64};
    count_ = 0;
    // The full sizes hold the usual ranges and every character of the string tables.
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(kRanges);
    builder.AddRanges(kArabicForms);
    builder.AddText(texts_.data(), texts_.data() + texts_.size());
    ImVector<ImWchar> full;
    builder.BuildRanges(&full);
    std::string fallback;
    for (const char* f : kFallbackFiles)
        if (std::filesystem::exists(f, ec)) {
            fallback = f;
            break;
        }
    if (!fallback.empty() && !ReadWhole(fallback, fallbackData_)) {
        engine::Log::Warning("fonts: cannot read ", fallback);
        fallback.clear();
    }
    if (fallback.empty())
        engine::Log::Warning(
            "fonts: WenQuanYi Micro Hei is not installed (fonts-wqy-microhei); "
            "Japanese and Korean texts draw as question marks");
    for (float pt : sizes) {
        ImFontConfig cfg;
        cfg.OversampleH = pt * pixelScale_ < 40 ? 2 : 1;  // large glyphs need no subpixel help
        cfg.OversampleV = 1;
        cfg.PixelSnapH = false;  // advances stay proportional, so measuring matches drawing at any size
        cfg.FontDataOwnedByAtlas = false;  // one read of each file serves every size
        const bool large = pt >= 64;
        const ImWchar* ranges = large ? kLargeRanges : full.Data;
        ImFont* f = io.Fonts->AddFontFromMemoryTTF(primaryData_.data(), static_cast<int>(primaryData_.size()),
                                                   pt * pixelScale_, &cfg, ranges);
        if (!f) {
            error = "not a font: " + path_;
            return false;
        }
        // Glyphs DejaVu has stay DejaVu's; the fallback adds only the missing ones.
        if (!large && !fallback.empty()) {
            ImFontConfig merge = cfg;
            merge.MergeMode = true;
            merge.FontNo = 0;  // the first face of the collection
            if (!io.Fonts->AddFontFromMemoryTTF(fallbackData_.data(), static_cast<int>(fallbackData_.size()),
                                                pt * pixelScale_, &merge, full.Data))
                engine::Log::Warning("fonts: cannot read ", fallback);
        }
        fonts_[count_] = f;
        points_[count_] = pt;
        ++count_;
        if (!large) fullFonts_ = count_;
    }
    io.FontDefault = fonts_[0];
    if (!io.Fonts->Build()) {
        error = "the font atlas does not build";
        count_ = 0;
        return false;
    }
    engine::Log::Debug("fonts: ", path_, ", atlas ", io.Fonts->TexWidth, "x", io.Fonts->TexHeight);
    return true;
}

ImFont* FontSet::Pick(float points, std::string_view text) const {
    if (count_ == 0) return nullptr;
    int usable = count_;
    for (unsigned char c : text)
        if (c >= 0xC4) {  // a lead byte past U+00FF
            usable = fullFonts_;
            break;
        }
    for (int i = 0; i < usable; ++i)
        if (points_[i] >= points * 0.85f) return fonts_[i];
    return fonts_[usable - 1];
}

float FontSet::Advance(std::string_view utf8, float fontSize) const {
    if (count_ == 0) return TextMeasurer::Advance(utf8, fontSize);
    // Advances scale linearly with size, so any font that has every glyph measures right.
    ImFont* f = fonts_[fullFonts_ - 1];
    return f->CalcTextSizeA(fontSize, FLT_MAX, 0, utf8.data(), utf8.data() + utf8.size()).x;
}

float FontSet::LineHeight(float fontSize) const {
    return fontSize * kLineHeight;
}

float FontSet::GlyphTop(float fontSize) {
    return fontSize * (kLineHeight - 1) * 0.5f;
}

}  // namespace app
