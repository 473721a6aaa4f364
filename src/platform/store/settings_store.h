#pragma once
// The persistent key-value settings store: integers, booleans and strings, each read with a
// default. The world holds one (as a system); game code reaches it through Prefs().
//
// Values keep their type. Reading a key of another type follows setting_value.h: integers and
// booleans read as each other (non-zero is true; true is 1), text never converts (the default
// comes back).

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/core/world_system.h"
#include "platform/store/setting_value.h"

namespace platform {

class World;

class SettingsStore : public WorldSystem {
  public:
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue = false) const = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every stored value by key, in key order.
    virtual std::map<std::string, SettingValue> Values() const = 0;
};

// For tests and the simulator: nothing touches the disk.
class MemorySettingsStore : public SettingsStore {
  public:
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    bool GetBool(const std::string& key, bool defaultValue = false) const override;
    void SetBool(const std::string& key, bool value) override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::map<std::string, SettingValue> Values() const override { return values_; }

  private:
    std::map<std::string, SettingValue> values_;
};

// The store of the current world. Never null: a world without one gets a memory store (and
// with no world at all, one shared memory store answers).
SettingsStore& Prefs();

// Makes `store` the world's store, found by Prefs() and world.GetSystem<SettingsStore>(); a null
// store installs a memory one. Meant once per world, before game code runs: an earlier store
// stays alive but is no longer found.
SettingsStore& InstallSettingsStore(World& world, std::unique_ptr<SettingsStore> store);

}  // namespace platform
