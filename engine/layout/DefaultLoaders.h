// Registers the loader of every engine node class. Each family of loaders
// lives in its own file and adds itself here.
#pragma once

namespace eng {

class NodeLoaderLibrary;
void registerEngineLoaders(NodeLoaderLibrary& library);

}  // namespace eng
