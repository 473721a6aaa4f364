/*
 * Holds settings in an in-memory map and decides which store serves a caller. A read looks its key
 * up once and passes the entry, or null when absent, to the ReadSetting helpers with the default.
 * A write replaces the entry along with its type. Prefs() resolves the store on each call and adds
 * a memory store to a world that lacks one.
 */
#include "platform/store/settings_store.h"

#include "platform/core/world.h"
#include "platform/store/setting_value.h"

namespace platform {

namespace {
// The pointer refers into the map, so it must not be used after that entry is erased.
const SettingValue* Find(const std::map<std::string, SettingValue>& values,
                         const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}
}  // namespace

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
    return ReadSettingInt(Find(values_, key), defaultValue);
}

void MemorySettingsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

bool MemorySettingsStore::GetBool(const std::string& key, bool defaultValue) const {
    return ReadSettingBool(Find(values_, key), defaultValue);
}

void MemorySettingsStore::SetBool(const std::string& key, bool value) {
    values_[key] = value;
}

std::string MemorySettingsStore::GetString(const std::string& key,
                                           const std::string& defaultValue) const {
    return ReadSettingString(Find(values_, key), defaultValue);
}

void MemorySettingsStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

bool MemorySettingsStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void MemorySettingsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void MemorySettingsStore::DeleteAll() {
    values_.clear();
}

SettingsStore& Prefs() {
    if (!World::HasCurrent()) {
        // Each thread has its own instance: values set without a world last between calls on that
        // thread only.
        thread_local MemorySettingsStore noWorld;
        return noWorld;
    }
    World& world = World::Current();
    if (auto* store = world.GetSystem<SettingsStore>())
        return *store;
    return *world.AddSystemAs<SettingsStore, MemorySettingsStore>();
}

SettingsStore& InstallSettingsStore(World& world, std::unique_ptr<SettingsStore> store) {
    if (!store)
        store = std::make_unique<MemorySettingsStore>();
    return *world.AdoptSystem<SettingsStore>(std::move(store));
}

}  // namespace platform
