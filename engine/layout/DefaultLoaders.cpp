#include "layout/DefaultLoaders.h"

#include "layout/LayerLoader.h"
#include "layout/NodeLoaderLibrary.h"

namespace eng {

void registerEngineLoaders(NodeLoaderLibrary& lib) {
    lib.registerNodeLoader("Node", NodeLoader::create());
    lib.registerNodeLoader("Layer", LayerLoader::create());
    lib.registerNodeLoader("Scene", SceneLoader::create());
}

}  // namespace eng
