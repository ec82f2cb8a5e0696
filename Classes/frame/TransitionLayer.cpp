/*
 * Shows a picture for kShowSeconds, then replaces the scene with the one Config's current screen
 * value selects. That value must therefore be set before the timer fires; it is read in goScreen,
 * not when the layer is created. The background music is stopped on the way in.
 */
#include "frame/TransitionLayer.h"

#include "base/Log.h"
#include "frame/GameScene.h"
#include "frame/LoadingLayer.h"
#include "frame/MainMenuScene.h"
#include "frame/SoundEffectControl.h"
#include "nodes/Sprite.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "symbols/Config.h"

eng::Scene* TransitionLayer::scene() {
    eng::Scene* s = eng::Scene::create();
    if (TransitionLayer* layer = create()) s->addChild(layer);
    return s;
}

TransitionLayer* TransitionLayer::create() { return eng::createAutoreleased<TransitionLayer>(); }

bool TransitionLayer::init() {
    if (!eng::Layer::init()) return false;
    SoundEffectControl::SharedSoundEffectControl()->stopBackgroudMusic();
    eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* picture = eng::Sprite::create("kaichang.jpg");
    if (picture) {
        picture->setPosition({win.width / 2, win.height / 2});
        // The picture is drawn for the 1370-wide design; cover wider windows.
        eng::Size size = picture->getContentSize();
        if (size.width > 0 && size.height > 0) {
            // The larger ratio fills both directions and lets the other overflow: a 1370x640
            // picture in a 1644x640 window gets max(1.2, 1) = 1.2 and is cropped above and below.
            float scale = std::max(win.width / size.width, win.height / size.height);
            picture->setScale(scale);
        }
        addChild(picture);
    }
    // Scheduled even when the picture is missing, so the scene change does not depend on it.
    scheduleOnce(&TransitionLayer::goScreen, kShowSeconds);
    return true;
}

void TransitionLayer::goScreen(float) {
    eng::Director* director = eng::Director::getInstance();
    switch (Config::SharedConfig()->getCurrGoScreen()) {
        case TAG_SCREEN_MAP:
            // If the scene cannot be created, nothing is replaced and the picture remains.
            if (eng::Scene* s = MainMenuScene::create()) director->replaceScene(s, kFadeSeconds);
            break;
        case TAG_SCREEN_GAME:
            // A null here takes the fallback below, which resets the screen value first so that it
            // matches the lobby about to be shown.
            if (eng::Scene* s = GameScene::create()) {
                director->replaceScene(s, kFadeSeconds);
                break;
            }
            // No play screen to show: back to the lobby, where a notice says why.
            Config::SharedConfig()->setCurrGoScreen(TAG_SCREEN_MAP);
            if (eng::Scene* s = MainMenuScene::create()) director->replaceScene(s, kFadeSeconds);
            break;
        case TAG_SCREEN_LOADING:
            director->replaceScene(LoadingLayer::scene());
            break;
        default:
            // Pushed screens never route through here; the picture stays.
            break;
    }
}
