/*
 * Wraps one RotaryTableLayer, which gets this scene as the one to pop; if the layer cannot be
 * made, init fails and create deletes the scene and returns nullptr.
 */
#include "rewards/RouletteScene.h"

#include "data/DataCenter.h"
#include "rewards/RotaryTableLayer.h"

RouletteScene* RouletteScene::create() {
    auto* scene = new RouletteScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool RouletteScene::init() {
    if (!eng::Scene::init()) return false;
    DataCenter::SharedDataCenter()->setSceneType(SCENE_TYPE_ROTARY);
    m_table = RotaryTableLayer::create(*DataCenter::SharedDataCenter(), this);
    if (!m_table) return false;
    addChild(m_table);
    return true;
}
