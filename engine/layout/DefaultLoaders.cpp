/*
 * Fills a loader library with one loader for each class name that a layout may use. Every loader
 * is created autoreleased and handed over at once under its name, so the library has to hold its
 * own reference for the loader to outlive the autorelease pool. A new node class needs a line
 * here, with the exact string that layouts use for it.
 */
#include "layout/DefaultLoaders.h"

#include "layout/ControlLoaders.h"
#include "layout/EffectLoaders.h"
#include "layout/LabelLoaders.h"
#include "layout/LayerColorLoader.h"
#include "layout/LayerLoader.h"
#include "layout/MenuLoaders.h"
#include "layout/NodeLoaderLibrary.h"
#include "layout/SpriteLoader.h"

namespace eng {

void registerEngineLoaders(NodeLoaderLibrary& lib) {
    lib.registerNodeLoader("Node", NodeLoader::create());
    lib.registerNodeLoader("Layer", LayerLoader::create());
    lib.registerNodeLoader("Scene", SceneLoader::create());
    lib.registerNodeLoader("Sprite", SpriteLoader::create());
    lib.registerNodeLoader("LayerColor", LayerColorLoader::create());
    lib.registerNodeLoader("LayerGradient", LayerGradientLoader::create());
    lib.registerNodeLoader("LabelTTF", LabelTTFLoader::create());
    lib.registerNodeLoader("LabelBMFont", LabelBMFontLoader::create());
    lib.registerNodeLoader("LabelAtlas", LabelAtlasLoader::create());
    lib.registerNodeLoader("Menu", MenuLoader::create());
    lib.registerNodeLoader("MenuItem", MenuItemLoader::create());
    lib.registerNodeLoader("MenuItemImage", MenuItemImageLoader::create());
    lib.registerNodeLoader("MenuItemSprite", MenuItemSpriteLoader::create());
    lib.registerNodeLoader("MenuItemLabel", MenuItemLabelLoader::create());
    lib.registerNodeLoader("ParticleSystem", ParticleSystemLoader::create());
    // Both particle names get a loader of the same type, whose createNode makes a
    // ParticleSystemQuad, so the two behave alike in a layout. They are still two separate loader
    // objects.
    lib.registerNodeLoader("ParticleSystemQuad", ParticleSystemLoader::create());
    lib.registerNodeLoader("ProgressTimer", ProgressTimerLoader::create());
    lib.registerNodeLoader("ClippingRectangleNode", ClippingRectangleNodeLoader::create());
    lib.registerNodeLoader("DrawNode", DrawNodeLoader::create());
    lib.registerNodeLoader("ControlSlider", ControlSliderLoader::create());
    lib.registerNodeLoader("ScrollView", ScrollViewLoader::create());
}

}  // namespace eng
