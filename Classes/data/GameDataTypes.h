// Small enumerations and records shared through the player data store.
#pragma once
#include <string>

enum SPIN_MODE {
    SPIN_MODE_NORMAL = 0,
    SPIN_MODE_AUTO = 1,
    SPIN_MODE_FREE = 2,
};

// Which screen is showing; the coin store uses it to pick whom to notify.
enum SCENE_TYPE {
    SCENE_TYPE_LOBBY = 0,
    SCENE_TYPE_TREASURE = 1,
    SCENE_TYPE_GAME = 2,
    SCENE_TYPE_ROTARY = 3,
};

// Lobby map page.
enum TAG_MAP_LAYER_TYPE {
    MAP_LAYER_0 = 0,
    MAP_LAYER_1,
    MAP_LAYER_2,
    MAP_LAYER_3,
    MAP_LAYER_4,
    MAP_LAYER_5,
};

// What a press on a lobby level button does.
enum TagTouchLevelBtnStatus {
    TOUCH_LEVEL_PLAY = 0,
    TOUCH_LEVEL_UNLOCK = 1,
    TOUCH_LEVEL_DOWNLOAD = 2,
    TOUCH_LEVEL_DOWNLOADING = 3,
};

// Stored per level under "download_status_%d" / "download_status_classical_%d".
enum LEVEL_DOWNLOAD_STATUS {
    DOWNLOAD_STATUS_NONE = 0,
    DOWNLOAD_STATUS_WAIT = 1,
    DOWNLOAD_STATUS_LOADING = 2,
    DOWNLOAD_STATUS_LOADED = 3,
    DOWNLOAD_STATUS_READY = 4,
};

// Sound, delay and shape rule of the square-symbol effect of a theme.
struct SquareModeInfo {
    std::string sSoundName;
    int iDelayTime = 0;          // seconds before the next effect step
    bool bThreeReelOnly = true;  // squares must span the first three reels
};
