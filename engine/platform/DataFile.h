#pragma once
// One file in the data folder that a desktop service writes. The folder is
// created when missing. A write that fails is logged once (and again only
// after writes have worked in between), returns false, and never throws: the
// services that use this must not stop the game.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFile {
  public:
    DataFile(std::filesystem::path folder, std::string fileName);

    const std::filesystem::path& path() const { return path_; }
    // Adds `line` and a newline at the end of the file.
    bool AppendLine(std::string_view line);
    // Replaces the whole file so that a crash leaves either the old or the new
    // text, never half of one: a temporary file beside it, synced, then renamed.
    bool Replace(std::string_view text);

  private:
    bool EnsureFolder();
    bool Failed(const char* what, int error);
    void Succeeded();

    std::filesystem::path folder_;
    std::filesystem::path path_;
    bool failing_ = false;
};

}  // namespace engine
