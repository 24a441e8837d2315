/*
 * Brings a run from options to a world ready for its first frame. Start goes in a fixed order:
 * component types, the lock and the store, services, engine systems, and last the scene, which
 * relies on everything before it. The store is shared with the world and is flushed after the
 * world is gone. When Start returns false the session is only partly set up.
 */
#include "sim/GameSession.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Services.h"
#include "engine/render/RenderComponents.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "foundation/StoreKey.h"
#include "player/PlayerComponents.h"
#include "sim/Boot.h"

void GameSession::RegisterAllComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterAnimComponents();
    engine::RegisterAudioComponents();
    engine::RegisterUiComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterNavComponents();
    RegisterGameComponents();
}

std::string GameSession::FindAssetRoot(const std::string& requested, const std::string& executableDir) {
    namespace fs = std::filesystem;
    // With an error_code, a path that cannot be examined counts as having no maps folder instead
    // of throwing.
    std::error_code ec;
    const auto holdsMaps = [&](const fs::path& p) { return fs::is_directory(p / "maps", ec); };
    // An explicit request is final: when it holds no maps the answer is empty, and the other
    // places are not tried.
    if (!requested.empty()) return holdsMaps(requested) ? requested : std::string();
    std::vector<fs::path> candidates = {fs::path("assets")};
    if (!executableDir.empty()) {
        fs::path d = executableDir;
        // Tries the executable's folder and up to three above it: for /a/b/c/d these are /a/b/c/d,
        // /a/b/c, /a/b and /a, each with assets added.
        for (int up = 0; up < 4 && !d.empty(); ++up, d = d.parent_path()) candidates.push_back(d / "assets");
        // An installed game: <prefix>/bin/stackserve beside <prefix>/share/stackserve/assets.
        fs::path bin = fs::path(executableDir).lexically_normal();
        // A trailing slash leaves an empty last name, and parent_path would then strip only the
        // slash. Dropping it first makes "/usr/bin/" and "/usr/bin" both lead to /usr/share.
        if (!bin.has_filename()) bin = bin.parent_path();
        candidates.push_back(bin.parent_path() / "share" / "stackserve" / "assets");
    }
#ifdef SS_SOURCE_ASSETS
    candidates.emplace_back(SS_SOURCE_ASSETS);
#endif
    // The order of the list is the priority, since the first match wins.
    for (const fs::path& c : candidates)
        if (holdsMaps(c)) return c.lexically_normal().string();
    return {};
}

// The world reads options_ and not the parameter, which has been moved from by then; this relies
// on options_ being declared before world_.
GameSession::GameSession(SessionOptions options)
    : options_(std::move(options)),
      world_(std::make_unique<engine::World>(engine::WorldOptions{options_.assetRoot})) {}

GameSession::~GameSession() {
    // Reset by hand because members are destroyed only after this body ends, which would be too
    // late for the flush below to include those writes.
    world_.reset();  // OnDestroy handlers may still write to the store
    Flush();
}

void GameSession::Flush() {
    // There is no store before Start, or after Start was refused the folder lock.
    if (store_) store_->Flush();
}

bool GameSession::Start(std::string& error) {
    RegisterAllComponents();

    if (options_.dataDir.empty()) {
        // A throwaway save; the world's services stay the null stand-ins.
        store_ = std::make_shared<engine::MemoryPreferenceStore>();
    } else {
        std::error_code ec;
        std::filesystem::create_directories(options_.dataDir, ec);
        std::string lockWhy;
        // The lock comes before the log file and the database are opened, so a second game on the
        // same folder leaves without opening either.
        switch (engine::DataFolderLock::Take(options_.dataDir, lock_, lockWhy)) {
            case engine::DataFolderLock::Result::HeldElsewhere:
                error = lockWhy;
                return false;
            case engine::DataFolderLock::Result::Unavailable:
                engine::Log::Warning(lockWhy);  // the store says what that means for saving
                break;
            case engine::DataFolderLock::Result::Taken:
                break;
        }
        engine::Log::SetFile(options_.dataDir + "/stackserve.log");
        auto opened = engine::SqlitePreferenceStore::Open(options_.dataDir);
        saveNotice_ = opened.message;
        if (!saveNotice_.empty()) engine::Log::Warning(saveNotice_);
        // Either way store_ is set from here on, as the language write below needs. With the
        // in-memory fallback the game still runs, but its progress ends with it.
        if (opened.store)
            store_ = std::move(opened.store);
        else
            store_ = std::make_shared<engine::MemoryPreferenceStore>();  // nothing could be opened
        engine::DesktopServicesOptions services;
        services.dataDir = options_.dataDir;
        world_->services().InstallDesktop(services);
    }

    // Placed after the desktop services so that this choice of adverts is the last one made, with
    // or without a save folder.
    if (options_.instantAdverts) {
        engine::DesktopAdsOptions instant;
        instant.advertSeconds = 0;
        instant.loadSeconds = 0;
        world_->services().SetAds(std::make_shared<engine::DesktopAds>(instant));
    }

    engine::World& w = *world_;
    w.SetStore(store_);
    // Written before the scene is built, because BuildBaseScene loads the string table in the
    // stored language.
    if (!options_.language.empty()) store_->SetString(StoreKey::Language, options_.language);
    // Seeded before the systems and the scene exist, so random draws made while building them also
    // follow the seed.
    if (options_.seed) w.random().Seed(*options_.seed);
    engine::TweenSystem::Install(w);
    w.AddSystem<engine::PhysicsSystem>(w);
    ConfigurePlayerLayers();
    w.AddSystem<engine::NavSystem>();
    engine::UiSystem::Of(w);
    w.AddSystem<engine::AdsSystem>();

    // The normal start reports no failure here: unreadable base settings are logged and replaced
    // by defaults.
    if (options_.scene.empty()) {
        BuildBaseScene(w);
        return true;
    }
    // A named scene loads at once, so the first frame already shows it.
    const std::string file = options_.assetRoot + "/maps/" + options_.scene + ".json";
    // This path does not call BuildBaseScene. With the root "assets", a scene "Demo" is read from
    // assets/maps/Demo.json.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "no scene named '" + options_.scene + "' (" + file + " cannot be read)";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string loadError;
    if (!w.LoadSceneFromJson(options_.scene, text.str(), &loadError)) {
        error = file + ":\n" + loadError;
        return false;
    }
    return true;
}
