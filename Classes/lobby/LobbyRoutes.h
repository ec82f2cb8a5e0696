// Where the lobby map leads: a machine's play screen, the lobby rebuilt on
// another page, the map's dialogs, and the dialogs that come later (shown
// as placeholders until they are built). Each way out is one function, so
// the screens that share it stay in step.
#pragma once
#include <string>

namespace eng {
class Node;
}

class LobbyRoutes {
public:
    // Children of the lobby scene that are shown once at a time.
    static constexpr int kUnlockTag = 8101;
    static constexpr int kComingSoonTag = 8102;
    static constexpr int kNewWorldTag = 8103;

    // Opens a video machine by its level tag: its theme name, its machine
    // file, then the play screen through the transition screen. False when
    // the file is missing or unplayable: the lobby stays and a notice says
    // why.
    static bool openMachine(int tag);
    // Rebuilds the lobby on `page` through the transition screen.
    static void showMapPage(int page);
    // The overlay's go-to-current-level button: the player's current
    // machine opens when it is downloaded; otherwise its download starts
    // and the lobby moves to its page.
    static void goCurrentLevel();
    // A level package download: started, or queued behind the one under way.
    static void startDownload(int tag);
    // Offers the download of the machine pressed last.
    static void showDownloadDialog(eng::Node* parent = nullptr);
    // One more chance for an interstitial (after a page change).
    static void countAdOpportunity();

    // The map's dialogs, over `parent` (the running scene when null), once
    // each: a second request while one shows is ignored.
    static void showUnlockDialog(eng::Node* parent = nullptr);
    static void showComingSoon(eng::Node* parent = nullptr);
    // The coin store on `page` (0 coins, 1 diamonds) over `parent` (the
    // running scene when null); one store at a time.
    static void openStore(int page, eng::Node* parent = nullptr);
};
