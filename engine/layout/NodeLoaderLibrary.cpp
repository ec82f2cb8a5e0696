/*
 * Keeps a map from class names to loaders and holds each loader through a RefPtr, so a registered
 * loader lives at least as long as its entry. A default library is an empty one that
 * registerEngineLoaders fills.
 */
#include "layout/NodeLoaderLibrary.h"

#include "layout/DefaultLoaders.h"

namespace eng {

NodeLoaderLibrary* NodeLoaderLibrary::create() {
    auto* lib = new NodeLoaderLibrary();
    lib->autorelease();
    return lib;
}

NodeLoaderLibrary* NodeLoaderLibrary::createDefault() {
    NodeLoaderLibrary* lib = create();
    lib->registerDefaultNodeLoaders();
    return lib;
}

void NodeLoaderLibrary::registerDefaultNodeLoaders() { registerEngineLoaders(*this); }

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    // Registering null removes the entry, so a lookup never finds a name with an empty loader
    // behind it.
    if (!loader) {
        m_loaders.erase(className);
        return;
    }
    m_loaders[className] = loader;
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) { m_loaders.erase(className); }

// The pointer is borrowed from the map; null means no loader has that name.
NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    auto it = m_loaders.find(className);
    return it == m_loaders.end() ? nullptr : it->second.get();
}

// Names come out in sorted order, because std::map iterates by key.
std::vector<std::string> NodeLoaderLibrary::getRegisteredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, loader] : m_loaders) names.push_back(name);
    return names;
}

}  // namespace eng
