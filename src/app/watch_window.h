#pragma once
// `bonbrio --watch SCENARIO.json`: a scenario (a recorded bot play, a bug report) played in the
// window at game speed. Space pauses and resumes, N or Right plays one step while paused, + and
// - change the speed (1x, 2x, 4x, 8x), Escape quits. With a screenshot file it renders frame N
// of the play offscreen instead.

#include <string>
#include <vector>

namespace bonbrio {

struct WatchOptions {
    std::string scenario;  // the file, as given
    std::string resourceRoot;
    std::vector<std::string> fontDirs;
    int width = 540, height = 960;  // window points, or the picture's pixels
    std::string iconFile;
    std::string screenshot;  // render offscreen to this PNG when set
    int frames = 30;         // with screenshot: frames of the play before the picture
    // Rewarded videos complete at once, as `bonbrio-sim run --instant-videos` plays them.
    bool instantVideos = false;
};

// The exit status: 0 watched, 1 no window or picture could be made, 2 bad input.
int RunWatch(const WatchOptions& options);

}  // namespace bonbrio
