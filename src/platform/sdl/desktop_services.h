#pragma once
// The desktop providers of the outside services that need nothing but files in the data
// folder: analytics as JSON lines, remote configuration from a local JSON file, and the local
// notification schedule. Services without a desktop provider here keep their offline stand-ins.

namespace platform {
class World;
}

namespace platform::sdl {

// Files (in the data folder): analytics.jsonl, remote_config.json, notifications.json.
void InstallDesktopServices(World& world);

}  // namespace platform::sdl
