/*
 * Declares the root node type the director runs; isTransition lets subclasses mark themselves as
 * transitions.
 */
#pragma once
#include "scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    Scene();
    static Scene* create();
    bool init() override;
    const char* getClassName() const override { return "Scene"; }
    virtual bool isTransition() const { return false; }

protected:
};

}  // namespace eng
