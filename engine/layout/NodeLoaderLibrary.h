// Class name -> loader, for one or more layout loads. The same loader name
// can stand for different classes in different layouts, so callers build a
// library per load (usually the defaults plus their own layer's loader).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "layout/NodeLoader.h"

namespace eng {

class NodeLoaderLibrary : public Ref {
public:
    // Empty library.
    static NodeLoaderLibrary* create();
    // A library with a loader for every engine node class.
    static NodeLoaderLibrary* createDefault();

    void registerDefaultNodeLoaders();
    // Replaces an earlier loader of the same name.
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    void unregisterNodeLoader(const std::string& className);
    NodeLoader* getNodeLoader(const std::string& className) const;
    std::vector<std::string> getRegisteredNames() const;
    void purge() { m_loaders.clear(); }

private:
    NodeLoaderLibrary() = default;
    std::map<std::string, RefPtr<NodeLoader>> m_loaders;
};

}  // namespace eng
