#pragma once
// The saved game: a flat key-value store of 32-bit ints, 32-bit floats and
// texts, written through at every change. No key is ever deleted. The world
// wraps each frame in BeginBatch / CommitBatch, so a store that writes to disk
// may gather one frame's writes into one commit.
//
// Each world has its own store (`world.store()`): an in-memory one until the
// window or headless build sets the SQLite store (`world.SetStore`); tests
// keep the memory store or set their own.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
  public:
    enum class Kind : int { Int = 0, Float = 1, Text = 2 };

    virtual ~PreferenceStore() = default;

    virtual int32_t GetInt(std::string_view key, int32_t def = 0) const = 0;
    virtual float GetFloat(std::string_view key, float def = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = {}) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Makes what was written durable (a checkpoint); called on quit and when
    // the app goes to the background.
    virtual void Flush() {}
    // Writes between the two reach the disk together at CommitBatch (a kill
    // loses at most the batch in progress); batches nest, the outermost
    // commits. Writes outside a batch are written at once.
    virtual void BeginBatch() {}
    virtual void CommitBatch() {}

    // Booleans are the integers 1 and 0. Without a default, absent is false;
    // with one, the default stands in for the integer. Only 1 is true.
    bool GetBool(std::string_view key) const { return GetInt(key, 0) == 1; }
    bool GetBool(std::string_view key, bool def) const { return GetInt(key, def ? 1 : 0) == 1; }
    void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
};

}  // namespace engine
