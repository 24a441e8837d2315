#pragma once
// Everything a run of the game needs before its first frame, shared by the
// window build and the headless runner so both start the same game: the
// component types, the engine systems, the saved game and the base scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class DataFolderLock;
class PreferenceStore;
class World;
}  // namespace engine

struct SessionOptions {
    std::string assetRoot;  // holds maps/, prefabs/ and data/
    std::string dataDir;    // the save folder; empty runs on a throwaway in-memory store
    std::optional<uint64_t> seed;
    std::string scene;  // a scene to load at once instead of the game's own start (tests, showcases)
    // Adverts load and play out at once (headless runs: the same path as the window's, no waiting).
    bool instantAdverts = false;
    // A language code ("fr") to play in, stored as the player's choice; empty keeps the stored one.
    std::string language;
};

class GameSession {
  public:
    // Every module's scene components; safe to call more than once.
    static void RegisterAllComponents();
    // The folder holding maps/: `requested` when it has one (else empty), or the
    // first of ./assets, the folders above `executableDir`, the install prefix's
    // share/stackserve/assets (`executableDir` being <prefix>/bin), the source tree's.
    static std::string FindAssetRoot(const std::string& requested, const std::string& executableDir);

    // Makes the world at once, so a caller can set its clock or audio before Start.
    explicit GameSession(SessionOptions options);
    ~GameSession();  // makes the save durable
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False with a message for the player when the game cannot start (another
    // game running on the same save folder, a scene that cannot be read).
    bool Start(std::string& error);
    engine::World& world() { return *world_; }
    // Non-empty when the save could not be read and a fresh one started.
    const std::string& saveNotice() const { return saveNotice_; }
    void Flush();

  private:
    SessionOptions options_;
    // Held for the whole run, released after the last write (members go in reverse order).
    std::unique_ptr<engine::DataFolderLock> lock_;
    // The save outlives the world: its OnDestroy handlers may still write to it.
    std::shared_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<engine::World> world_;
    std::string saveNotice_;
};
